#pragma once
// Light rays turning steadily behind an item, with optional fade-in and fade-out (which destroys).
#include "engine/core/Component.hpp"

namespace game {

class ItemRays : public engine::Component {
public:
    /// Degrees per 0.02 s (negative: clockwise); kept in degrees per second once started.
    float torque = -2;
    /// Game time (stops in pause); false: real time.
    bool pauseAffects = true;

    /// The frame time chosen by pauseAffects.
    float deltaTime() const;
    /// Fade in (true) or fade out and destroy (false) at `speed` alpha per second.
    void Fade(bool in, float speed);

    void Start() override;
    void Update() override;

private:
    engine::Routine CoFadeIn(float speed);
    engine::Routine CoFadeOut(float speed);
};

} // namespace game
