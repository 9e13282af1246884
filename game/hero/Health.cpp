/*
 * Keeps damage as a running total and, for each accepted hit, picks the handler by what is left.
 */
#include "game/hero/Health.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"

namespace game {

SB_COMPONENT(Health) {
    t.Field("hitPoints", &Health::hitPoints);
    t.Field("damageTaken", &Health::damageTaken);
    t.Field("canReceiveDamage", &Health::canReceiveDamage);
    t.Method("Die", &Health::Die);
}

void Health::TakeDamage(float damage) {
    if (!canReceiveDamage) return;
    // Clamped before the test: with 3 hit points and 2 taken, a hit of 5 stores 3 and calls
    // OnDeath.
    damageTaken = std::clamp(damageTaken + damage, 0.0f, hitPoints);
    if (hitPoints - damageTaken > 0) {
        if (OnDamageReceived) OnDamageReceived();
    } else if (OnDeath) {
        OnDeath();
    }
}

void Health::Heal(float value) {
    damageTaken = std::clamp(damageTaken - value, 0.0f, hitPoints);
}

} // namespace game
