#pragma once
// Pulses the object's size forever between s1 and s2 with a quadratic ease-in-out; a half-cycle
// lasts `duration` seconds of game time.
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class EffectPulse : public engine::Component {
public:
    float s1 = 0, s2 = 0;
    /// Length of a half-cycle, s (kept as a rate per second once started).
    float duration = 1;
    engine::Vec3 scale;
    float timeElapsed = 0;

    /// The quadratic ease-in-out of t in [0, 1].
    static float EaseInOut(float t);

    void Start() override;
    void Update() override;
};

} // namespace game
