#pragma once
// The hero's raycast mover. It has no velocity or gravity of its own: once per physics step the
// owner asks for a displacement with Move, and the mover clips it against the level with short rays
// cast from just inside the box, climbs and descends slopes, passes up through one-way platforms and
// lands on them, sets the contact flags, moves the body and returns the velocity achieved. A body
// walking on the ground keeps to it over the foot and the top of any slope it may climb.
// Needs a Rigidbody2D (made kinematic-like: its gravity scale is set to 0) and a BoxCollider2D on
// the same object. Angles are degrees throughout.
#include "engine/core/Component.hpp"
#include "engine/core/Curve.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/physics/CharacterCollisionState2D.hpp"
#include "game/physics/CharacterRaycastOrigins.hpp"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
} // namespace engine

namespace game {

class CharacterController2D : public engine::Component {
public:
    // --- authored
    /// Skin width in world units: ray origins lie this far inside the box on every side.
    float shellRadius = 0.015f;
    /// Layers that block the body; the one-way layers are added to it at creation.
    engine::LayerMask collisionMask;
    /// Layers of one-way platforms: passable from below and (while airborne) from the side.
    engine::LayerMask oneWayPlatformMask;
    /// Degrees; a slope must be strictly less steep than this to be climbed. A grounded body also
    /// follows ground that falls away under it no faster than this (at most 75) instead of dropping.
    float slopeLimit = 30;
    /// Slope angle (degrees; climbs positive, descents negative) to a factor on horizontal movement.
    engine::Curve slopeSpeedMultiplier{{-90, 1.5f}, {0, 1}, {90, 0}};
    int horizontalRayCount = 3;
    int verticalRayCount = 2;
    /// World units per step: a wanted rise at least this large is a jump (slopes then do not lift).
    float jumpingThreshold = 0.07f;

    static constexpr float slopeLimitTangent = 3.7320504f; // tan 75°: length of the slope probe
    static constexpr float kSkinWidthFloatFudgeFactor = 0.001f;

    /// Moves by `deltaMovement` (velocity x fixed step) plus a carrying platform's displacement of
    /// this step, clipped against the level; returns the velocity achieved (platform share left out).
    engine::Vec2 Move(engine::Vec2 deltaMovement, engine::Vec2 elevatorDeltaMovement);
    /// Whether the ground just under the box (as of the last Move) is on the layer "Solid".
    bool IsGroundSolid();

    bool isBelow() const { return collisionState.below; }
    bool isAbove() const { return collisionState.above; }
    bool isLeft() const { return collisionState.left; }
    bool isRight() const { return collisionState.right; }
    bool isHorizontal() const { return collisionState.left || collisionState.right; }
    bool wasGroundedLastFrame() const { return collisionState.wasGroundedLastFrame; }
    bool isGoingUpSlope() const { return goingUpSlope_; }
    engine::RaycastHit2D LastHitAbove() const { return collisionState.lastHitAbove; }
    engine::RaycastHit2D LastHitHorizontal() const { return collisionState.lastHitHorizontal; }
    const CharacterCollisionState2D& CollisionState() const { return collisionState; }
    const CharacterRaycastOrigins& RaycastOrigins() const { return raycastOrigins; }
    engine::Vec2 Velocity() const { return velocity; }
    /// The box collider (the hero switches it off at death and on at reborn).
    engine::BoxCollider2D* BoxCollider() const { return boxCollider; }
    engine::Rigidbody2D* Body() const { return body; }

    void Awake() override;

private:
    void UpdateRaycastOrigins();
    void HandleVerticalSlope(engine::Vec2& deltaMovement);
    void MoveHorizontally(engine::Vec2& deltaMovement);
    bool HandleHorizontalSlope(engine::Vec2& deltaMovement, float angle, float hitDistance);
    void CapClimbAtCrest(engine::Vec2& deltaMovement, engine::Vec2 corner, engine::LayerMask mask);
    void MoveVertically(engine::Vec2& deltaMovement);
    engine::RaycastHit2D Cast(engine::Vec2 origin, engine::Vec2 direction, float distance,
                              engine::LayerMask mask);
    engine::LayerMask SolidOnlyMask() const { return {collisionMask.bits & ~oneWayPlatformMask.bits}; }

    float verticalDistanceBetweenRays = 0;
    float horizontalDistanceBetweenRays = 0;
    engine::Rigidbody2D* body = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    CharacterCollisionState2D collisionState;
    CharacterRaycastOrigins raycastOrigins;
    engine::RaycastHit2D raycastHit;
    engine::Vec2 velocity;
    bool goingUpSlope_ = false;
};

} // namespace game
