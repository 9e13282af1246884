#pragma once
// The acid plant's blob: thrown straight down, it bursts as soon as something of collisionMask is
// within rayCastDistance below it, leaving its splash where the ray met that surface.
#include "game/mechanisms/Blob.hpp"

namespace game {

class AcidplantBlob : public Blob {
public:
    // --- authored
    engine::LayerMask collisionMask;
    float startSpeed = -10;     ///< units per second, downwards when negative
    float rayCastDistance = 1;  ///< units

    /// The splash (where the ray hit, or the ray's end), then the blob ends.
    void Flop() override;
    /// Where the last burst placed its splash.
    engine::Vec2 SplashPoint() const { return splashPoint_; }

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Vec2 splashPoint_;
    bool hitSomething_ = false;
};

} // namespace game
