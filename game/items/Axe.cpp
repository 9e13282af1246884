/*
 * Runs an axe through flight, hit, fade and return to its pool. WakeUp restores the starting state
 * and must come before Launch, because it zeroes the velocity and cancels the wait that Launch
 * sets. Update counts the wait down and FixedUpdate does the fade. The alive flag decides what the
 * end of a wait means, and it also stops an axe that has already hit from striking again.
 */
#include "game/items/Axe.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/PlayAt.hpp"
#include "game/enemies/DamageSource.hpp"
#include "game/level/Bricks.hpp"
#include "game/level/GameMaster.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Axe) {
    t.Base<FadeOuter>();
    t.Field("enemyBounciness", &Axe::enemyBounciness);
    t.Field("breakableLayerMask", &Axe::breakableLayerMask);
    t.Field("speed", &Axe::speed);
    t.Field("rotationSpeed", &Axe::rotationSpeed);
    t.Field("lifeTime", &Axe::lifeTime);
    t.Field("lifeTimeAfterCollision", &Axe::lifeTimeAfterCollision);
    t.Field("body2D", &Axe::body2D);
}

void Axe::Awake() {
    // An axe hurts through its DamageSource (on the template): it strikes once, then rebounds.
    source_ = GetComponent<DamageSource>();
    if (source_) {
        source_->damage = damage;
        source_->onStrike = [this] { return OnEnemyHit(); };
    }
}

// Stop overwrites the body's drag and gravity, so the authored values are kept here for WakeUp to
// put back.
void Axe::Initialization() {
    if (auto* b = body2D.Get()) {
        gravityScale = b->gravityScale;
        angularDrag = b->angularDrag;
    }
    PooledObject::Initialization();
}

void Axe::WakeUp() {
    PooledObject::WakeUp();
    // A reused axe must not carry its last flight over: no speed, no spin, opaque again.
    ResetFade();
    if (auto* s = sprite.Get()) s->color = color;
    object().SetRotation(0);
    if (auto* b = body2D.Get()) {
        b->SetAngularDrag(angularDrag);
        b->SetGravityScale(gravityScale);
        b->SetRotation(0);
        b->SetVelocity({0, 0});
        b->SetAngularVelocity(0);
    }
    alive = true;
    waitLeft_ = -1;
    fading_ = false;
}

void Axe::ForceWakeUp() {
    StopAllRoutines();
    WakeUp();
}

void Axe::Launch(engine::Vec3 pos, float sx, float dmg) {
    object().SetPosition(pos);
    engine::Vec2 s = object().LocalScale();
    // Only the size of the old x scale is kept, as a reused axe may still be mirrored from its
    // last throw: -2 with sx 1 becomes 2, and with sx -1 stays -2.
    object().SetLocalScale(engine::Vec2{sx * (s.x < 0 ? -s.x : s.x), s.y});
    damage = dmg;
    if (source_) source_->damage = dmg;
    if (auto* b = body2D.Get()) {
        b->SetPosition(pos.xy());
        b->SetVelocity({speed * sx, b->Velocity().y});
        b->SetAngularVelocity(rotationSpeed * sx);
    }
    Wait(lifeTime, false);
}

void Axe::Wait(float seconds, bool fade) {
    waitLeft_ = seconds;
    fadeAfterWait_ = fade;
}

void Axe::Update() {
    // A negative value means that no wait runs. A wait of 0 seconds does count as running and ends
    // on the next Update.
    if (waitLeft_ < 0) return;
    waitLeft_ -= engine::Time::Delta();
    if (waitLeft_ > 0) return;
    waitLeft_ = -1;
    // A flight that met nothing ends without a fade; the fade is for an axe that was stopped.
    if (alive) {
        Sleep();
    } else if (fadeAfterWait_) {
        fading_ = true;
        FixedUpdate(); // the fade's first step runs at once
    }
}

void Axe::FixedUpdate() {
    if (!fading_) return;
    // The clamp makes alpha land on exactly 0. At a fadeOutSpeed of 2 and a 0.02 second physics
    // step, alpha drops by 0.04 a step and takes about 25 steps from opaque.
    color.a = std::clamp(color.a - fadeOutSpeed * engine::Time::FixedDelta(), 0.f, 1.f);
    if (auto* s = sprite.Get()) s->color = color;
    if (color.a > 0) return;
    fading_ = false;
    OnComplete();
}

void Axe::Stop() {
    if (auto* b = body2D.Get()) {
        b->SetAngularDrag(0);
        b->SetGravityScale(2);
    }
    alive = false;
    // This replaces what was left of the flight's wait. Because alive is already false, its end
    // starts the fade instead of calling Sleep.
    Wait(lifeTimeAfterCollision, true);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->axeHit);
}

bool Axe::OnEnemyHit() {
    if (!alive) return false;
    // With a bounciness of 0.5 a velocity of (4, -2) becomes (-2, 1).
    if (auto* b = body2D.Get()) b->SetVelocity(b->Velocity() * -enemyBounciness);
    Stop();
    if (GameMaster* gm = GameMaster::Instance) Utils::PlayAt(gm->AxeHitEffect(), object().Position2(), true);
    return true;
}

void Axe::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!alive || !c.collider) return;
    engine::Object& other = c.collider->object();
    if (breakableLayerMask.Contains(other.layer())) {
        // The velocity it struck with (the body's own may already have bounced).
        engine::Vec2 v = c.rigidbody ? (body2D ? body2D->Velocity() : engine::Vec2{}) : c.relativeVelocity;
        // The normal points from the struck collider towards the axe: step against it into the block.
        engine::Vec2 into = c.point - c.normal * 0.01f;
        // Without a GameMaster the break goes straight to Bricks; with neither, the axe just
        // stops.
        if (GameMaster* gm = GameMaster::Instance)
            gm->BreakTile(into, v, &other, false);
        else if (Bricks* b = Bricks::Instance)
            b->BreakTile(into, v, &other, false);
    }
    // A contact ends the flight whether or not the layer is breakable. As alive is then false, an
    // axe that touches two blocks at once breaks one at most.
    Stop();
    if (GameMaster* gm = GameMaster::Instance) Utils::PlayAt(gm->AxeHitEffect(), c.point, true);
}

void Axe::OnTriggerExit2D(engine::Collider2D& other) {
    // The sleep check keeps an axe that has already been put away from being put to sleep twice.
    if (other.object().CompareTag("MainCamera") && !sleep) Sleep();
}

} // namespace game
