#include "game/enemies/BearAI.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/enemies/AttackEffector.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/sound/BossSounds.hpp"

namespace game {

namespace {
// Animator values beyond the boss's own (0 idle, 1 moving, 2 dead, 3 hit, 4 attacking).
constexpr int kAnimStunned = 5, kAnimRoar = 6, kAnimSlide = 7;
} // namespace

SB_COMPONENT(BearAI) {
    t.Base<BossEnemyAI>();
    t.Field("weaponColliders", &BearAI::weaponColliders);
    t.Field("runAttackEffector", &BearAI::runAttackEffector);
    t.Field("brakeDuration", &BearAI::brakeDuration);
    t.Field("restDuration", &BearAI::restDuration);
    t.Field("stackDuration", &BearAI::stackDuration);
    t.Field("roarDuration", &BearAI::roarDuration);
}

void BearAI::ResetFight() {
    BossEnemyAI::ResetFight();
    // The striking zone is the first zone below the bear; the run zone is named.
    if (AttackEffector* zone = GetComponentInChildren<AttackEffector>(true))
        zone->attack = [this] { OnMeleeAttackBear(); };
    AttackEffector* run = runAttackEffector.Get();
    if (run) {
        run->enter = [this] { EnterRunAttackEffector(); };
        run->exit = [this] { ExitRunAttackEffector(); };
    }
    runAttack = run && run->HeroInside();
    runState = READY;
    canReceiveDamage = false;
    timeElapsed = 0;
    roaring = false;
    SetIdle();
}

void BearAI::Update() {
    if (runAttack) RunAttack();
    else if (runState != SLIDING_OR_STUNNED) FaceOnHero();
    StopWhenHeroDead();
}

void BearAI::RunAttack() {
    if (state == State::DEAD) return;
    if (runState == READY) {
        if (roaring || attacking) return;
        FaceOnHero();
        roaring = true;
        StopRoutine(roarRoutine);
        roarRoutine = StartRoutine(Roar());
    } else if (runState == CHARGING) {
        PlayerController* h = Hero();
        const float hx = h ? h->object().Position().x : posX();
        if ((velocity.x < 0 && hx > posX()) || (velocity.x > 0 && hx < posX())) Brake();
        else if (isCrashed()) GetStack();
    }
}

engine::Routine BearAI::Roar() {
    // Rears up and roars where it stands: the charge comes only after.
    SetAnimState(kAnimRoar);
    if (BossSounds* s = BossBank()) s->PlayAttackCry();
    co_await engine::WaitSeconds(roarDuration);
    roarRoutine = 0;
    roaring = false;
    if (state == State::DEAD || runState != READY) co_return;
    if (!runAttack || !HeroAlive()) {
        SetIdle();
        co_return;
    }
    FaceOnHero();
    SetMove();
    SetVelocity();
    runState = CHARGING;
}

bool BearAI::isCrashed() const {
    const EnemyRaycastMover* m = controller.Get();
    if (!m) return false;
    return (m->faceDir > 0 && m->isRight()) || (m->faceDir < 0 && m->isLeft());
}

void BearAI::Brake() {
    if (runState != CHARGING || state == State::DEAD) return;
    StopRoutine(brakeRoutine);
    brakeRoutine = StartRoutine(CoBrake(true));
}

engine::Routine BearAI::CoBrake(bool stepOne) {
    if (stepOne) {
        runState = SLIDING_OR_STUNNED;
        timeElapsed = 0;
        // Still running at full speed, the paws skidding.
        SetAnimState(kAnimSlide);
        while (timeElapsed < brakeDuration) {
            if (state == State::DEAD) co_return;
            if (isCrashed()) {
                brakeRoutine = 0;
                GetStack(); // stops this routine too
                co_return;
            }
            timeElapsed += engine::Time::FixedDelta();
            co_await engine::NextFixedStep();
        }
    }
    if (state == State::DEAD) co_return;
    SetIdle();
    runState = RESTING;
    timeElapsed = 0;
    while (timeElapsed < restDuration) {
        if (state == State::DEAD) co_return;
        FaceOnHero();
        timeElapsed += engine::Time::FixedDelta();
        co_await engine::NextFixedStep();
    }
    brakeRoutine = 0;
    if (state != State::DEAD) runState = READY;
}

void BearAI::StopBearRoutines() {
    // Everything this bear runs: a slide or a rest, a stun, a roar, a pending turn, an attack, a flinch.
    StopAllRoutines();
    brakeRoutine = stackRoutine = roarRoutine = 0;
    roaring = false;
    StopIdleWait();
    StopFightRoutines();
}

void BearAI::GetStack() {
    if (state == State::DEAD) return;
    Shake(0);
    StopBearRoutines();
    runState = SLIDING_OR_STUNNED;
    state = State::ATONIC;
    canReceiveDamage = true;
    SetAnimState(kAnimStunned);
    // The bar comes up with the opening, so the player sees the bear can be hurt now.
    ShowHealthBar();
    stackRoutine = StartRoutine(WaitStack());
    if (BossSounds* s = BossBank()) s->PlayAttackHit();
}

engine::Routine BearAI::WaitStack() {
    co_await engine::WaitSeconds(stackDuration);
    stackRoutine = 0;
    if (!IsAlive() || state == State::DEAD) co_return;
    canReceiveDamage = false;
    StopRoutine(brakeRoutine);
    brakeRoutine = StartRoutine(CoBrake(false));
}

void BearAI::OnMeleeAttackBear() {
    if (state == State::DEAD) return;
    if (runAttack) {
        if (runState == RESTING) OnMeleeAttackDistance();
        else if (runState == CHARGING) Brake();
    } else if (runState != SLIDING_OR_STUNNED) {
        OnMeleeAttackDistance();
    }
}

void BearAI::EnterRunAttackEffector() { runAttack = true; }

void BearAI::ExitRunAttackEffector() {
    runAttack = false;
    if (runState == CHARGING) Brake();
}

bool BearAI::CanBeHurtBy(DamageKind kind) const {
    return canReceiveDamage && state != State::DEAD && BossEnemyAI::CanBeHurtBy(kind);
}

void BearAI::OnDamageReceived() {
    // Only a stunned bear is hurt at all (CanBeHurtBy): the boss's bar and flinch. A flinching bear
    // is still dazed on the ground: touching it does not hurt the hero, as in the stun.
    BossEnemyAI::OnDamageReceived();
    if (runState == SLIDING_OR_STUNNED && state != State::DEAD) state = State::ATONIC;
}

void BearAI::OnEndHitted() {
    if (runState != SLIDING_OR_STUNNED) return;
    state = State::ATONIC;
    SetAnimState(kAnimStunned);
}

void BearAI::OnAttack() {
    if (BossSounds* s = BossBank()) s->PlayAttackCry();
}

void BearAI::OnEndAttack() { SetIdle(); }

void BearAI::OnDeath() {
    if (state == State::DEAD) return;
    StopBearRoutines();
    canReceiveDamage = false;
    BossEnemyAI::OnDeath();
    for (auto& weapon : weaponColliders)
        if (engine::BoxCollider2D* c = weapon.Get()) c->SetEnabled(false);
}

void BearAI::OnHeroReborn() {
    if (state == State::DEAD) return;
    StopBearRoutines();
    // The base clears the fight and runs ResetFight, which stands the bear ready and not vulnerable.
    BossEnemyAI::OnHeroReborn();
}

} // namespace game
