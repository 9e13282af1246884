/*
 * Registers Border as a component type without any authored fields.
 */
#include "game/mechanisms/Border.hpp"

#include "engine/core/Registry.hpp"

namespace game {

SB_COMPONENT(Border) {}

} // namespace game
