#pragma once
// The contact rules every enemy shares, bound to the relay on its trigger child: a hero touching the
// enemy is hurt (on entering and every physics step it stays), a hero landing on it from above
// stomps it instead (when it can be crushed), and anything carrying a DamageSource that enters the
// trigger hurts it by what the source deals. Nothing happens once the enemy's health is spent.
// The owner (the walker, a contact enemy, a boss) adds it at creation, gives it its authored damage
// and crush rule, and says when touching is harmless and when weapons pass through.
#include <functional>

#include "engine/core/Component.hpp"
#include "game/enemies/DamageSource.hpp"

namespace game {

class EnemyTrigger;
class Health;

class EnemyContact : public engine::Component {
public:
    /// The owner's authored figures, read at each contact (so a change at run time counts).
    struct Rules {
        const float* damage = nullptr;      ///< taken from the hero per contact
        const bool* canBeCrushed = nullptr; ///< a hero landing on it hurts it instead
    };

    /// Touching does not hurt the hero now (an armoured walker in its shell); stomps still count.
    std::function<bool()> harmless;
    /// Weapons count now; while false they pass through (the enemy is switched off).
    std::function<bool()> hittable;
    /// Where a stomp or a weapon's damage goes (the owner may refuse some kinds); default: the health.
    std::function<void(DamageKind, float)> takeHit;

    /// The hero is touching the trigger now.
    bool playerIsStayingHere = false;

    /// Takes over the relay's four handlers and reads hits onto `health`.
    void Bind(EnemyTrigger* relay, Health* health, Rules rules);
    engine::Collider2D* Trigger() const { return trigger_; }
    Health* health() const { return health_; }

    void OnProjectileTrigger(engine::Collider2D& other);
    void OnPlayerTriggerEnter(engine::Collider2D& other);
    void OnPlayerTriggerStay(engine::Collider2D& other);
    void OnPlayerTriggerExit(engine::Collider2D& other);

private:
    bool Dead() const;
    void Hit(DamageKind kind, float damage);
    float Damage() const { return rules_.damage ? *rules_.damage : 1.0f; }
    bool Crushable() const { return !rules_.canBeCrushed || *rules_.canBeCrushed; }

    Health* health_ = nullptr;
    engine::Collider2D* trigger_ = nullptr;
    Rules rules_;
};

} // namespace game
