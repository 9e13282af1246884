#pragma once
// A moving platform: a body that shuttles at constant speed between waypointA and waypointB and
// turns at each end without pausing. It disables itself at creation and moves only while its
// activator has it switched on. The rails drawn under it stay where they were placed.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Elevator : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Object> railsCapA, railsCapB, rails; ///< track drawings, left in place
    float speed = 1.2f;                                         ///< units per second
    engine::Vec2 waypointA, waypointB;                          ///< the track's ends, world positions
    /// With no waypoints given, the track runs from where the platform is placed to there plus this
    /// (a map's objects take numbers, not vectors).
    float travelX = 0, travelY = 0;

    /// Position along the track: 0 at A, 1 at B.
    float Step() const { return step; }
    /// +1 towards B, -1 towards A.
    int Direction() const { return direction; }
    /// Track fraction per second.
    float DeltaStep() const { return deltaStep; }

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody2D* body = nullptr;
    float step = 0, deltaStep = 0;
    int direction = 1;
};

} // namespace game
