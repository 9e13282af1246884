/*
 * Moves a body along a straight track by a phase from 0 to 1 and lets a hero ride it. Awake fixes
 * the ends of the track, FixedUpdate advances the phase and turns at the ends, and the trigger
 * callbacks attach and detach the hero. The rider's share of the motion comes from dPosition,
 * which measures from its previous call.
 */
#include "game/level/ShuttlePlatform.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/hero/PlayerController.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(ShuttlePlatform) {
    t.Field("travelX", &ShuttlePlatform::travelX);
    t.Field("travelY", &ShuttlePlatform::travelY);
    t.Field("speed", &ShuttlePlatform::speed);
    t.Field("dContactY", &ShuttlePlatform::dContactY);
}

namespace {
// The collider may belong to a child, so the tag and the controller are looked up on the
// rigidbody's object when there is one.
PlayerController* HeroOf(engine::Collider2D& c) {
    engine::Object& o = c.attachedRigidbody() ? c.attachedRigidbody()->object() : c.object();
    return o.CompareTag("Player") ? o.GetComponent<PlayerController>() : nullptr;
}
} // namespace

void ShuttlePlatform::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    waypointA = object().Position2();
    waypointB = waypointA + Vec2{travelX, travelY};
    float length = (waypointB - waypointA).Length();
    // Phase per second: 1.2 units per second over 4 units gives 0.3, about 3.3 seconds one way. A
    // track of no length gets 0 and stands still.
    deltaStep = length > 0 ? speed / length : 0;
    prevPosition = waypointA;
}

void ShuttlePlatform::FixedUpdate() {
    if (!body) return;
    step =
        engine::Mathf::Clamp01(step + engine::Time::FixedDelta() * deltaStep * static_cast<float>(direction));
    body->MovePosition(engine::Mathf::Lerp(waypointA, waypointB, step));
    // The direction is part of the test, so phase 0 at the start, heading out, does not turn the
    // platform round.
    if ((direction < 0 && step <= 0) || (direction > 0 && step >= 1)) direction = -direction;
}

Vec2 ShuttlePlatform::dPosition() {
    Vec2 now = object().Position2();
    Vec2 d = now - prevPosition;
    prevPosition = now;
    return d;
}

void ShuttlePlatform::OnTriggerStay2D(engine::Collider2D& other) {
    PlayerController* hero = HeroOf(other);
    // Decided from the hero's own platform: one riding another platform is not taken over, and one
    // that lost its platform (death, reborn) boards again.
    if (!hero || hero->ElevatorOwner()) return;
    if (hero->Position().y - object().Position().y > dContactY) {
        // Measuring restarts at boarding; otherwise the first dPosition would include all the
        // travel since its last call.
        prevPosition = object().Position2();
        hero->AttachElevator(*this, *this);
    }
}

void ShuttlePlatform::OnTriggerExit2D(engine::Collider2D& other) {
    PlayerController* hero = HeroOf(other);
    // Only the platform the hero rides lets it go.
    if (hero && hero->ElevatorOwner() == this) hero->DetachElevator();
}

} // namespace game
