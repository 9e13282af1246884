#include "game/hero/HeroMotor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.hpp"
#include "game/hero/RideablePlatform.hpp"

namespace game {

using engine::Vec2;

// Recorded runs replay these steps exactly: the order of the float operations is part of the
// behaviour, so changes here are checked against every level's recorded run.

HeroMotor::HeroMotor(const Tuning& tuning) : tuning_(tuning) {
    normalGravity = originNormalGravity = gravity = tuning.gravity;
    longJumpGravity = originLongJumpGravity = tuning.longJumpGravity;
}

void HeroMotor::SetSpeeds(float move, float jump) {
    moveSpeed = originMoveSpeed = move;
    jumpForce = originJumpForce = jump;
    jumpRemaining = tuning_.jumpCount - 1;
}

void HeroMotor::MoveSpeedMultiply(float multiplier) {
    moveSpeed = originMoveSpeed * multiplier;
}

void HeroMotor::Slow(float multiplier) {
    moveSpeed = originMoveSpeed * multiplier;
    jumpForce = originJumpForce * multiplier;
    normalGravity = originNormalGravity * multiplier;
    longJumpGravity = originLongJumpGravity * multiplier;
    gravity = isLongJumping ? longJumpGravity : normalGravity;
    velocity *= multiplier;
}

void HeroMotor::Reset() {
    DetachPlatform();
    isLongJumping = false;
    velocity = {};
    jumpingOffWall = false;
    timeElapsedWallJumping = 0;
}

// ---------------------------------------------------------------- one physics step

HeroMotor::Move HeroMotor::Steer(float axis, const Contacts& before, float step, double now, Events& events) {
    HandleVelocity(axis, step, events);
    HandleWallSliding(before, events);
    if (inputWasJumpDown)
        JumpOnInputDown(before, now, events);
    else if (inputWasJumpUp)
        JumpOnInputUp();
    if (jumpInputWasPressed) JumpOnInputHold(step);

    // A platform freed under the hero (its detector cannot say goodbye) would leave its last
    // displacement added to every step after it.
    if (standingOnElevator && !platformOwner) DetachPlatform();
    if (standingOnElevator && elevatorTrigger && platformOwner) elevatorDeltaMovement = elevatorTrigger->dPosition();
    return {velocity * step, elevatorDeltaMovement};
}

void HeroMotor::Moved(Vec2 v, const Contacts& after, Events& events) {
    velocity = v;
    if (after.above || after.below) {
        if (after.above && velocity.y > 0) {
            jumpRemaining = 0; // no air jump after a head bump
            events.HeadBumped(velocity);
        }
        velocity.y = 0;
    }
    if (after.below && !after.wasGrounded) {
        fromGround = false;
        jumpRemaining = tuning_.jumpCount - 1;
        events.Landed();
    }
}

void HeroMotor::HandleVelocity(float axis, float step, Events& events) {
    float a = axis * moveSpeed;
    if (jumpingOffWall) {
        // The wall jump's speed carries on; steering waits.
        timeElapsedWallJumping += step;
        if (timeElapsedWallJumping > tuning_.resetDealyWallJumping) {
            jumpingOffWall = false;
            timeElapsedWallJumping = 0;
        }
    } else {
        velocity.x = a;
    }
    velocity.y += gravity * step;
    if ((a > 0 && !facingRight) || (a < 0 && facingRight)) {
        facingRight = !facingRight;
        events.Flipped();
    }
}

void HeroMotor::HandleWallSliding(const Contacts& before, Events& events) {
    wallSliding = false;
    if (before.side && !before.below && velocity.y < 0 && before.slidingWall) {
        wallSliding = true;
        wallDirX = before.left ? -1 : 1;
        velocity.y = std::max(velocity.y, -tuning_.wallSlideSpeedMax);
    }
    events.WallSlide(wallSliding);
}

void HeroMotor::JumpOnInputDown(const Contacts& before, double now, Events& events) {
    if (before.below || wallSliding) {
        if (wallSliding) {
            velocity.x = tuning_.wallJumpForceX * static_cast<float>(-wallDirX);
            velocity.y = jumpForce; // no run-up bonus off a wall
            lastJumpTime = now;
            jumpingOffWall = true; // a running wall jump keeps its timer
        } else {
            Jump(now, events);
        }
        jumpRemaining = tuning_.jumpCount - 1;
        isLongJumping = false;
        fromGround = true;
    } else if (jumpRemaining >= 1) {
        // After a take-off the air jump must come in time; after walking off a ledge it may come any time.
        bool tooLate = fromGround && (now - lastJumpTime) > tuning_.nextJumpDelayMax;
        if (!tooLate) {
            Jump(now, events, true);
            jumpRemaining -= 1;
        }
    }
    jumpHoldTime = 0;
    jumpInputWasPressed = true;
    inputWasJumpDown = false;
}

void HeroMotor::JumpOnInputUp() {
    gravity = normalGravity;
    jumpInputWasPressed = false;
    inputWasJumpUp = false;
}

void HeroMotor::JumpOnInputHold(float step) {
    if (isLongJumping) {
        if (velocity.y <= 0 || jumpHoldTime >= tuning_.longJumpMaxDuration) gravity = normalGravity;
    } else if (jumpRemaining == tuning_.jumpCount - 1 && jumpHoldTime > tuning_.longJumpDelay) {
        gravity = longJumpGravity;
        isLongJumping = true;
    }
    jumpHoldTime += step;
}

void HeroMotor::Jump(double now, Events& events, bool inAir) {
    // A run speed of 0 would divide by zero: no run, no run-up.
    float runup = moveSpeed != 0 ? tuning_.runupMultiplier * std::fabs(velocity.x) / moveSpeed : 0.0f;
    velocity.y = jumpForce * (1 + runup);
    lastJumpTime = now;
    events.Jumped(inAir);
}

// ---------------------------------------------------------------- platforms

void HeroMotor::AttachPlatform(engine::Component& owner, RideablePlatform& ride) {
    platformOwner = &owner;
    elevatorTrigger = &ride;
    standingOnElevator = true;
}

void HeroMotor::DetachPlatform() {
    platformOwner.Reset();
    elevatorTrigger = nullptr;
    standingOnElevator = false;
    elevatorDeltaMovement = {};
}

// ---------------------------------------------------------------- death

void HeroMotor::StartDeathFall(double now) {
    lastJumpTime = now;
    gravity = normalGravity * 0.25f;
    velocity = {0, jumpForce * 0.7f};
}

Vec2 HeroMotor::DeathFallStep(double now) {
    auto dt = static_cast<float>(now - lastJumpTime);
    velocity.y += gravity * dt;
    lastJumpTime = now;
    return velocity * dt;
}

} // namespace game
