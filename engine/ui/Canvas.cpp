/*
 * Maps between canvas units and screen pixels and registers the canvas with the UiSystem while it
 * is enabled. Size and CanvasToScreen both build on ScaleFactor, so they agree on the scale.
 * Switching off hit testing or the canvas itself releases what is held on it.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void Canvas::SetHitTesting(bool on) {
    // Writing the hitTesting field directly skips the release below.
    if (hitTesting == on) return;
    hitTesting = on;
    if (!on)
        if (auto* ui = UiSystem::Find(world())) ui->ReleaseCanvas(*this);
}

float Canvas::ScaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    Vec2 screen = UiSystem::Of(world()).ScreenSize();
    return scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
}

Vec2 Canvas::Size() const {
    return UiSystem::Of(world()).ScreenSize() / ScaleFactor();
}

Affine Canvas::CanvasToScreen() const {
    float s = ScaleFactor();
    // Canvas y points up and screen y down. At scale 2 on a 1080 pixel high screen, canvas y 0
    // lands on 1080 and y 540 on 0.
    return {s, 0, 0, -s, 0, UiSystem::Of(world()).ScreenSize().y};
}

bool Canvas::IsRoot() const {
    for (Object* p = object().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Object* p = object().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::OnEnable() {
    UiSystem::Of(world()).Add(this);
}

void Canvas::OnDisable() {
    if (auto* ui = UiSystem::Find(world())) {
        if (!world().TearingDown()) ui->ReleaseCanvas(*this);
        ui->Remove(this);
    }
}

void Canvas::OnDestroy() {
    // A canvas disabled earlier was already removed, so Remove must accept a repeat.
    if (auto* ui = UiSystem::Find(world())) ui->Remove(this);
}

SB_COMPONENT(Canvas) {
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("hitTesting", &Canvas::hitTesting);
    t.Method("SetHitTesting", &Canvas::SetHitTesting);
}

} // namespace engine
