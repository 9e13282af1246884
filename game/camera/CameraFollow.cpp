#include "game/camera/CameraFollow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/camera/SafeArea.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Late in the frame: after the level controller, the hero and everything else that moves.
SB_COMPONENT(CameraFollow) {
    t.Order(100);
    t.Field("smoothDampTime", &CameraFollow::smoothDampTime);
    t.Field("minBounds", &CameraFollow::minBounds);
    t.Field("maxBounds", &CameraFollow::maxBounds);
    t.Field("borderPrefab", &CameraFollow::borderPrefab);
    t.Field("topBorder", &CameraFollow::topBorder);
    t.Field("leftBorder", &CameraFollow::leftBorder);
    t.Field("rightBorder", &CameraFollow::rightBorder);
    t.Field("offset", &CameraFollow::offset);
    t.Field("lookAhead", &CameraFollow::lookAhead);
    t.Field("lookAheadTime", &CameraFollow::lookAheadTime);
    t.Field("heroHeight", &CameraFollow::heroHeight);
}

namespace {
// The centre range of one axis: the area shrunk by half the view on each side, or the area's
// middle when the view is the larger.
void AxisRange(float lo, float hi, float half, float& outLo, float& outHi) {
    outLo = lo + half;
    outHi = hi - half;
    if (outLo > outHi) outLo = outHi = (lo + hi) * 0.5f;
}
float ClampAxis(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace

void CameraFollow::SetTarget(engine::Object* t) { target = t; }

void CameraFollow::ReadSceneBounds() {
    engine::SceneProperties* props = engine::SceneProperties::Current();
    // The properties object announces itself when enabled, which may come after this Awake.
    if (!props) props = world().FindObjectOfType<engine::SceneProperties>(true);
    if (!props) return;
    minBounds.x = props->GetFloat("cameraLeft", minBounds.x);
    minBounds.y = props->GetFloat("cameraBottom", minBounds.y);
    maxBounds.x = props->GetFloat("cameraRight", maxBounds.x);
    maxBounds.y = props->GetFloat("cameraTop", maxBounds.y);
}

void CameraFollow::Awake() {
    camera = GetComponent<engine::Camera>();
    safeArea = GetComponent<SafeArea>();
    ReadSceneBounds();
    const float size = camera ? camera->orthographicSize : 5.0f;
    // The game's camera is placed for the game's view, the same at every window shape; the picture
    // is framed for the screen on top of it (PictureGap).
    halfWidth = size * engine::Camera::PlayAspect();
    halfHeight = size;
    AxisRange(minBounds.x, maxBounds.x, halfWidth, levelMinX, levelMaxX);
    AxisRange(minBounds.y, maxBounds.y, halfHeight, levelMinY, levelMaxY);
    const float z = object().Position().z;
    vecTarget = target ? Vec3(target->Position2(), z) : object().Position();
    vecTarget.z = z;
    const Vec2 size2 = maxBounds - minBounds;
    if (topBorder) BuildBorder({minBounds.x, maxBounds.y}, {size2.x, 0}, "TopBorder");
    if (leftBorder) BuildBorder(minBounds, {0, size2.y}, "LeftBorder");
    if (rightBorder) BuildBorder({maxBounds.x, minBounds.y}, {0, size2.y}, "RightBorder");
}

void CameraFollow::BuildBorder(Vec2 at, Vec2 edge, const char* name) {
    engine::Object* border = nullptr;
    if (!borderPrefab.empty()) {
        border = world().Instantiate(borderPrefab, Vec3(at, 0));
    } else {
        border = world().CreateObject(name);
        border->SetLayer(engine::Project::LayerIndex("Solid"));
        border->SetPosition(Vec3(at, 0));
        border->AddComponent<engine::EdgeCollider2D>();
    }
    if (auto* e = border->GetComponent<engine::EdgeCollider2D>()) e->SetPoints({{0, 0}, edge});
}

void CameraFollow::Start() {
    if (engine::Object* t = target.Get()) vecTarget = ClampPosition(t->Position());
    else vecTarget = ClampPosition(object().Position());
    object().SetPosition(vecTarget);
    // The first picture is already framed for the screen: no glide from the game's framing.
    if (engine::Object* t = target.Get()) {
        lastTargetX = t->Position2().x;
        lookX = facing * lookAhead;
        drawOffset = PictureGap(t->Position2() + t->DrawShift());
        object().SetDrawOffset({drawOffset.x, drawOffset.y + SafeShift(vecTarget.y + drawOffset.y, t->Position2().y)});
    }
}

float CameraFollow::SafeShift(float centreY, float feetY) const {
    if (!safeArea) return 0;
    const float height = 2 * halfHeight;
    const float below = safeArea->Bottom() * height, above = safeArea->Top() * height;
    float shift = 0;
    if (const float low = centreY - halfHeight + below; feetY < low) shift = feetY - low;
    if (const float high = centreY + halfHeight - above; feetY + heroHeight > high) shift = feetY + heroHeight - high;
    // The bands may show what lies below and above the area, but the view stops there: a hero falling
    // out of the level is not followed into the void.
    if (shift == 0) return 0;
    const float lo = std::min(levelMinY - below, centreY), hi = std::max(levelMaxY + above, centreY);
    return ClampAxis(centreY + shift, lo, hi) - centreY;
}

Vec2 CameraFollow::PictureGap(Vec2 drawnAt) const {
    // The screen may be wider or narrower than the game's view: its centre keeps the screen's own
    // view inside the area.
    const float size = camera ? camera->orthographicSize : halfHeight;
    const float screenHalfWidth = camera ? size * camera->Aspect() : halfWidth;
    float lo = 0, hi = 0;
    AxisRange(minBounds.x, maxBounds.x, screenHalfWidth, lo, hi);
    const Vec2 want = drawnAt + offset + Vec2{lookX, 0};
    return {ClampAxis(want.x, lo, hi) - vecTarget.x, ClampAxis(want.y, levelMinY, levelMaxY) - vecTarget.y};
}

Vec3 CameraFollow::ClampPosition(Vec3 p) const {
    return {ClampAxis(p.x, levelMinX, levelMaxX), ClampAxis(p.y, levelMinY, levelMaxY), object().Position().z};
}

void CameraFollow::LateUpdate() {
    engine::Object* t = target.Get();
    if (!t) return;
    const Vec2 at = t->Position2();
    vecTarget.x = ClampAxis(at.x, levelMinX, levelMaxX);
    vecTarget.y = ClampAxis(at.y, levelMinY, levelMaxY);
    const float dt = engine::Time::Delta();
    if (dt <= 0) return;
    Vec3 p = object().Position();
    const float inf = engine::Mathf::Infinity;
    p.x = engine::Mathf::SmoothDamp(p.x, vecTarget.x, smoothDampVelocity.x, smoothDampTime, inf, dt);
    p.y = engine::Mathf::SmoothDamp(p.y, vecTarget.y, smoothDampVelocity.y, smoothDampTime, inf, dt);
    object().SetPosition(p);
    // The picture follows where the hero is drawn (between physics steps) and is framed for the
    // screen's shape; the game's camera follows where the hero is, framed for the game's view, so
    // what the view switches on stays the same. The follow is linear in its target, so following
    // the picture's target is the follow above plus the same smoothing of the difference.
    if (const float dx = at.x - lastTargetX; std::fabs(dx) > 1e-3f) facing = dx > 0 ? 1.0f : -1.0f;
    lastTargetX = at.x;
    lookX = engine::Mathf::SmoothDamp(lookX, facing * lookAhead, lookXVelocity, lookAheadTime, inf, dt);
    const Vec2 drawnAt = at + t->DrawShift();
    const Vec2 gap = PictureGap(drawnAt);
    drawOffset.x = engine::Mathf::SmoothDamp(drawOffset.x, gap.x, drawOffsetVelocity.x, smoothDampTime, inf, dt);
    drawOffset.y = engine::Mathf::SmoothDamp(drawOffset.y, gap.y, drawOffsetVelocity.y, smoothDampTime, inf, dt);
    // Whatever the follow's lag, the hero is never drawn under the HUD or the on-screen buttons.
    const float shift = SafeShift(p.y + drawOffset.y, drawnAt.y);
    object().SetDrawOffset({drawOffset.x, drawOffset.y + shift});
}

void CameraFollow::Shake(float duration, float range, float wait) { StartRoutine(CoShake(duration, range, wait)); }

engine::Routine CameraFollow::CoShake(float duration, float range, float wait) {
    if (wait > 0) co_await engine::WaitSeconds(wait);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFixedStep();
        elapsed += engine::Time::FixedDelta();
        Vec3 p = object().Position();
        p.x += engine::Random::Range(-range, range);
        p.y += engine::Random::Range(-range, range);
        object().SetPosition(p);
    }
}

float CameraFollow::DeltaX() const { return object().Position().x - levelMinX; }
float CameraFollow::DeltaY() const { return object().Position().y - levelMinY; }
float CameraFollow::ViewLeftBound() const { return object().Position().x - halfWidth; }
float CameraFollow::ViewRightBound() const { return object().Position().x + halfWidth; }
float CameraFollow::ViewBottomBound() const { return object().Position().y - halfHeight; }

void CameraFollow::GetScreenArea(Vec2& a, Vec2& b, float scale) const {
    const Vec3 p = object().Position();
    const float h = halfHeight * scale, w = halfWidth * scale;
    a = {p.x - w, p.y + h};
    b = {p.x + w, p.y - h};
}

} // namespace game
