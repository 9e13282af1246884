#pragma once
// The elven boss's arrow: an Arrow that a flying axe can send back. Struck by an axe in flight (the
// axe rebounds), it flies back the way it came, mirrored, and its arrowhead becomes a hero's
// projectile: it no longer hurts the hero and the boss now takes it for one. It turns only once.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Collider2D;
class Object;
} // namespace engine

namespace game {

class Arrow;
class EnemyTrigger;

class ElvenArrow : public engine::Component {
public:
    // --- authored
    engine::Handle<EnemyTrigger> enemyTrigger; ///< the relay an axe meets
    engine::Handle<engine::Object> arrowhead;  ///< carries the hurting trigger

    /// Sent back by an axe.
    bool Turned() const { return turned; }

    void Start() override;

private:
    void OnProjectile(engine::Collider2D& other);

    bool turned = false;
};

} // namespace game
