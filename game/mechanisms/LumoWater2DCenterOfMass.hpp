#pragma once
// Moves the centre of mass of the body on the same object, so that floating bodies tilt as authored.
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class LumoWater2DCenterOfMass : public engine::Component {
public:
    engine::Vec2 CenterOfMass; ///< local units

    void Awake() override;
};

} // namespace game
