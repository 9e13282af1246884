/*
 * Supplies the moves and timing that boss fights share, while a derived boss such as BearAI
 * decides when to use them. Start and OnHeroReborn both end in ResetFight, which finds the hero
 * and makes the first attack available. Attacks, flinches and projectile releases are timed
 * routines with stored ids, so a new one replaces the old and StopFightRoutines can cancel them
 * along with their flags. A hit does not interrupt an attack, but a flinch blocks melee attacks.
 * OnDeath cancels what is pending, starts the scroll part's drop and switches the component off.
 */
#include "game/enemies/BossEnemyAI.hpp"

#include <cmath>

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/ScrollPart.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/sound/BossSounds.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(BossEnemyAI) {
    t.Base<EnemyAI>();
    t.Field("minDistanceXToFollowing", &BossEnemyAI::minDistanceXToFollowing);
    t.Field("hitDelay", &BossEnemyAI::hitDelay);
    t.Field("scrollPart", &BossEnemyAI::scrollPart);
    t.Field("spawnLocalScrollPart", &BossEnemyAI::spawnLocalScrollPart);
    t.Field("betweenAttacks", &BossEnemyAI::betweenAttacks);
    t.Field("meleeAttackDuration", &BossEnemyAI::meleeAttackDuration);
    t.Field("animAttackShakeTime", &BossEnemyAI::animAttackShakeTime);
    t.Field("cameraShakeDuration", &BossEnemyAI::cameraShakeDuration);
    t.Field("cameraShakeRange", &BossEnemyAI::cameraShakeRange);
    t.Field("muzzle", &BossEnemyAI::muzzle);
    t.Field("projectilePrefab", &BossEnemyAI::projectilePrefab);
    t.Field("projectileSpeed", &BossEnemyAI::projectileSpeed);
    t.Field("launchTime", &BossEnemyAI::launchTime);
    t.Field("animDeadShakeTime", &BossEnemyAI::animDeadShakeTime);
    t.Field("wakeDistance", &BossEnemyAI::wakeDistance);
    t.Method("RemoveHealthBar", &BossEnemyAI::RemoveHealthBar);
}

void BossEnemyAI::Awake() {
    EnemyAI::Awake();
    sounds = GetComponentInChildren<BossSounds>(true);
}

void BossEnemyAI::Start() {
    // The walker's start counts the boss and gives it its depth, once; it also switches it off.
    EnemyAI::Start();
    // Must follow the base start, which would otherwise leave the boss switched off.
    ResetFight();
}

void BossEnemyAI::ResetFight() {
    // A boss does not wait for the camera.
    SetEnabled(true);
    if (GameMaster* gm = GameMaster::Instance) hero = engine::Handle<PlayerController>(gm->PlayerHero());
    if (PlayerController* h = hero.Get()) {
        const CharacterController2D* c = h->Controller();
        const engine::BoxCollider2D* box = c ? c->BoxCollider() : nullptr;
        const Vec2 feet = h->object().Position2();
        if (box) {
            const engine::Rect b = box->bounds();
            // With the hero at (10, 2) and a box from (9.6, 2) sized 0.8 by 1.8, the middle is
            // (10, 2.9) and the offset (0, 0.9).
            aimOffset = Vec2{b.x + b.w / 2, b.y + b.h / 2} - feet;
        }
    }
    // The first cooldown-guarded attack may come at once.
    time = engine::Time::Now() - betweenAttacks;
}

float BossEnemyAI::posX() const {
    engine::Rigidbody2D* body = mover() ? mover()->Body() : nullptr;
    return body ? body->Position().x : object().Position().x;
}

PlayerController* BossEnemyAI::Hero() const { return hero.Get(); }

bool BossEnemyAI::HeroAlive() const {
    PlayerController* h = hero.Get();
    return h && h->IsAlive();
}

void BossEnemyAI::FaceOnHero() {
    PlayerController* h = hero.Get();
    EnemyRaycastMover* m = mover();
    if (!h || !m) return;
    const float hx = h->object().Position().x, x = posX();
    if ((hx < x && m->faceDir == 1) || (hx > x && m->faceDir == -1)) {
        FlipFace();
        SetVelocity();
    }
}

void BossEnemyAI::FollowHero() {
    PlayerController* h = hero.Get();
    if (!h || attacking || state != State::MOVE) return;
    // Closer than this the boss keeps its facing and walks past, instead of turning back and forth
    // on top of the hero.
    if (std::fabs(h->object().Position().x - posX()) >= minDistanceXToFollowing) FaceOnHero();
}

void BossEnemyAI::StayClose() {
    PlayerController* h = hero.Get();
    if (!h || attacking) return;
    const float d = std::fabs(h->object().Position().x - posX());
    if (state == State::MOVE && d < minDistanceXToFollowing) {
        SetIdle();
        idleByStayClose = true;
    } else if (d >= minDistanceXToFollowing && idleByStayClose && state == State::IDLE) {
        // Only a boss that stopped for the hero walks on here, not one stopped by a flinch or an attack.
        SetMove();
        idleByStayClose = false;
    }
}

void BossEnemyAI::PhaseClock::Set(float when, int what) {
    next = what;
    elapsed = 0;
    length = when;
    running = true;
}

// Reports the end once for each Set: with a length of 1 and steps of 0.4 it returns false, false,
// then true at 1.2, and false from there on until the next Set.
bool BossEnemyAI::PhaseClock::Tick(float dt) {
    if (!running) return false;
    elapsed += dt;
    if (elapsed < length) return false;
    running = false;
    return true;
}

// phase is read only after the wait, so it must point to something that outlives it, such as a
// member of the boss.
void BossEnemyAI::StartWanderTurn(const int* phase, int walk, float minWait, float maxWait) {
    StopRoutine(wanderTurn);
    wanderTurn = StartRoutine(WanderTurn(phase, walk, minWait, maxWait));
}

void BossEnemyAI::DropWanderTurn() {
    StopRoutine(wanderTurn);
    wanderTurn = 0;
}

engine::Routine BossEnemyAI::WanderTurn(const int* phase, int walk, float minWait, float maxWait) {
    co_await engine::WaitSeconds(engine::Random::Range(minWait, maxWait));
    wanderTurn = 0;
    // A boss that changed phase or stopped walking during the wait skips the turn.
    if (*phase == walk && state == State::MOVE) {
        FlipFace();
        SetVelocity();
    }
}

bool BossEnemyAI::PhaseDue(PhaseClock& clock) {
    // Until the hero first comes within wakeDistance, measured along x, the clock stands still.
    // heroMet then skips the test, so his walking away does not stop the phases; a wakeDistance of
    // 0 starts the clock without him.
    if (wakeDistance > 0 && !heroMet) {
        const PlayerController* h = hero.Get();
        heroMet = h && std::fabs(h->object().Position().x - posX()) <= wakeDistance;
        if (!heroMet) return false;
    }
    return clock.Tick(engine::Time::Delta());
}

void BossEnemyAI::StopWhenHeroDead() {
    if (HeroAlive()) return;
    SetIdle();
    // ResetFight switches the component on again when the hero is reborn.
    SetEnabled(false);
}

void BossEnemyAI::OnMeleeAttackDistance() {
    if (hitted) return;
    const double now = engine::Time::Now();
    // The cooldown runs from the start of the last attack. With betweenAttacks at 3 and a reset at
    // 10, time is 7, and 10 - 7 is not below 3, so the first attack goes ahead at once.
    if (now - time < betweenAttacks || state == State::DEAD || !HeroAlive()) return;
    time = now;
    StopRoutine(attackRoutine);
    attackRoutine = StartRoutine(MeleeAttackDuration());
    if (animAttackShakeTime >= 0 && cameraShakeDuration > 0) Shake(animAttackShakeTime);
}

// Checks no cooldown itself, so the caller chooses the moment.
void BossEnemyAI::DistanceAttack() {
    FaceOnHero();
    StopRoutine(attackRoutine);
    attackRoutine = StartRoutine(MeleeAttackDuration());
    time = 0;
}

engine::Routine BossEnemyAI::MeleeAttackDuration() {
    attacking = true;
    state = State::IDLE; // stands while it strikes
    idleByStayClose = false;
    SetAnimState(4);
    OnAttack();
    co_await engine::WaitSeconds(meleeAttackDuration);
    attackRoutine = 0;
    // Cleared first, so that the end of the attack may already stop close to the hero.
    attacking = false;
    if (state != State::DEAD && HeroAlive()) OnEndAttack();
}

void BossEnemyAI::OnEndAttack() {
    // SetMove comes first because StayClose halts only a boss in MOVE; halting there also sets
    // idleByStayClose, which lets it walk on once the hero moves away.
    SetMove();
    StayClose();
}

void BossEnemyAI::CoLaunchProjectile() {
    StopRoutine(launchRoutine);
    launchRoutine = StartRoutine(LaunchMoment());
}

engine::Routine BossEnemyAI::LaunchMoment() {
    co_await engine::WaitSeconds(launchTime);
    launchRoutine = 0;
    // attackState must still be set when the wait ends; StopFightRoutines clears it, and the boss
    // that asks for the shot has to set it.
    if (attackState && HeroAlive() && state != State::DEAD) LaunchProjectile();
}

void BossEnemyAI::LaunchProjectile() {
    PlayerController* h = hero.Get();
    engine::Object* m = muzzle.Get();
    if (!h || !m || projectilePrefab.empty()) return;
    const Vec2 direction = h->object().Position2() + aimOffset - m->Position2();
    // The muzzle is turned before the launch because Launch is handed the muzzle as well as the
    // direction.
    TakeAim(direction);
    engine::Object* shot = world().Instantiate(projectilePrefab, m->Position());
    if (!shot) return;
    if (Arrow* arrow = shot->GetComponent<Arrow>()) arrow->Launch(direction, *m, projectileSpeed, damage, 1);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->arrowLaunch);
}

// atan2 covers the full circle, so a hero on the left needs no mirroring: a direction of (-3, 3)
// gives 135 degrees.
void BossEnemyAI::TakeAim(Vec2 direction) {
    if (engine::Object* m = muzzle.Get())
        m->SetRotation(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg);
}

void BossEnemyAI::OnDamageReceived() {
    if (sounds) sounds->PlayDamageTaken();
    else if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->enemyHurt);
    ShowHealthBar();
    // An attack plays to its end whatever hits the boss.
    if (attacking) return;
    // Blocks melee attacks until HitDelay clears it.
    hitted = true;
    state = State::IDLE;
    idleByStayClose = false;
    SetAnimState(3);
    // One flinch at a time: each hit starts it again.
    StopRoutine(hitRoutine);
    hitRoutine = StartRoutine(HitDelay());
}

engine::Routine BossEnemyAI::HitDelay() {
    co_await engine::WaitSeconds(hitDelay);
    hitRoutine = 0;
    hitted = false;
    if (state != State::DEAD && HeroAlive()) OnEndHitted();
}

void BossEnemyAI::OnEndHitted() {
    SetMove();
    SetVelocity();
}

// A stopped routine never reaches the lines that clear its own flags, so they are cleared here; a
// hitted left set would refuse every later melee attack.
void BossEnemyAI::StopFightRoutines() {
    StopRoutine(attackRoutine);
    StopRoutine(launchRoutine);
    StopRoutine(hitRoutine);
    attackRoutine = launchRoutine = hitRoutine = 0;
    attacking = hitted = attackState = idleByStayClose = false;
}

void BossEnemyAI::OnDeath() {
    if (state == State::DEAD) return;
    // Whatever was pending (an attack's end, a shot, a flinch, a turn) dies with the boss.
    StopAllRoutines();
    // The routines are already stopped at this point; what this still does is clear their ids and
    // flags.
    StopFightRoutines();
    ShowHealthBar();
    if (Health* h = health()) h->canReceiveDamage = false;
    state = State::DEAD;
    SetAnimState(2);
    if (engine::Collider2D* t = Trigger()) t->SetEnabled(false);
    // The body stays where it fell; the bar goes a second later.
    Invoke([this] { RemoveHealthBar(); }, 1, "RemoveHealthBar");
    if (animDeadShakeTime >= 0) Shake(animDeadShakeTime);
    // Started after StopAllRoutines, which would cancel it if it came earlier.
    if (scrollPart && !scrollDropped) StartRoutine(DropScrollPart());
    if (sounds) sounds->PlayDeath();
    else if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->enemyDeath);
    if (GameMaster* gm = GameMaster::Instance) gm->OnEnemyDead(expaPoints);
    SetEnabled(false);
}

void BossEnemyAI::RemoveHealthBar() {
    if (engine::Object* bar = healthBar.Get()) bar->SetActive(false);
}

void BossEnemyAI::Shake(float wait) const {
    GameMaster* gm = GameMaster::Instance;
    if (CameraFollow* cam = gm ? gm->Camera() : nullptr) cam->Shake(cameraShakeDuration, cameraShakeRange, wait);
}

engine::Routine BossEnemyAI::DropScrollPart() {
    if (animDeadShakeTime >= 0) co_await engine::WaitSeconds(animDeadShakeTime);
    else co_await engine::NextFrame();
    // Fetched after the wait, since the part may have gone in the meantime; scrollDropped keeps it
    // from being launched twice.
    ScrollPart* part = scrollPart.Get();
    if (!part || scrollDropped) co_return;
    scrollDropped = true;
    part->object().SetActive(true);
    // Mirrored to the way the boss faces (the authored offset itself is left as it is).
    const float sign = object().LocalScale().x < 0 ? -1.0f : 1.0f;
    const Vec2 at = object().Position2();
    // With the boss at (50, 3), an offset of (2, 1) and a negative x scale, the part starts at
    // (48, 4).
    const Vec2 from = at + Vec2{spawnLocalScrollPart.x * sign, spawnLocalScrollPart.y};
    // Popped up and away from a point just above the boss's feet.
    const Vec2 hitPoint = at + Vec2{engine::Random::Range(-1.0f, 1.0f), 1};
    part->Launch(from, hitPoint);
    if (Sounds::instance) SoundPlayer::PlayMusic(Sounds::instance->levelComplete);
}

void BossEnemyAI::OnHeroReborn() {
    if (state == State::DEAD) return;
    // Only the boss's own reset: the walker's start (counting, depth) ran once.
    StopFightRoutines();
    SetVelocity();
    SetMove();
    // Comes last so that an override has the final say: BearAI's ends with the bear idle, not
    // walking as SetMove left it.
    ResetFight();
}

} // namespace game
