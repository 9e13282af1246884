#pragma once
// The four on-screen buttons of a level, with the two direction buttons turned into a smoothed
// horizontal axis (as an analogue stick would give): it ramps towards -1 or +1 at `sensitivity`
// axis units per second while a direction is held and falls back to 0 at `gravity` after release.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/hero/VirtualButton.hpp"

namespace game {

class TouchInput : public engine::Component {
public:
    static inline engine::SceneInstance<TouchInput> Instance;

    static constexpr float minSensitivity = 3; ///< axis units per second at sensitivity 0
    static constexpr float maxSensitivity = 5; ///< axis units per second at sensitivity 1

    // --- authored
    engine::Handle<VirtualButton> left, right, jump, attack;
    /// Axis units per second back towards 0 after release.
    float gravity = 3;
    /// An axis value whose size is not above this reads as 0.
    float deadZone = 0.001f;

    /// Advances the axis by this frame's (scaled) time and returns it; call once per frame.
    float HorizontalAxis();
    /// Clears the press and release flags of the four buttons.
    void ResetButtons();
    /// Sensitivity from a 0..1 setting (clamped): 3 + 2 v axis units per second.
    void SetSensitivity01(float v);
    float GetSensitivity01() const { return (sensitivity - minSensitivity) * 0.5f; }
    float Sensitivity() const { return sensitivity; }
    float Axis() const { return horizontalAxis; }

    void Awake() override;
    void OnDestroy() override;

private:
    float sensitivity = maxSensitivity;
    float horizontalAxis = 0;
    int dir = 0;
};

} // namespace game
