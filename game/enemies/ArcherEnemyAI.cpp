/*
 * Aims at the hero and shoots at him on a timer, while the arrow itself is released from the
 * animation. Start hooks the fade and the release to callbacks and switches the component off, so
 * Update waits until something enables it. Update then aims, counts time and starts the shooting
 * animation, whose AnimationEvent calls LaunchArrow. Shot and flinch both end in NextAnimState,
 * and the attacked flag keeps a shot from starting during a flinch. Death leads through
 * WaitBeforeFade to OnFadeOutComplete, which destroys the object.
 */
#include "game/enemies/ArcherEnemyAI.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/effects/FadeOuterMultipleSprites.hpp"
#include "game/enemies/AnimationEvent.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/EnemyHealthBar.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(ArcherEnemyAI) {
    t.Base<EnemyCollision>();
    t.Field("healthBar", &ArcherEnemyAI::healthBar);
    t.Field("animHitDuration", &ArcherEnemyAI::animHitDuration);
    t.Field("animAttackDuration", &ArcherEnemyAI::animAttackDuration);
    t.Field("timeDelayBeforeFade", &ArcherEnemyAI::timeDelayBeforeFade);
    t.Field("muzzle", &ArcherEnemyAI::muzzle);
    t.Field("muzzleAiming", &ArcherEnemyAI::muzzleAiming);
    t.Field("handsController", &ArcherEnemyAI::handsController);
    t.Field("bodyController", &ArcherEnemyAI::bodyController);
    t.Field("bodySlopeMultiplier", &ArcherEnemyAI::bodySlopeMultiplier);
    t.Field("bodyMaxSlopeAngle", &ArcherEnemyAI::bodyMaxSlopeAngle);
    t.Field("bodyMinSlopeAngle", &ArcherEnemyAI::bodyMinSlopeAngle);
    t.Field("minDistanceAiming", &ArcherEnemyAI::minDistanceAiming);
    t.Field("arrowPrefab", &ArcherEnemyAI::arrowPrefab);
    t.Field("timeBetweenShots", &ArcherEnemyAI::timeBetweenShots);
    t.Field("arrowSpeed", &ArcherEnemyAI::arrowSpeed);
}

void ArcherEnemyAI::Start() {
    fader = GetComponentInChildren<FadeOuterMultipleSprites>(true);
    if (fader) fader->OnComplete = [this] { OnFadeOutComplete(); };
    if (AnimationEvent* relay = GetComponentInChildren<AnimationEvent>(true)) relay->onEvent = [this] { LaunchArrow(); };
    if (GameMaster* gm = GameMaster::Instance) hero = gm->PlayerHero();
    if (PlayerController* h = hero.Get()) {
        // The middle of the collider relative to the hero's position is measured once here; Target
        // adds it to wherever the hero stands later.
        if (auto* c = h->GetComponent<engine::Collider2D>()) aimOffset = c->bounds().Center() - h->object().Position2();
    }
    Register();
    SetEnabled(false);
}

Vec2 ArcherEnemyAI::Target() const {
    const PlayerController* h = hero.Get();
    return h ? h->object().Position2() + aimOffset : object().Position2();
}

void ArcherEnemyAI::Update() {
    PlayerController* h = hero.Get();
    if (state != State::Idle || !h || !h->IsAlive()) return;
    TakeAim();
    timeElapsed += engine::Time::Delta();
    // The clock runs on during a flinch, so a due shot is only held back: with 2 s between shots,
    // a hit at 1.8 s and a 0.5 s flinch, it starts at about 2.3 s.
    if (timeElapsed >= timeBetweenShots && !attacked) {
        // A hero touching the archer is not shot at; the clock starts again all the same.
        if (!PlayerIsStayingHere()) {
            SetAnimState(2);
            StartRoutine(NextAnimState(animAttackDuration, 1));
        }
        timeElapsed = 0;
    }
}

// faceDirection and the sign of the x scale must change together: TakeAim mirrors its angle by the
// one, the limbs are mirrored by the other.
void ArcherEnemyAI::FlipFace() {
    faceDirection = -faceDirection;
    Vec2 s = object().LocalScale();
    object().SetLocalScale({-s.x, s.y});
}

void ArcherEnemyAI::TakeAim() {
    const PlayerController* h = hero.Get();
    if (!h) return;
    const Vec2 target = Target();
    const Vec2 self = object().Position2();
    if ((faceDirection > 0 && target.x < self.x) || (faceDirection < 0 && target.x > self.x)) FlipFace();
    const Vec2 heroAt = h->object().Position2();
    // Tested after the turn, so a hero this close is still faced, but the angles stay as they
    // were. Both axes must be near: 0.5 across and 0.2 up holds the aim, 0.5 across and 1 up does
    // not.
    if (std::fabs(heroAt.x - self.x) < minDistanceAiming.x && std::fabs(heroAt.y - self.y) < minDistanceAiming.y) return;
    const engine::Object* from = muzzleAiming.Get();
    const Vec2 d = target - (from ? from->Position2() : self);
    // Measured in the archer's own (mirrored) frame, so it is the same angle for both facings.
    const float a = std::atan2(d.y, d.x * static_cast<float>(faceDirection)) * 180.0f / std::numbers::pi_v<float>;
    // The body takes the damped, limited part and the arms the rest, so the two add up to a. With
    // the default values, 50 degrees gives the body 40 and the arms 10; at -60 the body stops at
    // -30 instead of -48 and the arms get the other -30.
    const float b = std::clamp(a * bodySlopeMultiplier, bodyMinSlopeAngle, bodyMaxSlopeAngle);
    if (engine::Object* body = bodyController.Get()) body->SetLocalRotation(b);
    if (engine::Object* hands = handsController.Get()) hands->SetLocalRotation(a - b);
}

void ArcherEnemyAI::LaunchArrow() {
    // A release that comes after the death shoots nothing.
    if (state != State::Idle) return;
    const engine::Object* m = muzzle.Get();
    if (!m || arrowPrefab.empty()) return;
    const Vec2 direction = Target() - m->Position2();
    engine::Object* shot = world().Instantiate(arrowPrefab, m->Position());
    if (!shot) return;
    if (Arrow* arrow = shot->GetComponent<Arrow>()) arrow->Launch(direction, *m, arrowSpeed, damage, faceDirection);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->arrowLaunch);
}

engine::Routine ArcherEnemyAI::NextAnimState(float delay, int stateAnim) {
    co_await engine::WaitSeconds(delay);
    SetAnimState(stateAnim);
    attacked = false;
}

void ArcherEnemyAI::UpdateHealthBar() {
    engine::Object* bar = healthBar.Get();
    if (!bar || !m_health) return;
    if (!bar->activeSelf()) bar->SetActive(true);
    if (auto* b = bar->GetComponent<EnemyHealthBar>()) b->Change(*m_health);
}

void ArcherEnemyAI::OnDamageReceived() {
    EnemyCollision::OnDamageReceived();
    UpdateHealthBar();
    // A hit during a flinch updates the bar but does not prolong the flinch: hits at 0 and 0.3 s
    // still end it at 0.5 s.
    if (attacked) return;
    // The flinch replaces a shot in progress: its return to aiming is dropped with it.
    StopAllRoutines();
    attacked = true;
    SetAnimState(3);
    StartRoutine(NextAnimState(animHitDuration, 1));
}

void ArcherEnemyAI::OnDeath() {
    if (state == State::Dead) return;
    EnemyCollision::OnDeath();
    if (engine::Object* bar = healthBar.Get(); bar && bar->activeSelf() && m_health) {
        if (auto* b = bar->GetComponent<EnemyHealthBar>()) b->Change(*m_health);
    }
    StartRoutine(WaitBeforeFade());
}

// With a fader the object lives on until the fade calls OnComplete; without one it is removed as
// soon as the wait ends.
engine::Routine ArcherEnemyAI::WaitBeforeFade() {
    co_await engine::WaitSeconds(timeDelayBeforeFade);
    if (engine::Object* bar = healthBar.Get()) bar->SetActive(false);
    if (fader) fader->Launch();
    else OnFadeOutComplete();
}

void ArcherEnemyAI::OnFadeOutComplete() {
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
