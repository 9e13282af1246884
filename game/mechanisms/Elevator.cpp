/*
 * Moves a platform by a fraction along the line between two waypoints. Awake settles the
 * waypoints, detaches the rails, puts the platform at A and turns the speed into a fraction per
 * second. FixedUpdate then advances and clamps that fraction and reverses at the ends.
 */
#include "game/mechanisms/Elevator.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

SB_COMPONENT(Elevator) {
    t.Field("railsCapA", &Elevator::railsCapA);
    t.Field("railsCapB", &Elevator::railsCapB);
    t.Field("rails", &Elevator::rails);
    t.Field("speed", &Elevator::speed);
    t.Field("waypointA", &Elevator::waypointA);
    t.Field("waypointB", &Elevator::waypointB);
    t.Field("travelX", &Elevator::travelX);
    t.Field("travelY", &Elevator::travelY);
}

void Elevator::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    // Both waypoints at the zero default count as not given.
    if (waypointA == engine::Vec2{} && waypointB == engine::Vec2{}) {
        waypointA = object().Position2();
        waypointB = waypointA + engine::Vec2{travelX, travelY};
    }
    // The rails are detached before the platform is placed at A; as children they would move along
    // with it.
    for (auto* h : {&rails, &railsCapB, &railsCapA})
        if (engine::Object* o = h->Get()) o->SetParent(nullptr, true);
    if (body) body->SetPosition(waypointA);
    else object().SetPosition(waypointA);
    // A speed of 1.2 on a track of 6 units gives 0.2 per second, so one way takes 5 seconds.
    float length = (waypointB - waypointA).Length();
    // Coinciding waypoints leave the platform standing instead of dividing by zero.
    deltaStep = length > 0 ? speed / length : 0;
    SetEnabled(false);
}

void Elevator::FixedUpdate() {
    step = engine::Mathf::Clamp01(step + engine::Time::FixedDelta() * deltaStep * static_cast<float>(direction));
    engine::Vec2 to = engine::Mathf::Lerp(waypointA, waypointB, step);
    if (body) body->MovePosition(to);
    else object().SetPosition(to);
    if ((direction < 0 && step <= 0) || (direction > 0 && step >= 1)) direction = -direction;
}

} // namespace game
