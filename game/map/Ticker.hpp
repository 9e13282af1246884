#pragma once
// A map decoration that swings about its starting angle, like a sign on a chain.
#include "engine/core/Component.hpp"

namespace game {

class Ticker : public engine::Component {
public:
    /// Swing in degrees either side of the starting angle.
    float amplitude = 1;
    /// Phase change per second, radians.
    float speed = 1;

    // --- runtime
    /// The starting angle, degrees.
    float a0 = 0;
    /// The phase.
    float a = 0;

    void Start() override;
    void Update() override;
};

} // namespace game
