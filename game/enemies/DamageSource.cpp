/*
 * Registers kind and damage by name; the enum's text names follow the declaration order of
 * DamageKind.
 */
#include "game/enemies/DamageSource.hpp"

#include "engine/core/Registry.hpp"

SB_ENUM_NAMES(game::DamageKind, "Axe", "Brick", "Shield", "Hazard", "Arrow", "Stomp");

namespace game {

SB_COMPONENT(DamageSource) {
    t.Field("kind", &DamageSource::kind);
    t.Field("damage", &DamageSource::damage);
}

} // namespace game
