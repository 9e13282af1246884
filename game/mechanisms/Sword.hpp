#pragma once
// A spinning blade: hurts by touch like any obstacle and turns about its own centre.
#include "game/mechanisms/ObstaclesCollide.hpp"

namespace game {

class Sword : public ObstaclesCollide {
public:
    // --- authored
    float speed = 100;       ///< degrees per second, counter-clockwise when positive
    bool faceOnSpin = false; ///< mirror the blade so that it faces the way it spins

    void Start() override;
    void Update() override;
};

} // namespace game
