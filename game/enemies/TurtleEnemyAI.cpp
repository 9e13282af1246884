#include "game/enemies/TurtleEnemyAI.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyDeath.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/hero/Health.hpp"
#include "game/mechanisms/ActivatorTrigger.hpp"
#include "game/sound/SoundPlayer.hpp"

namespace game {

SB_COMPONENT(TurtleEnemyAI) {
    t.Base<EnemyAI>();
    t.Field("timeInArmor", &TurtleEnemyAI::timeInArmor);
    t.Field("wakeupDuration", &TurtleEnemyAI::wakeupDuration);
    t.Field("doomJump", &TurtleEnemyAI::doomJump);
    t.Field("shellCloseSound", &TurtleEnemyAI::shellCloseSound);
    t.Field("shellOpenSound", &TurtleEnemyAI::shellOpenSound);
}

int TurtleEnemyAI::AnimState() const {
    const engine::Animator* a = animator.Get();
    return a ? a->GetInteger(animStateName) : 0;
}

void TurtleEnemyAI::OnDamageReceived() {
    if (state == State::DEAD) return;
    // A pending turn or an earlier wait in the shell is dropped: the wait starts again.
    StopAllRoutines();
    StopIdleWait();
    // Only the first hit records what to go back to: a hit in the shell would record the shell.
    if (!isWakingUp && state != State::ATONIC) prevAnimState = AnimState();
    isWakingUp = false;
    state = State::ATONIC;
    SetAnimState(2);
    if (enabled()) SoundPlayer::PlaySound(shellCloseSound);
    StartRoutine(WaitInArmor());
}

engine::Routine TurtleEnemyAI::WaitInArmor() {
    co_await engine::WaitSeconds(timeInArmor);
    if (m_health) m_health->Heal(1);
    SetAnimState(3);
    isWakingUp = true;
    if (enabled()) SoundPlayer::PlaySound(shellOpenSound);
    StartRoutine(WaitWakeUp());
}

engine::Routine TurtleEnemyAI::WaitWakeUp() {
    co_await engine::WaitSeconds(wakeupDuration);
    isWakingUp = false;
    SetAnimState(prevAnimState);
    // It walks on at its old velocity, even if it stood before the hit.
    state = State::MOVE;
}

void TurtleEnemyAI::OnDeath() {
    if (state == State::DEAD) return;
    StopAllRoutines();
    StopIdleWait();
    if (m_health) m_health->canReceiveDamage = false;
    state = State::DEAD;
    isWakingUp = false;
    if (engine::Collider2D* t = Trigger()) t->SetEnabled(false);
    if (activator) activator->SetEnabled(false);
    EnemyRaycastMover* m = mover();
    // The death leap, then through the floor.
    if (engine::BoxCollider2D* box = m ? m->BoxCollider() : nullptr) box->SetEnabled(false);
    if (engine::Rigidbody2D* body = m ? m->Body() : nullptr) {
        body->SetVelocity(body->Velocity() + engine::Vec2{0, doomJump});
    }
    // A brick that killed it adds no second hop.
    bricksJump = false;
    if (AnimState() != 2) SetAnimState(2);
    StartRoutine(WaitBeforeFade());
    if (death) death->Report(expaPoints);
}

} // namespace game
