#pragma once
// Hit points of the hero and of every enemy. Damage is clamped into 0..hitPoints and ignored while
// canReceiveDamage is false; the owner sets the two handlers at creation.
#include <functional>

#include "engine/core/Component.hpp"

namespace game {

class Health : public engine::Component {
public:
    // --- authored
    /// Maximum hit points (the hero's comes from the profile at level start).
    float hitPoints = 3;
    /// Damage taken so far, 0..hitPoints.
    float damageTaken = 0;
    bool canReceiveDamage = true;

    /// Called after damage that leaves the owner alive.
    std::function<void()> OnDamageReceived;
    /// Called after damage that leaves no hit points (again for damage taken while already dead,
    /// unless the owner has switched damage off).
    std::function<void()> OnDeath;

    /// Adds `damage` (clamped) and calls one of the handlers; nothing while damage is off.
    void TakeDamage(float damage);
    /// Removes `value` of the damage taken (clamped); no handler runs.
    void Heal(float value);
    /// Takes damage equal to hitPoints.
    void Die() { TakeDamage(hitPoints); }
    void Set(float hp, float damage) {
        hitPoints = hp;
        damageTaken = damage;
    }

    float MaxHitPoints() const { return hitPoints; }
    float HitPoints() const { return hitPoints - damageTaken; }
    bool IsAlive() const { return HitPoints() > 0; }
    bool IsDead() const { return HitPoints() <= 0; }
    bool isCompletelyHealthy() const { return HitPoints() == hitPoints; }
};

} // namespace game
