#pragma once
// A cloud drifting across a world map that wraps round to the other side of the screen once it has
// left it. The wrap uses the sprite's unscaled width and pivot together with the size of the object's
// scale, so a mirrored (negative x scale) or scaled cloud wraps at the same edges as a plain one.
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class MapCloud : public engine::Component {
public:
    /// Horizontal speed, units per second; negative drifts to the left.
    float speedX = -5;

    // --- runtime
    engine::Vec3 velocity{1, 0, 0};
    /// Drawn width in world units (the scale's size applied).
    float spriteWidth = 0;
    /// The pivot's share of the width from the left edge, as drawn (mirrored when the scale is).
    float spriteAnchorX = 0.5f;
    float screenHalfWidth = 0;
    /// The x of the screen's centre (the main camera's).
    float screenCenterX = 0;

    /// Takes the sprite's measures and the camera's half width (run at start).
    void Measure();
    void Start() override { Measure(); }
    void Update() override;
};

} // namespace game
