#pragma once
// Gives the camera on this object a trigger box on the "CameraView" layer (the object moves to that
// layer): the game's view (Camera::PlayViewRect, the same at every window shape) plus a margin.
// Activators switch their targets on while it overlaps them.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class BoxCollider2D;
class Camera;
} // namespace engine

namespace game {

class CameraViewBox : public engine::Component {
public:
    // --- authored
    engine::Vec2 margin{4, 1}; ///< added on each side: x left and right, y above and below

    /// The box's world size now (the game's view plus twice the margin).
    engine::Vec2 Size() const;
    engine::BoxCollider2D* Box() const { return box; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();

    engine::Camera* camera = nullptr;
    engine::BoxCollider2D* box = nullptr;
};

} // namespace game
