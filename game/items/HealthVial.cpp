/*
 * Hands the authored value to LevelCounters::HealPlayer; the relay removes the vial whether or not
 * anything was healed.
 */
#include "game/items/HealthVial.hpp"

#include "engine/core/Registry.hpp"
#include "game/items/LevelCounters.hpp"

namespace game {

SB_COMPONENT(HealthVial) {
    t.Base<Item>();
    t.Field("value", &HealthVial::value);
}

void HealthVial::OnCollect(engine::Collider2D&) {
    LevelCounters::HealPlayer(value);
}

} // namespace game
