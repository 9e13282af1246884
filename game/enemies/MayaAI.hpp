#pragma once
// The ruins' boss, a stone guardian on a fixed cycle of phases, each on its own countdown: it walks
// (with at most one surprise turn), stops and turns to face the hero, raises its staff and casts one
// fire orb at the hero (the raised staff is the warning: the orb leaves launchTime seconds later),
// then kneels spent in its cooldown. Only then can it be hurt; every other hit is refused before it
// lands, the last one too. The cycle freezes while the hero is dead and goes on after the reborn with
// the phase that was due next.
#include "engine/core/Routine.hpp"
#include "game/enemies/BossEnemyAI.hpp"

namespace game {

class MayaAI : public BossEnemyAI {
public:
    enum Phase { WALK = 0, PAUSE = 1, ATTACK = 2, COOLDOWN = 3 };

    // --- authored
    float cooldownDuration = 3;   ///< seconds of the cooldown, the only vulnerable phase
    float attackDuration = 0.9f;  ///< seconds of the cast (stretched to hold the launch, see AttackLength)
    float minWalkTime = 2, maxWalkTime = 5; ///< the walk's random length, seconds
    float maxPauseTime = 2;       ///< the pause's random length is in [0, this], seconds
    float minFlipWait = 1.5f, maxFlipWait = 4; ///< the surprise turn's random wait into a walk, seconds
    /// The orb is aimed this high above the hero's feet (a low orb is jumped); negative: at its middle.
    float aimHeight = -1;

    // --- runtime
    bool canReceiveDamage = false; ///< vulnerable: in the cooldown only
    int mayaState = WALK;          ///< the current phase
    PhaseClock clock{false, WALK}; ///< the countdown to the next phase

    /// The cast lasts attackDuration, or longer when the launch would come after that: the orb
    /// always leaves inside the cast, with a short follow-through after it.
    float AttackLength() const;

    void Update() override;
    /// Makes the clock's pending phase the current one and enters it.
    void ApplyState();

    /// The pending turn is dropped; the phase that was due next begins at once.
    void OnHeroReborn() override;

protected:
    void ResetFight() override;
    void OnEndHitted() override;
    void OnDeath() override;
    /// Every hit is refused before it lands unless the guardian is in its cooldown.
    bool CanBeHurtBy(DamageKind kind) const override;

private:

};

} // namespace game
