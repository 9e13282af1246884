#pragma once
// Lowers a character's picture onto a slope. The mover's box rests on its lower corner on a slope, so
// the middle of its bottom edge, where the drawn feet are, hangs above the ground (by half the box's
// width on 45°). Placed on the picture's object, a child of the mover; only the picture moves, never
// the body, so movement and everything that reads the hero's position stay as they are.
#include "engine/core/Component.hpp"

namespace game {

class CharacterController2D;

class FeetOnGround : public engine::Component {
public:
    // --- authored
    float maxDrop = 0.5f; ///< world units; never lowered further than this
    float sharpness = 20; ///< per second: how fast the picture follows the ground (1 / time constant)

    /// The picture's current drop below its authored place (world units, 0 or more).
    float Drop() const { return drop_; }

    void Start() override;
    void LateUpdate() override;

private:
    CharacterController2D* controller_ = nullptr;
    float baseY_ = 0;
    float drop_ = 0;
};

} // namespace game
