/*
 * Maps between world units and screen pixels for a view centred on the camera's object, and picks
 * the main camera from the ones registered with the world's RenderSystem. The transforms start
 * from the screen size and orthographicSize, and are computed afresh on each call. The drawn
 * variants add the object's draw shift, while the play view ignores the window's shape.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Project.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

Camera* Camera::Main(World& world) {
    auto& cams = RenderSystem::Of(world).Cameras();
    for (Camera* c : cams)
        if (c->object().CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

Vec2 Camera::ScreenSize() {
    if (Display* d = Display::Get()) {
        Vec2 s = d->PixelSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return Project::ReferenceResolution();
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

float Camera::PixelsPerUnit() const {
    // The floor keeps the division finite when the size is zero or negative.
    float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return ScreenSize().y / (2 * half);
}

Affine Camera::WorldToScreen() const {
    Vec2 s = ScreenSize();
    float k = PixelsPerUnit();
    Vec2 c = object().Position2();
    // Scales by k, flips y and puts the camera at the screen's centre. On 800 x 600 with size 5, k
    // is 60, so a camera at the origin shows world (1, 2) at pixel (460, 180).
    return {k, 0, 0, -k, s.x / 2 - c.x * k, s.y / 2 + c.y * k};
}

Affine Camera::DrawnWorldToScreen() const {
    Affine m = WorldToScreen();
    const Vec2 shift = object().DrawShift();
    const float k = PixelsPerUnit();
    // Moving the view by the shift moves the picture the opposite way; y has the other sign
    // because screen y points down.
    m.tx -= shift.x * k;
    m.ty += shift.y * k;
    return m;
}

Rect Camera::DrawnViewRect() const {
    Rect r = ViewRect();
    const Vec2 shift = object().DrawShift();
    r.x += shift.x;
    r.y += shift.y;
    return r;
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreen().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return WorldToScreen().Inverse().Apply(screen);
}

Rect Camera::ViewRect() const {
    float h = orthographicSize, w = orthographicSize * Aspect();
    Vec2 c = object().Position2();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

float Camera::PlayAspect() {
    const Vec2 r = Project::ReferenceResolution();
    return r.x > 0 && r.y > 0 ? r.x / r.y : 16.0f / 9.0f;
}

Rect Camera::PlayViewRect() const {
    float h = orthographicSize, w = orthographicSize * PlayAspect();
    Vec2 c = object().Position2();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

void Camera::OnEnable() {
    // Registration follows enabling, which is why Main finds only enabled cameras.
    RenderSystem::Of(world()).Add(this);
}

void Camera::OnDisable() {
    RenderSystem::Of(world()).Remove(this);
}

SB_COMPONENT(Camera) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
}

} // namespace engine
