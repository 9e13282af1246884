#pragma once
// The desert's boss, a distance attacker: it patrols until the hero enters its attack zone, then
// follows the hero and stings a projectile at it on its clock (the first one half the cooldown
// after the hero comes in, then one every betweenAttacks seconds). The shot leaves launchTime
// seconds into the attack, and only if the hero is still in the zone. Leaving the zone ends the
// chase but never cuts an attack or a flinch short.
#include "engine/core/Handle.hpp"
#include "game/enemies/BossEnemyAI.hpp"

namespace game {

class AttackEffector;

class ScorpionAI : public BossEnemyAI {
public:
    // --- authored
    engine::Handle<AttackEffector> attackEffector; ///< the attack zone

    void Update() override;

protected:
    void ResetFight() override;
    void OnAttack() override;
    void OnDeath() override;

private:
    void HeroEnterInTheAttackZone();
    void HeroExitInTheAttackZone();
};

} // namespace game
