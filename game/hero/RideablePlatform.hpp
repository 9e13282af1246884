#pragma once
// What the hero rides: a moving platform reports how far it moved since it was last asked. The
// platform's rider detector attaches the hero (PlayerController::AttachElevator) when it boards and
// detaches it when it leaves.
#include "engine/core/Vector.hpp"

namespace game {

class RideablePlatform {
public:
    virtual ~RideablePlatform() = default;
    /// The platform's displacement since the previous call (read once per physics step).
    virtual engine::Vec2 dPosition() = 0;
};

} // namespace game
