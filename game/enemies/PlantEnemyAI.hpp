#pragma once
// The biting plant: hides below its start point, rises to it with a bite (animator 2) and a sound,
// waits out, sinks back (animator 1) and waits hidden again. Killed, it keeps the vertical speed it
// had and falls back into its hiding place, where it is removed (or when switched off). It moves
// only while switched on; its waits run on while it is off, and it bites silently then.
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "game/enemies/EnemyCollision.hpp"
#include "game/sound/Sound.hpp"

namespace game {

class PlantEnemyAI : public EnemyCollision {
public:
    // --- authored
    float moveUpSpeed = 4;
    float moveDownSpeed = 2;
    float gravity = -15;               ///< of the dead plant, units/s²
    float timeStart = 0;
    float timeWaitInTop = 3;
    float timeWaitInHidden = 3;
    float hiddenDeltaPositionY = 2.53f; ///< depth of the hiding place below the start point
    float attackAnimDuration = 1.2f;   ///< from the start of the rise to the end of the bite
    float soundAttackTime = 0.6f;      ///< from the start of the rise to the bite sound
    Sound attackSound;                 ///< default: the sound bank's plantAttack

    // --- runtime
    engine::Vec2 velocity;

    float TopPosY() const { return topPosY; }
    float HiddenPosY() const { return hiddenPosY; }

    void Start() override;
    void Update() override;

private:
    engine::Routine StartHunt();
    void MoveUp();
    engine::Routine Idle(float time, State nextState, float nextSpeed, int nextAnimationState);
    void StartIdle(float time, State nextState, float nextSpeed, int nextAnimationState);
    engine::Routine SoundAttack();
    engine::Routine OnEndAttackAnimation();
    void MovingUp();
    void MovingDown();
    void FallingDown();
    void SetY(float y);

    float topPosY = 0;
    float hiddenPosY = 0;
};

} // namespace game
