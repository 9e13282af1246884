#include "game/camera/BackStaticLayer.hpp"

#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(BackStaticLayer) {}

namespace {
float ViewWidth(engine::World& w) {
    const engine::Camera* camera = engine::Camera::Main(w);
    return camera ? camera->ViewRect().w : 0;
}
} // namespace

void BackStaticLayer::Start() {
    authoredScale = object().LocalScale();
    authoredPosition = object().LocalPosition();
    Fit(ViewWidth(world()));
}

void BackStaticLayer::LateUpdate() {
    const float v = ViewWidth(world());
    if (v != fittedWidth) Fit(v);
}

float BackStaticLayer::ScaleFor(float viewWidth) const {
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!sprite) return 1;
    const float w = sprite->DrawnSize().x * authoredScale.x;
    return w > 0 && w < viewWidth ? viewWidth / w : 1;
}

void BackStaticLayer::Fit(float viewWidth) {
    fittedWidth = viewWidth;
    const float k = ScaleFor(viewWidth);
    object().SetLocalScale(authoredScale * k);
    // Grown about its pivot, the picture keeps its top edge where it was authored: the sky's top
    // stays above the view and the extra height goes down, behind the land.
    const auto* sprite = GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* s = sprite ? sprite->GetSprite() : nullptr;
    const float pivotY = s ? s->Pivot().y : 0;
    const float h = sprite ? sprite->DrawnSize().y * authoredScale.y : 0;
    engine::Vec3 p = authoredPosition;
    p.y += (1 - pivotY) * h * (1 - k);
    object().SetLocalPosition(p);
}

} // namespace game
