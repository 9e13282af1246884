#pragma once
// A map decoration that floats back and forth between two local positions, easing in and out at
// each end.
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class FloatingIsland : public engine::Component {
public:
    /// The two local positions it floats between.
    engine::Vec3 posA, posB;
    /// Phase change per second; its sign is the direction.
    float dt = 1.2f;
    /// Phase 0 (at posA) .. 1 (at posB).
    float t = 0;

    /// Quadratic in-out easing of a phase 0..1.
    static float EaseInOut(float t);
    void Update() override;
};

} // namespace game
