/*
 * Throws a body up from a bottom height to the height where it was placed and lets it fall back,
 * over and over. Start derives gravity and launch velocity, then leaves the component disabled;
 * OnEnable starts the Bottom routine when idle. Bottom resets the body, waits and launches it,
 * after which FixedUpdate integrates the flight, tips the drop over at the apex and starts Bottom
 * again on its return. The shared state decides which of the two is in charge.
 */
#include "game/mechanisms/Firedrop.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/mechanisms/ActivatorTrigger.hpp"

namespace game {

SB_COMPONENT(Firedrop) {
    t.Base<ObstaclesCollide>();
    t.Field("particles", &Firedrop::particles);
    t.Field("sprite", &Firedrop::sprite);
    t.Field("body2d", &Firedrop::body2d);
    t.Field("rotateSpeed", &Firedrop::rotateSpeed);
    t.Field("bottom", &Firedrop::bottom);
    t.Field("timeToJumoApex", &Firedrop::timeToJumoApex);
    t.Field("timeBetweenJumps", &Firedrop::timeBetweenJumps);
}

void Firedrop::Start() {
    engine::Rigidbody2D* body = body2d.Get();
    const float y = body ? body->Position().y : object().Position().y;
    const float diff = y - bottom;
    // A zero time would divide by zero and a leap downwards would never come back to the bottom.
    canLeap_ = body && timeToJumoApex > 0 && diff > 0;
    if (canLeap_) {
        // These make the speed reach zero exactly at the apex: for a height of 8 and 2 s, gravity
        // is -4 and the launch speed 8, which climbs 8 units in 2 s.
        gravity = -2 * diff / (timeToJumoApex * timeToJumoApex);
        jumpVelocity = {0, std::fabs(gravity) * timeToJumoApex};
        gravityForce = {0, gravity};
    }
    // The edge hangs from the object's origin by the height of the leap, and shrinks to nothing
    // when bottom is not below the start.
    if (engine::EdgeCollider2D* edge = object().GetComponentInChildren<engine::EdgeCollider2D>(true))
        edge->SetPoints({{0, 0}, {0, -std::fmax(diff, 0.0f)}});
    if (object().Children().size() > 0) {
        engine::Object* first = object().GetChild(0);
        // Once detached, the first child stays where it was placed instead of leaping with the
        // drop. Its trigger is pointed at this component unless it already has a script.
        first->SetParent(nullptr, true);
        if (auto* a = first->GetComponent<ActivatorTrigger>(); a && !a->script) a->script = this;
    }
    state = State::Idle;
    started_ = true;
    if (!canLeap_) SetShown(false);
    SetEnabled(false);
    active = true;
}

void Firedrop::OnCollide() {
    // The body still exists while it rests hidden at the bottom, so contact counts only in flight.
    if (state == State::Rising || state == State::Falling) HurtHero();
}

void Firedrop::SetShown(bool shown) {
    if (auto* s = sprite.Get()) s->SetEnabled(shown);
    if (auto* p = particles.Get()) {
        if (shown)
            p->Play();
        else
            p->Stop();
    }
}

void Firedrop::OnEnable() {
    if (!started_) return;
    if (!canLeap_) {
        SetEnabled(false);
        return;
    }
    // Only an idle drop starts the routine. One switched off in mid-flight is woken and flies on,
    // rather than being put back at the bottom.
    if (state == State::Idle) StartRoutine(Bottom());
    if (auto* b = body2d.Get()) b->WakeUp();
    active = true;
}

void Firedrop::OnDisable() {
    if (!started_) return;
    if (auto* b = body2d.Get()) b->Sleep();
    active = false;
}

engine::Routine Firedrop::Bottom() {
    if (engine::Rigidbody2D* b = body2d.Get()) {
        b->SetPosition({b->Position().x, bottom});
        b->SetVelocity({});
        b->SetRotation(0);
    }
    tipping_ = false;
    SetShown(false);
    if (auto* p = particles.Get()) p->Stop();
    state = State::Resting;
    co_await engine::WaitSeconds(timeBetweenJumps);
    // If the drop was switched off during the wait, it returns to Idle instead of launching, so
    // the next OnEnable begins a new rest.
    if (!active) {
        state = State::Idle;
        co_return;
    }
    if (engine::Rigidbody2D* b = body2d.Get()) b->SetVelocity(jumpVelocity);
    SetShown(true);
    state = State::Rising;
}

void Firedrop::FixedUpdate() {
    engine::Rigidbody2D* b = body2d.Get();
    if (!b || (state != State::Rising && state != State::Falling)) return;
    engine::Vec2 v = b->Velocity() + gravityForce * engine::Time::FixedDelta();
    b->SetVelocity(v);
    if (tipping_) TipOver(*b);
    // The upward speed is used up, so this is the apex; the first tipping step is taken at once.
    if (state == State::Rising && v.y <= 0) {
        tipping_ = true;
        tipTarget_ = -180;
        TipOver(*b);
        state = State::Falling;
    } else if (state == State::Falling && b->Position().y <= bottom) {
        StartRoutine(Bottom());
    }
}

// rotateSpeed degrees a step, the last step landing exactly on the target: from 0 to -180 at 15 a
// step that is 12 steps.
void Firedrop::TipOver(engine::Rigidbody2D& body) {
    constexpr float kEpsilon = 1e-3f; // degrees: the body keeps its angle in radians
    const float next = body.Rotation() - rotateSpeed;
    // Without the tolerance, an angle rounded to -179.9999 would miss the target and cost an extra
    // step. A rotateSpeed of zero or less would never get there, so the body jumps straight to the
    // target.
    if (rotateSpeed <= 0 || next <= tipTarget_ + kEpsilon) {
        body.SetRotation(tipTarget_);
        tipping_ = false;
    } else {
        body.SetRotation(next);
    }
}

} // namespace game
