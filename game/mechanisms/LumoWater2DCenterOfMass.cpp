/*
 * Hands the authored point to the Rigidbody2D on its object once, in Awake, and does nothing if
 * there is no body.
 */
#include "game/mechanisms/LumoWater2DCenterOfMass.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

SB_COMPONENT(LumoWater2DCenterOfMass) { t.Field("CenterOfMass", &LumoWater2DCenterOfMass::CenterOfMass); }

void LumoWater2DCenterOfMass::Awake() {
    if (auto* b = object().GetComponent<engine::Rigidbody2D>()) b->SetCenterOfMass(CenterOfMass);
}

} // namespace game
