#include "game/enemies/TrollAI.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/enemies/AttackEffector.hpp"
#include "game/sound/BossSounds.hpp"

namespace game {

SB_COMPONENT(TrollAI) {
    t.Base<BossEnemyAI>();
    t.Field("weaponCollider", &TrollAI::weaponCollider);
}

void TrollAI::ResetFight() {
    BossEnemyAI::ResetFight();
    // The melee zone is the first zone below the troll.
    if (AttackEffector* zone = GetComponentInChildren<AttackEffector>(true))
        zone->attack = [this] { OnMeleeAttackDistance(); };
}

void TrollAI::Update() {
    StayClose();
    FollowHero();
    StopWhenHeroDead();
}

void TrollAI::OnAttack() {
    // The war cry is the warning: the blow lands when the raised club comes down.
    if (BossSounds* s = BossBank()) s->PlayAttackCry();
}

void TrollAI::OnDeath() {
    if (state == State::DEAD) return;
    BossEnemyAI::OnDeath();
    if (engine::BoxCollider2D* weapon = weaponCollider.Get()) weapon->SetEnabled(false);
}

} // namespace game
