/*
 * Runs an enemy from set-up to removal, with `state` deciding what each step may do. Awake finds
 * the components and binds their callbacks, then Start fixes facing, depth and first state and
 * switches the component off. While it is enabled and in MOVE, each fixed step moves it and, if
 * the way is blocked, goes through Flip, which turns at once or after an idle wait. Hits arrive
 * through TakeHit, and the health component's callbacks lead to OnDamageReceived and OnDeath. DEAD
 * is checked before turns and restarts, so a late routine cannot revive it.
 */
#include "game/enemies/EnemyAI.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/effects/FadeOuterMultipleSprites.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/enemies/EnemyTrigger.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/enemies/EnemyContact.hpp"
#include "game/enemies/EnemyDeath.hpp"
#include "game/enemies/FallsOutOfLevel.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/ActivatorTrigger.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/EnemyHealthBar.hpp"

SB_ENUM_NAMES(game::EnemyAI::State, "IDLE", "MOVE", "DEAD", "ATONIC");

namespace game {

using engine::Vec2;

SB_COMPONENT(EnemyAI) {
    t.Field("controller", &EnemyAI::controller);
    t.Field("healthBar", &EnemyAI::healthBar);
    t.Field("state", &EnemyAI::state);
    t.Field("moveSpeed", &EnemyAI::moveSpeed);
    t.Field("idleTimeWhenCollide", &EnemyAI::idleTimeWhenCollide);
    t.Field("minTimeBeforeReverse", &EnemyAI::minTimeBeforeReverse);
    t.Field("timeDelayBeforeFade", &EnemyAI::timeDelayBeforeFade);
    t.Field("damage", &EnemyAI::damage);
    t.Field("canBeCrushed", &EnemyAI::canBeCrushed);
    t.Field("animator", &EnemyAI::animator);
    t.Field("animStateName", &EnemyAI::animStateName);
    t.Field("expaPoints", &EnemyAI::expaPoints);
    t.Method("WaitUntilVisibleState", &EnemyAI::WaitUntilVisibleState);
}

void EnemyAI::Awake() {
    if (!controller) controller = GetComponent<EnemyRaycastMover>();
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    m_health = GetComponent<Health>();
    if (m_health) {
        // Virtual calls: a subclass's overrides are the ones bound.
        m_health->OnDamageReceived = [this] { OnDamageReceived(); };
        m_health->OnDeath = [this] { OnDeath(); };
    }
    // Contact and death handling are added when absent, but a missing FallsOutOfLevel is left
    // missing: that absence marks a flyer in BlockedAhead.
    contact = GetComponent<EnemyContact>();
    if (!contact) contact = object().AddComponent<EnemyContact>();
    death = GetComponent<EnemyDeath>();
    if (!death) death = object().AddComponent<EnemyDeath>();
    falls = GetComponent<FallsOutOfLevel>();
    enemyTrigger = GetComponentInChildren<EnemyTrigger>(true);
    // Passes the addresses of the two fields, not copies of their values.
    contact->Bind(enemyTrigger, m_health, {&damage, &canBeCrushed});
    contact->harmless = [this] { return state == State::ATONIC; };
    contact->takeHit = [this](DamageKind kind, float dealt) { TakeHit(kind, dealt); };
    contact->hittable = [this] { return enabled(); };
    trigger = contact->Trigger();
    fader = GetComponentInChildren<FadeOuterMultipleSprites>(true);
    if (fader) fader->OnComplete = [this] { OnFadeOutComplete(); };
    activator = GetComponent<ActivatorTrigger>();
    // Enemies live at the top of the scene, wherever they were placed.
    if (object().Parent()) object().SetParent(nullptr, true);
}

void EnemyAI::Start() {
    animStateId = engine::Animator::StringToHash(animStateName);
    if (EnemyRaycastMover* m = mover()) {
        // Mirrors the art only if it disagrees with the mover: scale x 1 with faceDir -1 becomes
        // -1, while -1 with -1 stays.
        Vec2 scale = object().LocalScale();
        // The art faces right at a positive scale.
        if ((scale.x < 0) != (m->faceDir < 0)) object().SetLocalScale({-scale.x, scale.y});
    }
    if (state == State::MOVE) {
        SetVelocity();
        SetMove();
    } else {
        SetAnimState(0);
    }
    if (GameMaster* gm = GameMaster::Instance) {
        // The count before this enemy is added gives its depth step, so enemies do not share one
        // depth: the third reads n = 2 and moves by 2 * enemy_dz.
        int n = gm->EnemiesCount();
        gm->SetEnemiesCount(n + 1);
        engine::Vec3 p = object().Position();
        p.z += static_cast<float>(n) * gm->enemy_dz;
        object().SetPosition(p);
    }
    SetEnabled(false);
}

// Without a health component the enemy counts as not alive.
bool EnemyAI::IsAlive() const { return m_health && m_health->HitPoints() > 0; }

void EnemyAI::SetAnimState(int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger(animStateId, value);
}

void EnemyAI::SetIdle() {
    SetAnimState(0);
    state = State::IDLE;
}

void EnemyAI::SetMove() {
    SetAnimState(1);
    state = State::MOVE;
}

// Takes the direction from the mover, so a turn must call FlipFace first. Speed 2 facing -1 gives
// x = -2; y is untouched. The time stamp starts the window that Flip checks.
void EnemyAI::SetVelocity() {
    int face = mover() ? mover()->faceDir : 1;
    velocity.x = moveSpeed * static_cast<float>(face);
    timeLastReverse = engine::Time::Now();
}

void EnemyAI::FlipFace() {
    if (EnemyRaycastMover* m = mover()) m->faceDir = -m->faceDir;
    Vec2 scale = object().LocalScale();
    object().SetLocalScale({-scale.x, scale.y});
}

void EnemyAI::WaitUntilVisibleState() {
    if (state == State::DEAD) return;
    SetVelocity();
    SetMove();
}

void EnemyAI::FixedUpdate() {
    if (state == State::MOVE) MoveState();
}

void EnemyAI::MoveState() {
    EnemyRaycastMover* m = mover();
    if (!m) return;
    // The move comes before the blocked test, which reads the collision flags of the mover.
    m->Move(velocity * engine::Time::FixedDelta());
    if (BlockedAhead()) Flip();
}

bool EnemyAI::BlockedAhead() const {
    EnemyRaycastMover* m = mover();
    // A walker in mid-air never turns.
    return m && m->isHorizontalCollision() && (!falls || m->isBelow());
}

void EnemyAI::StopIdleWait() {
    StopRoutine(idleRoutine);
    idleRoutine = 0;
}

// With an idle time set, leaving MOVE halts the walk, and a wait already pending is replaced so
// that two turns cannot follow one block.
void EnemyAI::Flip() {
    if (state == State::DEAD) return;
    if (idleTimeWhenCollide > 0) {
        SetIdle();
        StopRoutine(idleRoutine);
        idleRoutine = StartRoutine(WaitInIdle());
        return;
    }
    // With a minimum of 0.25 s, a turn at 10.0 and a block at 10.1 are too close: the idle time
    // becomes 1 and no turn is made now. If the way is still blocked on the next step, the branch
    // above takes over.
    if (engine::Time::Now() - timeLastReverse < minTimeBeforeReverse) {
        // Bouncing between two walls: from now on this enemy idles before every turn.
        idleTimeWhenCollide = 1;
        return;
    }
    FlipFace();
    SetVelocity();
}

engine::Routine EnemyAI::WaitInIdle() {
    co_await engine::WaitSeconds(idleTimeWhenCollide);
    // The wait is over, so its id is cleared before anything could try to stop it.
    idleRoutine = 0;
    if (state == State::DEAD) co_return;
    FlipFace();
    SetVelocity();
    SetMove();
}

void EnemyAI::OnPlayerTriggerEnter(engine::Collider2D& other) {
    if (contact) contact->OnPlayerTriggerEnter(other);
}

void EnemyAI::OnPlayerTriggerStay(engine::Collider2D& other) {
    if (contact) contact->OnPlayerTriggerStay(other);
}

void EnemyAI::OnProjectileTrigger(engine::Collider2D& other) {
    if (contact) contact->OnProjectileTrigger(other);
}

void EnemyAI::TakeHit(DamageKind kind, float hitDamage) {
    if (m_health && CanBeHurtBy(kind)) m_health->TakeDamage(hitDamage);
}

// The hit comes first so the DEAD test below can see a death caused by this bump; an enemy already
// dead drops too.
void EnemyAI::GetHitFromBrickBelow(float hitDamage, float forceUp) {
    TakeHit(DamageKind::Brick, hitDamage);
    engine::Rigidbody2D* body = mover() ? mover()->Body() : nullptr;
    // Adds the hop to the current velocity, keeping any motion it already had.
    if (bricksJump && body) body->SetVelocity(body->Velocity() + Vec2{0, forceUp});
    if (state == State::DEAD && falls && mover()) {
        // Falls through the floor and out of the level; no fade.
        if (engine::BoxCollider2D* box = mover()->BoxCollider()) box->SetEnabled(false);
        // WaitBeforeFade reads the fader after its delay, so clearing it here leads straight to
        // removal at that point.
        fader = nullptr;
    }
}

void EnemyAI::OnDamageReceived() {
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->enemyHurt);
    ShowHealthBar();
}

void EnemyAI::ShowHealthBar() {
    engine::Object* bar = healthBar.Get();
    if (!bar) return;
    if (!bar->activeSelf()) bar->SetActive(true);
    if (EnemyHealthBar* b = bar->GetComponent<EnemyHealthBar>(); b && m_health) b->Change(*m_health);
}

// The guard and the early switch to DEAD make a second call do nothing, so the kill is reported
// and the fade started once. Overrides should call this version to keep that.
void EnemyAI::OnDeath() {
    if (state == State::DEAD) return;
    if (m_health) m_health->canReceiveDamage = false;
    state = State::DEAD;
    SetAnimState(2);
    // A pending turn must not bring the enemy back to its feet.
    StopIdleWait();
    if (trigger) trigger->SetEnabled(false);
    if (activator) activator->SetEnabled(false);
    StartRoutine(WaitBeforeFade());
    if (death) death->Report(expaPoints);
}

// Both ways end in OnFadeOutComplete: through the fader's callback bound in Awake, or directly
// when there is no fader.
engine::Routine EnemyAI::WaitBeforeFade() {
    co_await engine::WaitSeconds(timeDelayBeforeFade);
    if (engine::Object* bar = healthBar.Get()) bar->SetActive(false);
    if (fader) fader->Launch();
    else OnFadeOutComplete();
}

void EnemyAI::OnFadeOutComplete() { world().Destroy(&object()); }

} // namespace game
