#include "game/enemies/MayaAI.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/sound/BossSounds.hpp"

namespace game {

namespace {
// Animator values beyond the boss's own (0 idle, 1 moving, 2 dead, 3 hit, 4 attacking).
constexpr int kAnimCooldown = 5;
// The staff's swing after the orb has left, when a launch comes late in the cast.
constexpr float kFollowThrough = 0.2f;
} // namespace

SB_COMPONENT(MayaAI) {
    t.Base<BossEnemyAI>();
    t.Field("cooldownDuration", &MayaAI::cooldownDuration);
    t.Field("attackDuration", &MayaAI::attackDuration);
    t.Field("minWalkTime", &MayaAI::minWalkTime);
    t.Field("maxWalkTime", &MayaAI::maxWalkTime);
    t.Field("maxPauseTime", &MayaAI::maxPauseTime);
    t.Field("minFlipWait", &MayaAI::minFlipWait);
    t.Field("maxFlipWait", &MayaAI::maxFlipWait);
    t.Field("aimHeight", &MayaAI::aimHeight);
}

float MayaAI::AttackLength() const { return std::max(attackDuration, launchTime + kFollowThrough); }

void MayaAI::ResetFight() {
    BossEnemyAI::ResetFight();
    if (aimHeight >= 0) aimOffset.y = aimHeight;
    // At the level's start the first phase is the walk; after a reborn, the one that was due.
    ApplyState();
}

void MayaAI::Update() {
    if (state != State::DEAD) {
        if (PhaseDue(clock)) ApplyState();
        if (mayaState != WALK && state != State::DEAD) {
            if (state != State::IDLE) SetIdle();
            if (mayaState == PAUSE) FaceOnHero();
        }
    }
    StopWhenHeroDead();
}

void MayaAI::ApplyState() {
    mayaState = clock.next;
    switch (mayaState) {
    case WALK:
        canReceiveDamage = false;
        SetVelocity();
        SetMove();
        StartWanderTurn(&mayaState, WALK, minFlipWait, maxFlipWait);
        clock.Set(engine::Random::Range(minWalkTime, maxWalkTime), PAUSE);
        break;
    case PAUSE:
        // A turn the walk had pending at a wall must not set it walking again.
        StopIdleWait();
        SetIdle();
        clock.Set(engine::Random::Range(0.0f, maxPauseTime), ATTACK);
        break;
    case ATTACK:
        StopIdleWait();
        FaceOnHero();
        state = State::IDLE;
        attackState = true;
        SetAnimState(4);
        if (BossSounds* s = BossBank()) s->PlayAttackCry();
        CoLaunchProjectile();
        clock.Set(AttackLength(), COOLDOWN);
        break;
    case COOLDOWN:
        canReceiveDamage = true;
        attackState = false;
        SetAnimState(kAnimCooldown);
        // The bar comes up with the opening, so the player sees it can be hurt now.
        ShowHealthBar();
        clock.Set(cooldownDuration, WALK);
        break;
    default:
        break;
    }
}

bool MayaAI::CanBeHurtBy(DamageKind kind) const {
    return canReceiveDamage && state != State::DEAD && BossEnemyAI::CanBeHurtBy(kind);
}

void MayaAI::OnEndHitted() {
    if (mayaState == COOLDOWN) SetAnimState(kAnimCooldown);
}

void MayaAI::OnDeath() {
    if (state == State::DEAD) return;
    clock.running = false;
    canReceiveDamage = false;
    DropWanderTurn();
    BossEnemyAI::OnDeath();
}

void MayaAI::OnHeroReborn() {
    if (state == State::DEAD) return;
    DropWanderTurn();
    StopIdleWait();
    // The base clears the fight and runs ResetFight, which enters the pending phase.
    BossEnemyAI::OnHeroReborn();
}

} // namespace game
