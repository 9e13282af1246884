#pragma once
// A plain moving platform for development scenes: a kinematic body that shuttles at constant speed
// between its start position and start + travel, and carries the hero standing on it. A trigger
// collider over its top (on a child) notices the hero boarding from above and leaving; as with the
// elevator, a hero riding another platform is neither taken over nor let go by this one.
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "game/hero/RideablePlatform.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ShuttlePlatform : public engine::Component, public RideablePlatform {
public:
    // --- authored
    float travelX = 4; ///< the far end of the track, relative to the start (world units)
    float travelY = 0;
    float speed = 1.2f;     ///< units per second
    float dContactY = 0.1f; ///< the hero boards only when its feet are this far above the body's origin

    engine::Vec2 dPosition() override;
    engine::Vec2 WaypointA() const { return waypointA; }
    engine::Vec2 WaypointB() const { return waypointB; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::Rigidbody2D* body = nullptr;
    engine::Vec2 waypointA, waypointB, prevPosition;
    float step = 0, deltaStep = 0;
    int direction = 1;
};

} // namespace game
