#include "game/enemies/ScorpionAI.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/enemies/AttackEffector.hpp"
#include "game/sound/BossSounds.hpp"

namespace game {

SB_COMPONENT(ScorpionAI) {
    t.Base<BossEnemyAI>();
    t.Field("attackEffector", &ScorpionAI::attackEffector);
}

void ScorpionAI::ResetFight() {
    BossEnemyAI::ResetFight();
    if (AttackEffector* zone = attackEffector.Get()) {
        zone->enter = [this] { HeroEnterInTheAttackZone(); };
        zone->exit = [this] { HeroExitInTheAttackZone(); };
        attackState = zone->HeroInside();
    }
    time = betweenAttacks * 0.5;
}

void ScorpionAI::HeroEnterInTheAttackZone() {
    attackState = true;
    // The clock runs while the hero is away; coming in still leaves half a cooldown before the wind-up,
    // so a scorpion that patrolled for a while does not shoot the moment it sees the hero.
    time = std::min(time, static_cast<double>(betweenAttacks) * 0.5);
}

void ScorpionAI::HeroExitInTheAttackZone() {
    attackState = false;
    // The chase ends; an attack or a flinch in progress plays to its end and restarts the walk itself.
    if (state != State::DEAD && !attacking && !hitted) SetMove();
}

void ScorpionAI::Update() {
    if (IsAlive()) {
        time += engine::Time::Delta();
        if (attackState) {
            if (time >= betweenAttacks) {
                DistanceAttack();
            } else {
                StayClose();
                FollowHero();
            }
        }
    }
    StopWhenHeroDead();
}

void ScorpionAI::OnAttack() {
    if (BossSounds* s = BossBank()) s->PlayAttackCry();
    CoLaunchProjectile();
}

void ScorpionAI::OnDeath() {
    if (state == State::DEAD) return;
    BossEnemyAI::OnDeath();
    if (AttackEffector* zone = attackEffector.Get()) {
        zone->SetEnabled(false);
        if (engine::Collider2D* c = zone->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    }
}

} // namespace game
