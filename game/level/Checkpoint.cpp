/*
 * Turns the hero's first touch of a trigger box into the place where the hero can be reborn. The
 * touch plays the effects and then checks in with a tracker held by the running world, which
 * remembers the active checkpoint and destroys the one before it. The tracker lives by a reference
 * count that checkpoints raise and lower, and queries made without a world or a tracker get null,
 * zero or false.
 */
#include "game/level/Checkpoint.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Checkpoint) {
    t.Field("hammerAnimator", &Checkpoint::hammerAnimator);
    t.Field("paramName", &Checkpoint::paramName);
    t.Field("marker", &Checkpoint::marker);
    t.Field("activeSprite", &Checkpoint::activeSprite);
    t.Field("rays", &Checkpoint::rays);
    t.Field("raysLifetime", &Checkpoint::raysLifetime);
    t.Field("raysFadeTime", &Checkpoint::raysFadeTime);
}

namespace {
struct TrackerState {
    std::unique_ptr<CheckpointTracker> instance;
    int refCount = 0;
};
// Kept by the running world, so a new world starts with no tracker. (Checkpoints call in from
// their own world; the queries have none without a world.)
TrackerState* Tracker() {
    engine::World* w = engine::World::Current();
    return w ? &w->Service<TrackerState>() : nullptr;
}
} // namespace

void Checkpoint::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    // The rays stay hidden whatever the scene has set, until RaysRoutine() switches them on.
    if (auto* r = rays.Get()) r->SetActive(false);
}

void Checkpoint::Start() {
    // Counted from Start on, so a checkpoint that never started never releases.
    CheckpointTracker::Initialize();
    counted = true;
}

void Checkpoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (activated) return;
    // The tag is read from the object that owns the rigidbody, so a hero whose collider sits on a
    // child object still matches. A collider without a body is judged by its own object.
    engine::Object& body = other.attachedRigidbody() ? other.attachedRigidbody()->object() : other.object();
    if (!body.CompareTag("Player")) return;
    activated = true;
    if (auto* a = hammerAnimator.Get(); a && !paramName.empty()) a->SetBool(paramName, true);
    if (auto* m = marker.Get(); m && !activeSprite.empty()) m->SetSprite(activeSprite);
    if (rays) StartRoutine(RaysRoutine());
    if (boxCollider) boxCollider->SetEnabled(false); // a checkpoint activates once
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->powerup);
    if (!counted) {
        CheckpointTracker::Initialize();
        counted = true;
    }
    if (auto* tracker = CheckpointTracker::Instance()) tracker->CheckIn(*this);
}

engine::Routine Checkpoint::RaysRoutine() {
    engine::Object* r = rays.Get();
    if (!r) co_return;
    r->SetActive(true);
    std::vector<engine::SpriteRenderer*> sprites;
    r->GetComponentsInChildren(sprites);
    co_await engine::WaitSeconds(raysLifetime);
    float elapsed = 0;
    // Time is added before the alpha is set, so a 0.3 s fade at 0.1 s a frame shows about 0.67,
    // 0.33 and 0. A fade time of 0 or less skips the loop and hides the rays at once.
    while (elapsed < raysFadeTime) {
        elapsed += engine::Time::Delta();
        const float a = 1 - engine::Mathf::Clamp01(raysFadeTime > 0 ? elapsed / raysFadeTime : 1);
        for (auto* s : sprites) s->color.a = a;
        co_await engine::NextFrame();
    }
    if (auto* still = rays.Get()) still->SetActive(false);
}

void Checkpoint::OnDestroy() {
    if (counted) CheckpointTracker::Release();
    counted = false;
}

CheckpointTracker* CheckpointTracker::Instance() {
    TrackerState* s = Tracker();
    return s ? s->instance.get() : nullptr;
}
int CheckpointTracker::RefCount() {
    TrackerState* s = Tracker();
    return s ? s->refCount : 0;
}

void CheckpointTracker::Initialize() {
    TrackerState* t = Tracker();
    if (!t) return;
    TrackerState& s = *t;
    if (!s.instance) {
        s.instance = std::make_unique<CheckpointTracker>();
        // A fresh tracker starts from 0, so the increment below leaves the first caller with a
        // count of 1.
        s.refCount = 0;
    }
    ++s.refCount;
}

void CheckpointTracker::Release() {
    TrackerState* t = Tracker();
    if (!t) return;
    TrackerState& s = *t;
    // A release at 0 does nothing, so the count cannot go negative. Going from 1 to 0 deletes the
    // tracker and with it the memory of the active checkpoint.
    if (s.refCount <= 0) return;
    if (--s.refCount == 0) s.instance.reset();
}

bool CheckpointTracker::Exists() {
    auto* t = Instance();
    if (!t) return false;
    Checkpoint* c = t->activeCheckpoint.Get();
    // A checkpoint already marked for destruction may still be reachable through the handle, so it
    // is ruled out here.
    return c && !c->object().IsDestroying();
}

void CheckpointTracker::CheckIn(Checkpoint& checkpoint) {
    Checkpoint* previous = activeCheckpoint.Get();
    // Checking in the same checkpoint twice must not destroy it, and one already on its way out is
    // not destroyed again.
    if (previous && previous != &checkpoint && !previous->object().IsDestroying())
        previous->world().Destroy(&previous->object());
    activeCheckpoint = &checkpoint;
}

engine::Vec2 CheckpointTracker::GetActiveCheckpointPosition() const {
    Checkpoint* c = activeCheckpoint.Get();
    return c ? c->object().Position2() : engine::Vec2{};
}

} // namespace game
