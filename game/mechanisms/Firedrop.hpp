#pragma once
// A drop of fire that leaps out of lava: from its low point (world y `bottom`) it rises to where it
// was placed in timeToJumoApex seconds, tips head-down at the top, falls back, rests hidden for
// timeBetweenJumps seconds and leaps again. It hurts by touch. It disables itself at start and waits
// for its activator (the first child, left in place with an edge along the whole leap) to switch it
// on while the camera is near. A drop with no time to its apex, or placed at or below its bottom,
// has no leap to make: it stays disabled and hidden.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "game/mechanisms/ObstaclesCollide.hpp"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

namespace game {

class Firedrop : public ObstaclesCollide {
public:
    enum class State { Idle = -1, Resting = 0, Rising = 1, Falling = 2 };

    // --- authored
    engine::Handle<engine::ParticleSystem> particles; ///< the flame trail
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<engine::Rigidbody2D> body2d;
    float rotateSpeed = 15;    ///< degrees per physics step while tipping over
    float bottom = 5;          ///< world y of the low point
    float timeToJumoApex = 1;  ///< seconds from the low point to the top
    float timeBetweenJumps = 1; ///< seconds resting hidden at the low point

    // --- runtime
    float gravity = 0; ///< units per second squared
    engine::Vec2 jumpVelocity, gravityForce;
    State state = State::Idle;
    bool active = true;
    /// False when the placement leaves no leap to make (then it never moves).
    bool CanLeap() const { return canLeap_; }

    /// Hurts only while the drop is out of the lava (rising or falling), not while it rests hidden.
    void OnCollide() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Routine Bottom();
    /// One physics step of turning towards tipTarget_.
    void TipOver(engine::Rigidbody2D& body);
    void SetShown(bool shown);

    bool started_ = false;
    bool tipping_ = false;
    float tipTarget_ = -180; ///< degrees
    bool canLeap_ = true;
};

} // namespace game
