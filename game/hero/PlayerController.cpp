/*
 * Ties the hero's input, motor, character controller, health, effects and sounds together. Update
 * latches jumps and throws axes, while FixedUpdate steers the motor, moves the controller, reports
 * the result back and then picks the animation. The motor answers through event callbacks that run
 * inside those calls. Death arrives through a health callback, after which Update only plays the
 * fall, until Reborn stops the running routines and restores motor, collider and sprites. The flag
 * isAlive decides which of the two paths runs.
 */
#include "game/hero/PlayerController.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Maths.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/DataManager.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/InputController.hpp"
#include "game/hero/RideablePlatform.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/items/PowerUps.hpp"
#include "game/level/GameMaster.hpp"
#include "game/level/LevelUi.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(PlayerController) {
    t.Field("bricksLayerMask", &PlayerController::bricksLayerMask);
    t.Field("slidingWallLayerMask", &PlayerController::slidingWallLayerMask);
    t.Field("gravity", &PlayerController::gravity);
    t.Field("jumpCount", &PlayerController::jumpCount);
    t.Field("nextJumpDelayMax", &PlayerController::nextJumpDelayMax);
    t.Field("runupMultiplier", &PlayerController::runupMultiplier);
    t.Field("longJumpDelay", &PlayerController::longJumpDelay);
    t.Field("longJumpMaxDuration", &PlayerController::longJumpMaxDuration);
    t.Field("longJumpGravity", &PlayerController::longJumpGravity);
    t.Field("wallJumpForceX", &PlayerController::wallJumpForceX);
    t.Field("wallSlideSpeedMax", &PlayerController::wallSlideSpeedMax);
    t.Field("resetDealyWallJumping", &PlayerController::resetDealyWallJumping);
    t.Field("oneBlinkTime", &PlayerController::oneBlinkTime);
    t.Field("immortalTime", &PlayerController::immortalTime);
    t.Field("animStateName", &PlayerController::animStateName);
    t.Field("throwStateName", &PlayerController::throwStateName);
    t.Field("growth", &PlayerController::growth);
    t.Field("ghostlyTrackPrefab", &PlayerController::ghostlyTrackPrefab);
    t.Field("psRun", &PlayerController::psRun);
    t.Field("psOnGround", &PlayerController::psOnGround);
    t.Field("psOnWallSliding", &PlayerController::psOnWallSliding);
    t.Field("psAirJump", &PlayerController::psAirJump);
    t.Field("soundDeath", &PlayerController::soundDeath);
    t.Field("trackingFrequency", &PlayerController::trackingFrequency);
    t.Field("fallbackMoveSpeed", &PlayerController::fallbackMoveSpeed);
    t.Field("fallbackJumpForce", &PlayerController::fallbackJumpForce);
    t.Method("Die", &PlayerController::Die);
    t.Method("Disappear", &PlayerController::Disappear);
}

namespace {
// These helpers accept an unset effect and do nothing with it, so callers need no check of their
// own.
void PlayEffect(const engine::Handle<engine::ParticleSystem>& ps) {
    if (auto* p = ps.Get()) p->Play();
}
void StopEffect(const engine::Handle<engine::ParticleSystem>& ps) {
    if (auto* p = ps.Get(); p && p->IsPlaying()) p->Stop();
}
bool EffectPlaying(const engine::Handle<engine::ParticleSystem>& ps) {
    auto* p = ps.Get();
    return p && p->IsPlaying();
}
// Takes a pointer to member so that the sound bank is dereferenced only once it is known to exist.
void PlayBankSound(Sound Sounds::*which) {
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->*which);
}
} // namespace

// ---------------------------------------------------------------- creation

void PlayerController::Awake() {
    controller = GetComponent<CharacterController2D>();
    animator = GetComponentInChildren<engine::Animator>(true);
    m_health = GetComponent<Health>();
    axeProjectile = GetComponent<AxeProjectile>();
    if (m_health) {
        m_health->OnDamageReceived = [this] { OnDamageReceived(); };
        m_health->OnDeath = [this] { OnDeath(); };
    }
    object().GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    // The first sprite's layer and order are what UnderWater later gives to every sprite on
    // leaving the water.
    if (!sprites.empty()) {
        originSprtingLayer = sprites.front()->SortingLayerIndex();
        originSortingOrder = sprites.front()->sortingOrder;
    }
    // The rules are copied into a new motor that replaces the old one, so a later change to the
    // authored fields does not reach it. Speeds must be set after this, which Start does.
    HeroMotor::Tuning tuning;
    tuning.gravity = gravity;
    tuning.jumpCount = jumpCount;
    tuning.nextJumpDelayMax = nextJumpDelayMax;
    tuning.runupMultiplier = runupMultiplier;
    tuning.longJumpDelay = longJumpDelay;
    tuning.longJumpMaxDuration = longJumpMaxDuration;
    tuning.longJumpGravity = longJumpGravity;
    tuning.wallJumpForceX = wallJumpForceX;
    tuning.wallSlideSpeedMax = wallSlideSpeedMax;
    tuning.resetDealyWallJumping = resetDealyWallJumping;
    motor_ = HeroMotor(tuning);
    animStateId = engine::Animator::StringToHash(animStateName);
    // The length stays 0 when the animator, the state or its clip is missing, and Throw then plays
    // nothing although the axe still flies.
    if (const engine::AnimatorController* c = animator ? animator->Controller() : nullptr) {
        int s = throwStateName.empty() ? -1 : c->FindState(throwStateName);
        int clip = s < 0 ? -1 : c->States()[static_cast<size_t>(s)].clip;
        if (clip >= 0) throwClipLength = c->Clips()[static_cast<size_t>(clip)].length;
    }
    // The authored rate stays as it is (a clone copies it); the period is kept beside it.
    trackingPeriod = trackingFrequency > 0 ? 1.0f / trackingFrequency : 0.0f;
    // Gives Reborn's callers a usable place even if the hero dies before the first sample is
    // taken.
    rebornPosition = object().Position2();
}

void PlayerController::Start() {
    ReadProfile();
}

// Runs at the start and again on every reborn, so a profile changed in between takes effect then.
void PlayerController::ReadProfile() {
    const PlayerData* profile = DataManager::PlayerData();
    motor_.SetSpeeds(profile ? profile->moveSpeed() : fallbackMoveSpeed,
                     profile ? profile->jumpForce() : fallbackJumpForce);
}

engine::Vec3 PlayerController::Position() const {
    return object().Position();
}

bool PlayerController::isOnSolidGround() const {
    return controller && controller->isBelow() && controller->IsGroundSolid();
}

// Without a game master the bound is minus infinity: no height lies below it, so the hero cannot
// die by falling out and a dead one is not stopped in its fall.
float PlayerController::CameraBottomBound() const {
    return GameMaster::Instance ? GameMaster::Instance->cameraBottomBound() : -engine::Mathf::Infinity;
}

// ---------------------------------------------------------------- per frame

void PlayerController::Update() {
    if (!isAlive) {
        OnDeathUpdate();
        return;
    }
    if (const InputController* input = InputController::instance) {
        // Latched until a physics step uses them, so no press or release is lost between steps.
        if (input->jumpDown)
            motor_.LatchJumpDown();
        else if (input->jumpUp)
            motor_.LatchJumpUp();
        // Launch comes before Throw in the test, so the animation plays only for an axe that
        // really left. Fire needs no latch because it is used up here, in the frame that sampled
        // it.
        if (input->fire && axeProjectile && axeProjectile->Launch()) Throw();
    }
    SampleRebornPosition();
}

// The timer runs on while the hero is in the air or on other ground, so once the period has passed
// the first frame on solid ground is sampled at once. With 2 samples per second, a hero landing
// after 0.8 s is sampled on landing, and next after more than 0.5 s.
void PlayerController::SampleRebornPosition() {
    trackingTimeElapsed += engine::Time::Delta();
    if (trackingTimeElapsed > trackingPeriod && isOnSolidGround()) {
        rebornPosition = object().Position2();
        trackingTimeElapsed = 0;
    }
}

// ---------------------------------------------------------------- per physics step

HeroMotor::Contacts PlayerController::Contacts() const {
    HeroMotor::Contacts c;
    c.below = controller->isBelow();
    c.above = controller->isAbove();
    c.left = controller->isLeft();
    c.side = controller->isHorizontal();
    const engine::RaycastHit2D side = controller->LastHitHorizontal();
    c.slidingWall = side.collider && slidingWallLayerMask.Contains(side.collider->layer());
    c.wasGrounded = controller->wasGroundedLastFrame();
    return c;
}

void PlayerController::FixedUpdate() {
    if (!isAlive || !controller) return;
    const InputController* input = InputController::instance;
    // The contacts passed here are still those of the previous step's move, which is what the
    // motor steers by.
    const HeroMotor::Move move = motor_.Steer(input ? input->horizontal : 0.0f, Contacts(),
                                              engine::Time::FixedDelta(), engine::Time::Now(), *this);
    // Taken before the move, so that IsCrushingEnemy can tell whether the hero was above the enemy
    // before this step.
    prevPosY = object().Position().y;
    const Vec2 velocity = controller->Move(move.displacement, move.platform);
    motor_.Moved(velocity, Contacts(), *this); // what the move touched, so after it
    HandleAnimator();
    // Checked after HandleAnimator has settled the state. A throw also ends the run dust, because
    // its state is not Running.
    if (EffectPlaying(psRun) && prevAnimState != Running) StopEffect(psRun);
    if (object().Position().y < CameraBottomBound()) Die();
}

// ---------------------------------------------------------------- the motor's events

void PlayerController::Flipped() {
    Vec2 s = object().LocalScale();
    object().SetLocalScale({-s.x, s.y});
}

// Called every step, so the effect's own playing state serves as the memory of whether the slide's
// loop is already on.
void PlayerController::WallSlide(bool sliding) {
    if (sliding) {
        if (!EffectPlaying(psOnWallSliding)) {
            PlayEffect(psOnWallSliding);
            if (Sounds::instance) SoundPlayer::PlaySoundLoop(Sounds::instance->wallSliding);
        }
    } else if (EffectPlaying(psOnWallSliding)) {
        StopEffect(psOnWallSliding);
        SoundPlayer::StopLoopSound();
    }
}

// The bounce off a crushed enemy comes through here too, with inAir false, so its jump sound joins
// the hit sound of IsCrushingEnemy.
void PlayerController::Jumped(bool inAir) {
    if (Sounds::instance) SoundPlayer::PlaySound(inAir ? Sounds::instance->airJump : Sounds::instance->Jump());
    if (inAir) PlayEffect(psAirJump);
}

// Runs inside the motor's Moved, before any further move, so the controller's last hit above is
// still the one from this step.
void PlayerController::HeadBumped(Vec2 velocity) {
    const engine::RaycastHit2D hit = controller->LastHitAbove();
    if (!hit.collider || !bricksLayerMask.Contains(hit.collider->layer())) return;
    if (GameMaster* gm = GameMaster::Instance)
        gm->BreakTile(hit.point, velocity, &hit.collider->object(), true);
}

void PlayerController::Landed() {
    PlayEffect(psOnGround);
    PlayBankSound(&Sounds::onGround);
}

// Remembers the state even without an animator, since FixedUpdate and HandleAnimator base
// decisions on it.
void PlayerController::SetAnimState(int state) {
    if (state == prevAnimState) return;
    prevAnimState = state;
    if (animator) animator->SetInteger(animStateId, state);
}

void PlayerController::Throw() {
    if (!animator || throwClipLength <= 0) return;
    animator->Play(throwStateName);
    // Running may have left the playback speed at a fraction, which would stretch the clip past
    // the time counted here.
    animator->speed = 1;
    throwTimeLeft = throwClipLength;
    SetAnimState(Throwing); // before the animator's next check, which would leave the throw at once
}

void PlayerController::HandleAnimator() {
    // While the throw lasts no other state is chosen. The step in which its time runs out falls
    // through and picks the next state at once.
    if (throwTimeLeft > 0) {
        throwTimeLeft -= engine::Time::FixedDelta();
        if (throwTimeLeft > 0) return;
    }
    if (animator) animator->speed = 1;
    // The previous state is the fallback when no branch below applies, as at the top of a jump,
    // where the vertical speed lies between -0.1 and 0.1. Throwing must not survive that way, so
    // it is replaced first.
    int state = prevAnimState;
    if (state == Throwing) state = controller->isBelow() ? Standing : Falling;
    if (controller->isBelow()) {
        const Vec2 velocity = motor_.Velocity();
        if (std::fabs(velocity.x) > 0.1f) {
            state = Running;
            const float start = motor_.StartMoveSpeed();
            // Playback follows the run speed: 3 units per second against a start speed of 6 plays
            // at 0.5. Dust starts above 0.9, here above 5.4 units per second. A start speed of 0
            // would divide by zero, hence the plain 1.
            float speed = start != 0 ? std::fabs(velocity.x) / start : 1.0f;
            if (animator) animator->speed = speed;
            if (!EffectPlaying(psRun) && speed > 0.9f) PlayEffect(psRun);
        } else {
            state = Standing;
        }
    } else if (motor_.IsWallSliding()) {
        state = WallSliding;
    } else if (motor_.Velocity().y > 0.1f) {
        // With a jumpCount of 2, one jump remaining means the take-off and shows Jumping; none
        // remaining means the air jump was spent and shows AirJumping.
        state = motor_.JumpRemaining() == motor_.JumpCount() - 1 ? Jumping : AirJumping;
    } else if (motor_.Velocity().y < -0.1f && !motor_.StandingOnPlatform()) {
        state = Falling;
    }
    SetAnimState(state);
}

// ---------------------------------------------------------------- offered to other parts

void PlayerController::AttachElevator(engine::Component& platform, RideablePlatform& ride) {
    motor_.AttachPlatform(platform, ride);
}

void PlayerController::DetachElevator() {
    motor_.DetachPlatform();
}

void PlayerController::ProjectileCollect(int count) {
    if (axeProjectile) axeProjectile->AddQuantity(count);
}

void PlayerController::MoveSpeedMultiply(float multiplier) {
    motor_.MoveSpeedMultiply(multiplier);
}

void PlayerController::ClearBonuses() {
    PowerUps::EndAll(world());
}

void PlayerController::UnderWater(bool under, float multiplier, int sortingLayer, int sortingOrder) {
    // Water ends the speed power-up (its multiplier would fight the water's).
    if (under) PowerUps::EndUnderWater(world());
    // The multiplier applies to the starting values, so 1 restores them. When under is false the
    // layer and order passed in are ignored, which is why Reborn can pass zeros.
    motor_.Slow(multiplier);
    int layer = under ? sortingLayer : originSprtingLayer;
    int order = under ? sortingOrder : originSortingOrder;
    for (auto* s : sprites) {
        s->SetSortingLayerIndex(layer);
        s->sortingOrder = order;
    }
}

bool PlayerController::IsCrushingEnemy(const engine::Collider2D& enemyCollider) {
    engine::Rect b = enemyCollider.bounds();
    // Compares the height before the last move with the enemy's top edge. For b.y 2 and b.h 1 the
    // top is 3: a falling hero that was at 3.2 crushes it, one that was at 2.9 only touched its
    // side.
    if (motor_.Velocity().y < 0 && prevPosY > b.y + b.h) {
        motor_.Jump(engine::Time::Now(), *this);
        PlayBankSound(&Sounds::axeHit);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- damage, death, reborn

void PlayerController::SetSpritesEnabled(bool on) {
    for (auto* s : sprites)
        s->SetEnabled(on);
}

void PlayerController::OnDamageReceived() {
    // Stays off until Blink switches it back on, so stopping that routine early leaves this flag
    // to whoever stops it.
    m_health->canReceiveDamage = false;
    blinkRoutine = StartRoutine(Blink());
    PlayBankSound(&Sounds::heroDamage);
}

// Ends only while the sprites are shown, so the hero is never left hidden by a blink that ran out.
// If the time is up in a hidden phase, one more toggle follows first, and protection lasts that
// much longer than immortalTime.
engine::Routine PlayerController::Blink() {
    bool visible = true;
    double start = engine::Time::Now();
    for (;;) {
        if (engine::Time::Now() - start >= immortalTime && visible) {
            m_health->canReceiveDamage = true;
            co_return;
        }
        visible = !visible;
        SetSpritesEnabled(visible);
        co_await engine::WaitSeconds(oneBlinkTime);
    }
}

void PlayerController::OnDeath() {
    if (!isAlive) return; // dies once; Reborn makes it mortal again
    isAlive = false;
    // A blink still running would switch damage back on for a dead hero and leave it hidden.
    if (blinkRoutine) StopRoutine(blinkRoutine);
    blinkRoutine = 0;
    SetSpritesEnabled(true);
    // With isAlive already false this only ends the power-ups. Were the flag cleared later, Die
    // would deal damage again from inside the death.
    Die();
    if (animator) animator->speed = 1;
    SetAnimState(Dead);
    if (controller && controller->BoxCollider()) controller->BoxCollider()->SetEnabled(false);
    // The same unscaled clock must feed DeathFallStep, which measures the time since this call.
    motor_.StartDeathFall(engine::Time::UnscaledNow());
    // Die may have switched damage on to force this death, so it goes off again here.
    m_health->canReceiveDamage = false;
    GameMaster* gm = GameMaster::Instance;
    if (gm)
        if (auto* follower = gm->activeCamera.Get()) follower->SetEnabled(false);
    StopEffect(psOnWallSliding);
    StopEffect(psRun);
    SoundPlayer::StopLoopSound();
    SoundPlayer::PlaySound(soundDeath);
    if (gm && gm->isItNormalLevel() && Sounds::instance)
        SoundPlayer::PlayMusic(Sounds::instance->levelFailed);
    StartRoutine(DeathNote());
}

// The game master is looked up again after the wait rather than kept across it, as it may be gone
// by then.
engine::Routine PlayerController::DeathNote() {
    float wait = GameMaster::Instance ? GameMaster::Instance->showTime : 2.0f;
    co_await engine::WaitSeconds(wait);
    if (GameMaster* gm = GameMaster::Instance) gm->LevelFailed();
}

// FixedUpdate does nothing for a dead hero, so the fall is moved from here. It stops 10 units
// under the camera's bottom: with a bound of -5, at -15 or just below.
void PlayerController::OnDeathUpdate() {
    // Real time: the hero keeps falling while the failed window has stopped the game's clock.
    if (object().Position().y <= CameraBottomBound() - 10) return;
    object().Translate(motor_.DeathFallStep(engine::Time::UnscaledNow()));
}

// For a living hero this deals damage equal to all its hit points, and the rest of the death is
// OnDeath's work. OnDeath calls back in here, and the isAlive test ends that inner call.
void PlayerController::Die() {
    ClearBonuses();
    if (!isAlive || !m_health) return;
    m_health->canReceiveDamage = true; // neither a shield nor a blink protects from this
    m_health->TakeDamage(m_health->hitPoints);
    // Nobody else hears of this death (a hit comes through the level controller): empty the bar here.
    if (GameMaster* gm = GameMaster::Instance)
        if (LevelUi* ui = gm->Ui()) ui->HealthChanged(*m_health);
}

void PlayerController::Disappear() {
    ClearBonuses();
    StartRoutine(Fade(1, 0, 0.8f, true, false));
}

// The end is tested before the next advance, so the final alpha is set one frame before the
// follow-up runs. Halfway through a 0.5 s fade from 0 to 1 the alpha is 0.5; a duration of 0 jumps
// to the end value at once.
engine::Routine PlayerController::Fade(float from, float to, float duration, bool thenComplete,
                                       bool thenBlink) {
    float t = 0, elapsed = 0;
    for (;;) {
        if (t >= 1) {
            if (thenComplete)
                if (GameMaster* gm = GameMaster::Instance) gm->LevelComplete();
            if (thenBlink) blinkRoutine = StartRoutine(Blink());
            co_return;
        }
        elapsed += engine::Time::Delta();
        t = duration > 0 ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
        float alpha = engine::Mathf::LerpUnclamped(from, to, t);
        for (auto* s : sprites)
            s->color = engine::Color::White().WithAlpha(alpha);
        co_await engine::NextFrame();
    }
}

void PlayerController::Reborn(Vec2 position, float hp) {
    // Comes first because a pending DeathNote would still fail the level, and an old blink or fade
    // would go on changing the sprites.
    StopAllRoutines();
    blinkRoutine = 0;
    throwTimeLeft = 0;
    motor_.Reset();
    // Reset leaves speeds and gravities alone, so the water's slowing is undone here and the
    // profile's speeds are set after it.
    UnderWater(false, 1, 0, 0);
    ReadProfile();
    trackingTimeElapsed = 0;
    object().SetPosition(position);
    // Switched on only after the hero has been placed, so the collider does not come alive where
    // the body fell.
    if (controller && controller->BoxCollider()) controller->BoxCollider()->SetEnabled(true);
    if (m_health) m_health->Heal(hp);
    isAlive = true;
    SetSpritesEnabled(true);
    // Damage stays off from the death until the end of this blink.
    StartRoutine(Fade(0, 1, 0.5f, false, true));
}

} // namespace game
