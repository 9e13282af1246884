/*
 * Reverses an arrow when its relay reports an axe that accepts the hit. Start hooks OnProjectile
 * to the relay; OnProjectile then flips velocity and scale, turns the arrowhead into a projectile
 * and disables the relay. The turned flag makes later reports do nothing.
 */
#include "game/mechanisms/ElvenArrow.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Layers.hpp"
#include "game/core/Tags.hpp"
#include "game/enemies/EnemyTrigger.hpp"
#include "game/items/Axe.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/mechanisms/ObstaclesCollide.hpp"

namespace game {

SB_COMPONENT(ElvenArrow) {
    t.Field("enemyTrigger", &ElvenArrow::enemyTrigger);
    t.Field("arrowhead", &ElvenArrow::arrowhead);
}

void ElvenArrow::Start() {
    if (EnemyTrigger* relay = enemyTrigger.Get())
        relay->onTriggerProjectileEnter = [this](engine::Collider2D& c) { OnProjectile(c); };
}

void ElvenArrow::OnProjectile(engine::Collider2D& other) {
    // Checked before OnEnemyHit is called, so an arrow already turned does not make another axe
    // rebound.
    if (turned) return;
    Axe* axe = other.object().GetComponent<Axe>();
    // Only an axe still in flight turns it (it rebounds); one that has struck passes through.
    if (!axe || !axe->OnEnemyHit()) return;
    turned = true;
    Arrow* arrow = GetComponent<Arrow>();
    if (engine::Rigidbody2D* b = arrow ? arrow->body2d.Get() : nullptr) b->SetVelocity(b->Velocity() * -1.0f);
    const engine::Vec2 s = object().LocalScale();
    // Negating x, rather than setting a fixed sign, mirrors the arrow correctly whichever way it
    // was facing.
    object().SetLocalScale({-s.x, s.y});
    if (engine::Object* head = arrowhead.Get()) {
        head->SetTag(std::string(Tags::Projectile));
        head->SetLayer(engine::Project::LayerIndex(Layers::Projectile));
        // The arrowhead keeps its collider as a projectile; only the component that does the
        // hurting is switched off.
        if (ObstaclesCollide* harm = head->GetComponent<ObstaclesCollide>()) harm->SetEnabled(false);
    }
    if (EnemyTrigger* relay = enemyTrigger.Get()) relay->SetEnabled(false);
}

} // namespace game
