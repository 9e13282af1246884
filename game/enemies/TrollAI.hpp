#pragma once
// The forest's boss, a melee fighter: it walks up to the hero and strikes whenever the hero stands
// in its melee zone (the first AttackEffector below it) and the cooldown allows. The attack
// animation raises the club (the warning), then swings the weapon's collider down, which deals the
// blow, with a camera shake.
#include "engine/core/Handle.hpp"
#include "game/enemies/BossEnemyAI.hpp"

namespace engine {
class BoxCollider2D;
}

namespace game {

class TrollAI : public BossEnemyAI {
public:
    // --- authored
    engine::Handle<engine::BoxCollider2D> weaponCollider; ///< the club; its animation moves it

    void Update() override;

protected:
    void ResetFight() override;
    void OnAttack() override;
    void OnDeath() override;
};

} // namespace game
