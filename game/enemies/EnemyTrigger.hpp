#pragma once
// The relay on an enemy's trigger child: turns the trigger collider's contacts into calls of four
// handlers, filtered by the tag of the other collider's object. An unassigned handler does nothing.
#include <functional>

#include "engine/core/Component.hpp"

namespace game {

class EnemyTrigger : public engine::Component {
public:
    using Handler = std::function<void(engine::Collider2D&)>;
    Handler onTriggerProjectileEnter; ///< a "Projectile" entered
    Handler onTriggerPlayerEnter;     ///< the "Player" entered (or touched the collider solidly)
    Handler onTriggerPlayerStay;      ///< the "Player" stays (every physics step)
    Handler onTriggerPlayerExit;      ///< the "Player" left

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

} // namespace game
