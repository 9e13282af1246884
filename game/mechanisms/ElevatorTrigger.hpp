#pragma once
// The rider detector of a moving platform, on a child with a trigger area over the platform's top.
// The hero boards when it rides no platform, is inside the area and more than dContactY above the
// platform; it is let go when it leaves the area. Both decisions are made from the hero's own current
// platform: a hero riding another platform is neither taken over nor let go by this one, and a hero
// that lost its platform (death, reborn) can board again.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"
#include "game/hero/RideablePlatform.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class PlayerController;

class ElevatorTrigger : public engine::Component, public RideablePlatform {
public:
    // --- authored
    float dContactY = 0.1f;

    /// The platform's displacement since the previous read.
    engine::Vec2 dPosition() override;
    /// The hero rides this platform now.
    bool Carries(const PlayerController& hero) const;

    void Awake() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::Vec2 PlatformPosition() const;

    engine::Rigidbody2D* parentBody = nullptr;
    engine::Vec2 prevPosition;
};

} // namespace game
