#pragma once
// The length of one frame of play, for the fixtures that step a scene by hand.
namespace game::testing {

constexpr float kFrame = 1.0f / 60;

} // namespace game::testing
