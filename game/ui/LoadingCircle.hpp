#pragma once
// A loading circle: turns its object on real time (it turns while the game is paused).
#include "engine/core/Component.hpp"

namespace game {

class LoadingCircle : public engine::Component {
public:
    /// Degrees per second, clockwise.
    float degreesPerSecond = 270;

    void Update() override;
};

} // namespace game
