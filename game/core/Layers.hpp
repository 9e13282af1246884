#pragma once
// Physics layer names, as the project file declares them.
#include <string_view>

namespace game::Layers {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Enemies = "Enemies";
inline constexpr std::string_view Solid = "Solid";
inline constexpr std::string_view Breakable = "Breakable";
inline constexpr std::string_view Projectile = "Projectile";
} // namespace game::Layers
