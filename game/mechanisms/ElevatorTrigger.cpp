/*
 * Detects a rider above a moving platform and reports the platform's movement to it. The stay
 * handler attaches the hero, dPosition returns the distance moved since the previous read, and the
 * exit handler detaches the hero. Each read moves prevPosition forward, so a displacement is
 * handed out only once.
 */
#include "game/mechanisms/ElevatorTrigger.hpp"

#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Tags.hpp"
#include "game/hero/PlayerController.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(ElevatorTrigger) { t.Field("dContactY", &ElevatorTrigger::dContactY); }

namespace {
// A hero's collider may belong to a body on another object, so the tag and controller are looked
// for on the body's object when there is one.
PlayerController* RiderOf(engine::Collider2D& c) {
    engine::Object& o = c.attachedRigidbody() ? c.attachedRigidbody()->object() : c.object();
    return o.CompareTag(Tags::Player) ? o.GetComponent<PlayerController>() : nullptr;
}
} // namespace

void ElevatorTrigger::Awake() {
    if (engine::Object* parent = object().Parent()) parentBody = parent->GetComponent<engine::Rigidbody2D>();
    prevPosition = PlatformPosition();
}

Vec2 ElevatorTrigger::PlatformPosition() const {
    if (parentBody) return parentBody->Position();
    return object().Parent() ? object().Parent()->Position2() : object().Position2();
}

bool ElevatorTrigger::Carries(const PlayerController& hero) const { return hero.ElevatorOwner() == this; }

Vec2 ElevatorTrigger::dPosition() {
    Vec2 now = PlatformPosition();
    // Reads at heights 2 and then 2.5 give 0.5; another read without movement gives 0.
    Vec2 d = now - prevPosition;
    prevPosition = now;
    return d;
}

void ElevatorTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    PlayerController* hero = RiderOf(other);
    // A hero already riding (this or another platform) is not taken over.
    if (!hero || hero->ElevatorOwner()) return;
    // Only from above: a hero jumping up through the platform boards once it is over it.
    if (hero->Position().y - PlatformPosition().y > dContactY) {
        // Displacement is counted from boarding; otherwise the first read would include all the
        // platform's movement since the previous one and shift the hero by it.
        prevPosition = PlatformPosition();
        hero->AttachElevator(*this, *this);
    }
}

void ElevatorTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    PlayerController* hero = RiderOf(other);
    if (hero && Carries(*hero)) hero->DetachElevator();
}

} // namespace game
