/*
 * Decides what a touch between an enemy's trigger and the hero or a weapon does. Bind comes first:
 * it stores the health and the owner's figures and points the relay's handlers here. A touch then
 * ends in damage to the hero through GameMaster, or in a hit on the enemy that goes to takeHit
 * when the owner set it and otherwise straight to the health.
 */
#include "game/enemies/EnemyContact.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/enemies/DamageSource.hpp"
#include "game/enemies/EnemyTrigger.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(EnemyContact) {}

void EnemyContact::Bind(EnemyTrigger* relay, Health* health, Rules rules) {
    health_ = health;
    rules_ = rules;
    // Without a relay the health and rules are still stored, but no handler is bound and the
    // trigger pointer is left as it was.
    if (!relay) return;
    relay->onTriggerProjectileEnter = [this](engine::Collider2D& c) { OnProjectileTrigger(c); };
    relay->onTriggerPlayerEnter = [this](engine::Collider2D& c) { OnPlayerTriggerEnter(c); };
    relay->onTriggerPlayerStay = [this](engine::Collider2D& c) { OnPlayerTriggerStay(c); };
    relay->onTriggerPlayerExit = [this](engine::Collider2D& c) { OnPlayerTriggerExit(c); };
    trigger_ = relay->GetComponent<engine::Collider2D>();
}

// A missing health counts as dead, so such an enemy neither hurts the hero nor takes hits.
bool EnemyContact::Dead() const { return !health_ || health_->IsDead(); }

void EnemyContact::OnPlayerTriggerEnter(engine::Collider2D&) {
    if (Dead()) return;
    GameMaster* gm = GameMaster::Instance;
    if (!gm) return;
    PlayerController* hero = gm->PlayerHero();
    // Tested before the hero is hurt: a stomp returns early, so landing on the enemy costs the
    // hero nothing here and does not set playerIsStayingHere.
    if (Crushable() && hero && trigger_ && hero->IsCrushingEnemy(*trigger_)) {
        Hit(DamageKind::Stomp, gm->damageFromCrush);
        return;
    }
    if (harmless && harmless()) return;
    gm->HitPlayer(Damage());
    playerIsStayingHere = true;
}

void EnemyContact::OnPlayerTriggerStay(engine::Collider2D&) {
    if (Dead() || (harmless && harmless())) return;
    playerIsStayingHere = true;
    if (GameMaster* gm = GameMaster::Instance) gm->HitPlayer(Damage());
}

// Has no Dead check, so the flag can still be cleared after the enemy has died.
void EnemyContact::OnPlayerTriggerExit(engine::Collider2D&) { playerIsStayingHere = false; }

void EnemyContact::OnProjectileTrigger(engine::Collider2D& other) {
    // Weapons pass through enemies that are not switched on or already dead.
    if (!health_ || !health_->canReceiveDamage || Dead()) return;
    if (hittable && !hittable()) return;
    // Whatever hurts carries a DamageSource (an axe, an arrow, the shield): the enemy takes what it deals.
    DamageSource* source = other.object().GetComponent<DamageSource>();
    if (!source) return;
    // The source is asked only after every refusal above, so a weapon that passes through is never
    // told to strike. A result of zero or less is no hit.
    if (float dealt = source->Strike(); dealt > 0) Hit(source->kind, dealt);
}

void EnemyContact::Hit(DamageKind kind, float damage) {
    if (takeHit) takeHit(kind, damage);
    else if (health_) health_->TakeDamage(damage);
}

} // namespace game
