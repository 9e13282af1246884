/*
 * Keeps a trigger box matched to the camera's view. Awake looks up the camera, finds or adds the
 * box and fits it; LateUpdate then refits it, following changes of view, margin or scale. Size
 * works in world units, which Fit converts to the object's local ones.
 */
#include "game/mechanisms/CameraViewBox.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"

namespace game {

SB_COMPONENT(CameraViewBox) { t.Field("margin", &CameraViewBox::margin); }

void CameraViewBox::Awake() {
    camera = GetComponent<engine::Camera>();
    // On the camera's own object, so whatever tests the other side's tag sees "MainCamera".
    int layer = engine::Project::LayerIndex("CameraView");
    if (layer >= 0) object().SetLayer(layer);
    box = GetComponent<engine::BoxCollider2D>();
    if (!box) box = object().AddComponent<engine::BoxCollider2D>();
    box->SetTrigger(true);
    Fit();
}

engine::Vec2 CameraViewBox::Size() const {
    engine::Vec2 view{0, 0};
    if (camera) {
        engine::Rect r = camera->PlayViewRect();
        view = {r.w, r.h};
    }
    return view + margin * 2;
}

void CameraViewBox::Fit() {
    if (!box) return;
    engine::Vec2 s = Size();
    engine::Vec2 scale = object().LossyScale();
    // The object's scale multiplies the box, so it is divided out first: 20 world units at scale 2
    // need a local width of 10. A zero scale skips the division.
    engine::Vec2 local{scale.x != 0 ? s.x / std::fabs(scale.x) : s.x, scale.y != 0 ? s.y / std::fabs(scale.y) : s.y};
    // The tolerance avoids resizing the collider over rounding noise.
    if (std::fabs(local.x - box->size.x) > 1e-4f || std::fabs(local.y - box->size.y) > 1e-4f) box->SetSize(local);
}

void CameraViewBox::LateUpdate() { Fit(); }

} // namespace game
