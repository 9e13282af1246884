#pragma once
// Tag names of scene objects, as the project file declares them.
#include <string_view>

namespace game::Tags {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Projectile = "Projectile";
inline constexpr std::string_view Terrain = "Terrain";
inline constexpr std::string_view Tiles = "Tiles";
inline constexpr std::string_view BonusTile = "BonusTile";
inline constexpr std::string_view DecrepitTile = "DecrepitTile";
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view Enemy = "Enemy";
} // namespace game::Tags
