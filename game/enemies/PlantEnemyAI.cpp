/*
 * Timed routines pick the next state and speed, and Update moves the plant for whichever state is
 * current. MoveUp opens each round by starting the wait, the sound and the animation change
 * together, so all three are timed from one moment. Start fixes the two end heights, and both
 * movers snap to them, so overshoot from a long frame does not build up over the rounds.
 */
#include "game/enemies/PlantEnemyAI.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(PlantEnemyAI) {
    t.Base<EnemyCollision>();
    t.Field("moveUpSpeed", &PlantEnemyAI::moveUpSpeed);
    t.Field("moveDownSpeed", &PlantEnemyAI::moveDownSpeed);
    t.Field("gravity", &PlantEnemyAI::gravity);
    t.Field("timeStart", &PlantEnemyAI::timeStart);
    t.Field("timeWaitInTop", &PlantEnemyAI::timeWaitInTop);
    t.Field("timeWaitInHidden", &PlantEnemyAI::timeWaitInHidden);
    t.Field("hiddenDeltaPositionY", &PlantEnemyAI::hiddenDeltaPositionY);
    t.Field("attackAnimDuration", &PlantEnemyAI::attackAnimDuration);
    t.Field("soundAttackTime", &PlantEnemyAI::soundAttackTime);
    t.Field("attackSound", &PlantEnemyAI::attackSound);
}

void PlantEnemyAI::Start() {
    topPosY = object().Position().y;
    // The authored height must be read before SetY moves the plant. Placed at y 10 with the
    // default depth, it hides at 7.47.
    hiddenPosY = topPosY - hiddenDeltaPositionY;
    SetY(hiddenPosY);
    if (timeStart > 0) StartRoutine(StartHunt());
    else MoveUp();
    Register();
    SetEnabled(false);
}

engine::Routine PlantEnemyAI::StartHunt() {
    co_await engine::WaitSeconds(timeStart);
    MoveUp();
}

void PlantEnemyAI::MoveUp() {
    // With the default times, counted from this call, the rise starts at 3 s, the sound comes at
    // 3.6 s and the animation returns to 1 at 4.2 s, while the plant waits at the top.
    StartIdle(timeWaitInHidden, State::MovingUp, moveUpSpeed, 2);
    StartRoutine(SoundAttack());
    StartRoutine(OnEndAttackAnimation());
}

void PlantEnemyAI::StartIdle(float time, State nextState, float nextSpeed, int nextAnimationState) {
    // Set at once, not in the routine, so Update stops moving the plant during the wait.
    state = State::Idle;
    StartRoutine(Idle(time, nextState, nextSpeed, nextAnimationState));
}

engine::Routine PlantEnemyAI::Idle(float time, State nextState, float nextSpeed, int nextAnimationState) {
    co_await engine::WaitSeconds(time);
    state = nextState;
    velocity.y = nextSpeed;
    SetAnimState(nextAnimationState);
}

engine::Routine PlantEnemyAI::SoundAttack() {
    // The hidden wait is included because this routine starts along with it, not with the rise.
    co_await engine::WaitSeconds(timeWaitInHidden + soundAttackTime);
    // Off screen it bites unheard.
    if (!enabled()) co_return;
    if (!attackSound.empty()) SoundPlayer::PlaySound(attackSound);
    else if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->plantAttack);
}

engine::Routine PlantEnemyAI::OnEndAttackAnimation() {
    co_await engine::WaitSeconds(timeWaitInHidden + attackAnimDuration);
    SetAnimState(1);
}

void PlantEnemyAI::Update() {
    switch (state) {
    case State::MovingDown: MovingDown(); break;
    case State::MovingUp: MovingUp(); break;
    case State::Dead: FallingDown(); break;
    case State::Idle: break;
    }
}

void PlantEnemyAI::MovingUp() {
    MoveBy(velocity * engine::Time::Delta());
    if (object().Position().y >= topPosY) {
        SetY(topPosY);
        StartIdle(timeWaitInTop, State::MovingDown, -moveDownSpeed, 1);
    }
}

void PlantEnemyAI::MovingDown() {
    MoveBy(velocity * engine::Time::Delta());
    if (object().Position().y <= hiddenPosY) {
        SetY(hiddenPosY);
        MoveUp();
    }
}

void PlantEnemyAI::FallingDown() {
    float dt = engine::Time::Delta();
    // Speed changes before the move: at 4 units/s and a 0.1 s frame, gravity of -15 leaves 2.5, a
    // step of 0.25.
    velocity.y += gravity * dt;
    MoveBy(velocity * dt);
    // Back in its hiding place, it goes.
    if (object().Position().y < hiddenPosY && !object().IsDestroying()) world().Destroy(&object());
}

void PlantEnemyAI::SetY(float y) {
    engine::Vec3 p = object().Position();
    object().SetPosition(engine::Vec3{p.x, y, p.z});
}

} // namespace game
