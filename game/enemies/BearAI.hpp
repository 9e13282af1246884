#pragma once
// Winterland's boss, a charger. When the hero is inside its run zone it rears up and roars (the
// warning), then charges at full speed. It cannot stop at once: a stop order (the hero got behind
// it, left the run zone or came within striking range) becomes a slide of brakeDuration seconds.
// Running into a wall, charging or sliding, stuns it for stackDuration seconds with a camera shake
// and a crash: only then can it be hurt, and every other hit is refused before it lands. After a
// slide or a stun it rests facing the hero; a hero in its striking zone (the first AttackEffector
// below it) then gets a cooldown-guarded blow, the paw raised before it comes down.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "game/enemies/BossEnemyAI.hpp"

namespace engine {
class BoxCollider2D;
}

namespace game {

class AttackEffector;

class BearAI : public BossEnemyAI {
public:
    enum RunState { READY = 0, CHARGING = 1, SLIDING_OR_STUNNED = 2, RESTING = 3 };

    // --- authored
    std::vector<engine::Handle<engine::BoxCollider2D>> weaponColliders; ///< the striking parts
    engine::Handle<AttackEffector> runAttackEffector; ///< the run zone
    float brakeDuration = 2; ///< seconds of the slide after a stop order
    float restDuration = 4;  ///< seconds of the rest after a slide or a stun
    float stackDuration = 3; ///< seconds of the stun after a crash
    float roarDuration = 0.6f; ///< seconds of the roar that announces a charge

    // --- runtime
    bool canReceiveDamage = false; ///< vulnerable: only while stunned
    bool runAttack = false;        ///< the hero is inside the run zone
    int runState = READY;
    float timeElapsed = 0;         ///< time within the slide or the rest
    bool roaring = false;          ///< the roar before a charge is playing

    void Update() override;
    void RunAttack();
    /// A stop order: a charge turns into a slide.
    void Brake();
    /// The front flag on the facing side from the last move: a wall, or the floor's end.
    bool isCrashed() const;
    /// The crash: stunned and open to hits.
    void GetStack();
    void OnMeleeAttackBear();
    void EnterRunAttackEffector();
    void ExitRunAttackEffector();

    /// A living bear forgets the charge, the slide, the rest and the stun, and stands ready again.
    void OnHeroReborn() override;

protected:
    void ResetFight() override;
    void OnDamageReceived() override;
    void OnEndHitted() override;
    void OnEndAttack() override;
    void OnAttack() override;
    void OnDeath() override;
    /// Every hit is refused before it lands unless the bear is stunned, the last one included.
    bool CanBeHurtBy(DamageKind kind) const override;

private:
    engine::Routine CoBrake(bool stepOne);
    engine::Routine WaitStack();
    engine::Routine Roar();
    void StopBearRoutines();

    engine::RoutineId brakeRoutine = 0, stackRoutine = 0, roarRoutine = 0;
};

} // namespace game
