#pragma once
// How the hero moves: the velocity from the run axis and the jump button, with air jumps, long jumps
// held on the button, wall slides and wall jumps, the ride on a moving platform and the hop and fall
// of a death. It knows nothing of the scene: each physics step the hero tells it what the character
// controller touched, it answers with the displacement to move by, and it is told the velocity the
// move left. What the hero shows or plays meanwhile (turning round, dust, sounds, broken bricks) it
// hears through `Events`, at the moment of the step it happens. Velocities in world units per
// second, gravities in world units per second squared (negative is down), times in seconds.
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Component;
}

namespace game {

class RideablePlatform;

class HeroMotor {
public:
    /// The authored rules of movement.
    struct Tuning {
        float gravity = -80;
        int jumpCount = 2;                ///< the take-off plus jumpCount - 1 air jumps
        float nextJumpDelayMax = 0.5f;    ///< after a take-off, each air jump must come this soon
        float runupMultiplier = 0.22222f; ///< extra jump speed (fraction of the jump speed) at full run
        float longJumpDelay = 0.1f;       ///< holding before the long jump starts
        float longJumpMaxDuration = 1;    ///< holding after which the long jump ends
        float longJumpGravity = -15;
        float wallJumpForceX = 5;           ///< speed away from the wall
        float wallSlideSpeedMax = 3;        ///< fastest fall while sliding down a wall
        float resetDealyWallJumping = 0.2f; ///< time after a wall jump in which the axis does not steer
    };

    /// What the character controller touched in its last move.
    struct Contacts {
        bool below = false;
        bool above = false;
        bool left = false;
        bool side = false;        ///< left or right
        bool slidingWall = false; ///< the side hit is a wall to slide down and jump off
        bool wasGrounded = false; ///< below before the last move
    };

    /// Told as the step goes; each has nothing to do by default.
    class Events {
    public:
        virtual void Flipped() {}
        /// Every step, once it is known whether the hero slides down a wall.
        virtual void WallSlide(bool /*sliding*/) {}
        /// A take-off (from the ground or an enemy's head) or an air jump; not a wall jump.
        virtual void Jumped(bool /*inAir*/) {}
        /// The head hit something on the way up; `velocity` is the velocity the move left.
        virtual void HeadBumped(engine::Vec2 /*velocity*/) {}
        virtual void Landed() {}

    protected:
        ~Events() = default;
    };

    /// What to hand the character controller for this step.
    struct Move {
        engine::Vec2 displacement;
        engine::Vec2 platform; ///< the ridden platform's displacement (zero when none)
    };

    HeroMotor() = default;
    explicit HeroMotor(const Tuning& tuning);

    /// Run and jump speeds (from the profile); gives back the air jumps.
    void SetSpeeds(float moveSpeed, float jumpForce);
    /// Run speed times `multiplier` (speed power-up).
    void MoveSpeedMultiply(float multiplier);
    /// Speeds, gravities and the velocity times `multiplier` of their starting values (water).
    void Slow(float multiplier);

    /// Kept until a physics step uses them, so that no press or release is lost between steps.
    void LatchJumpDown() { inputWasJumpDown = true; }
    void LatchJumpUp() { inputWasJumpUp = true; }

    /// Before the move: `axis` is the run axis (-1..1), `before` what the last move touched, `now`
    /// the game's clock.
    Move Steer(float axis, const Contacts& before, float step, double now, Events& events);
    /// After the move: the velocity it left and what it touched.
    void Moved(engine::Vec2 velocity, const Contacts& after, Events& events);
    /// A take-off now (also the bounce off a crushed enemy's head).
    void Jump(double now, Events& events, bool inAir = false);

    void AttachPlatform(engine::Component& owner, RideablePlatform& ride);
    void DetachPlatform();
    const engine::Component* PlatformOwner() const { return platformOwner.Get(); }

    /// The hop of a death: from `now` on (real time) the hero rises and falls under a quarter of its gravity.
    void StartDeathFall(double now);
    /// The displacement of the fall since the last call.
    engine::Vec2 DeathFallStep(double now);

    /// Still, on no platform, in no long jump or wall jump (a reborn hero; speeds and gravities are
    /// set apart, by `Slow` and `SetSpeeds`).
    void Reset();

    engine::Vec2 Velocity() const { return velocity; }
    bool FacingRight() const { return facingRight; }
    int JumpRemaining() const { return jumpRemaining; }
    int JumpCount() const { return tuning_.jumpCount; }
    float Gravity() const { return gravity; }
    float NormalGravity() const { return normalGravity; }
    float MoveSpeed() const { return moveSpeed; }
    float StartMoveSpeed() const { return originMoveSpeed; }
    float JumpForce() const { return jumpForce; }
    bool IsWallSliding() const { return wallSliding; }
    bool IsLongJumping() const { return isLongJumping; }
    bool StandingOnPlatform() const { return standingOnElevator; }

private:
    void HandleVelocity(float axis, float step, Events& events);
    void HandleWallSliding(const Contacts& before, Events& events);
    void JumpOnInputDown(const Contacts& before, double now, Events& events);
    void JumpOnInputUp();
    void JumpOnInputHold(float step);

    Tuning tuning_;
    bool facingRight = true;
    engine::Vec2 velocity;
    engine::Vec2 elevatorDeltaMovement;
    engine::Handle<engine::Component> platformOwner;
    RideablePlatform* elevatorTrigger = nullptr;
    int jumpRemaining = 1;
    int wallDirX = 0;
    bool isLongJumping = false;
    bool jumpInputWasPressed = false;
    bool inputWasJumpDown = false;
    bool inputWasJumpUp = false;
    bool standingOnElevator = false;
    bool jumpingOffWall = false;
    bool fromGround = false;
    bool wallSliding = false;
    float gravity = -80;
    float moveSpeed = 0, jumpForce = 0, originMoveSpeed = 0, originJumpForce = 0;
    float originNormalGravity = -80, originLongJumpGravity = -15, normalGravity = -80, longJumpGravity = -15;
    /// The last take-off on the game's clock; during a death, the fall's last step on the real clock.
    double lastJumpTime = 0;
    float timeElapsedWallJumping = 0;
    float jumpHoldTime = 0;
};

} // namespace game
