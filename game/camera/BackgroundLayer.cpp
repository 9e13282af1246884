#include "game/camera/BackgroundLayer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

// After the camera (100): the row is placed for the view the frame will draw.
SB_COMPONENT(BackgroundLayer) {
    t.Order(110);
    t.Field("parallaxModifierH", &BackgroundLayer::parallaxModifierH);
    t.Field("parallaxModifierV", &BackgroundLayer::parallaxModifierV);
    t.Field("startOffsetX", &BackgroundLayer::startOffsetX);
    t.Field("startOffsetY", &BackgroundLayer::startOffsetY);
    t.Field("speedX", &BackgroundLayer::speedX);
}

namespace {
// A jump across the longest level is a few dozen chunks; the bound only stops a row whose chunks
// were authored with no width from looping.
constexpr int kMaxMovesPerFrame = 4096;
// A row grows to cover the widest screen; the bound only stops a row of very narrow chunks from
// filling the scene.
constexpr size_t kMaxChunks = 64;

// World x extent of the pictures in `o` and below.
void PictureExtent(const engine::Object& o, float& lo, float& hi) {
    if (const auto* s = o.GetComponent<engine::SpriteRenderer>()) {
        const engine::Rect r = s->Bounds();
        lo = std::min(lo, r.x);
        hi = std::max(hi, r.x + r.w);
    }
    for (const engine::Object* c : o.Children()) PictureExtent(*c, lo, hi);
}
} // namespace

void BackgroundLayer::Awake() {
    chunks.assign(object().Children().begin(), object().Children().end());
    if (chunks.empty()) return;
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    PictureExtent(*chunks.front(), lo, hi);
    if (hi > lo) {
        chunkWidth = hi - lo;
        edgeOffset = lo - chunks.front()->Position().x;
    }
    leftChunk = chunks.front();
    rightChunk = chunks.back();
}

void BackgroundLayer::Start() {
    CameraFollow* follow = GameMaster::Instance ? GameMaster::Instance->Camera() : nullptr;
    if (!follow) follow = world().FindObjectOfType<CameraFollow>();
    cameraFollow = follow;
    const Vec2 origin = follow ? follow->minBounds : Vec2{};
    x0 = origin.x + startOffsetX;
    y0 = origin.y + startOffsetY;
    object().SetPosition(Vec3(x0, y0, object().Position().z));
}

float BackgroundLayer::RowLeft() const { return leftChunk ? leftChunk->Position().x + edgeOffset : 0; }
float BackgroundLayer::RowRight() const { return rightChunk ? rightChunk->Position().x + edgeOffset + chunkWidth : 0; }

void BackgroundLayer::LateUpdate() {
    x0 += speedX * engine::Time::Delta();
    const CameraFollow* follow = cameraFollow.Get();
    const float dx = follow ? follow->DeltaX() : 0, dy = follow ? follow->DeltaY() : 0;
    object().SetPosition(Vec3(x0 + dx * parallaxModifierH, y0 + dy * parallaxModifierV, object().Position().z));
    // The camera's picture is drawn a little off its place (its smoothing of the drawn hero): the
    // layer follows that shift by the same share, so it sits still on screen when it should.
    const engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return;
    const Vec2 shift = camera->object().DrawShift();
    const Vec2 own{shift.x * parallaxModifierH, shift.y * parallaxModifierV};
    object().SetDrawOffset(own);
    const engine::Rect view = camera->DrawnViewRect();
    Fit(view.w);
    Cover(view.x - own.x, view.x + view.w - own.x);
}

void BackgroundLayer::Fit(float viewWidth) {
    if (chunks.empty() || chunkWidth <= 0) return;
    // Chunks move across a whole chunk at a time, so n chunks cover, whatever the row's phase, a
    // view at most n - 1 chunks wide: a wider screen (32:9) gets copies of a chunk at the row's end.
    const auto need = static_cast<size_t>(std::ceil(viewWidth / chunkWidth)) + 1;
    while (chunks.size() < std::min(need, kMaxChunks)) {
        engine::Object* copy = world().Instantiate(*rightChunk, &object());
        copy->SetLocalPosition(rightChunk->LocalPosition() + Vec3(chunkWidth, 0, 0));
        chunks.push_back(copy);
        rightChunk = copy;
    }
}

int BackgroundLayer::Cover(float left, float right) {
    if (chunks.size() < 2 || chunkWidth <= 0) return 0;
    int moves = 0, last = 0;
    while (moves < kMaxMovesPerFrame) {
        const int want = right > RowRight() ? 1 : (RowLeft() > left ? -1 : 0);
        if (want == 0 || want == -last) break;
        ReplaceChunk(want > 0);
        last = want;
        ++moves;
    }
    return moves;
}

void BackgroundLayer::ReplaceChunk(bool moveRight) {
    if (moveRight) leftChunk->SetLocalPosition(rightChunk->LocalPosition() + Vec3(chunkWidth, 0, 0));
    else rightChunk->SetLocalPosition(leftChunk->LocalPosition() - Vec3(chunkWidth, 0, 0));
    for (engine::Object* c : chunks) {
        if (leftChunk->LocalPosition().x > c->LocalPosition().x) leftChunk = c;
        else if (rightChunk->LocalPosition().x < c->LocalPosition().x) rightChunk = c;
    }
}

} // namespace game
