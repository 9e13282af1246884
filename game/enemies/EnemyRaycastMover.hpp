#pragma once
// The enemies' light mover. Each Move casts a few short rays to sense walls ahead, a missing floor
// ahead and the ground below, sets three contact flags, optionally tilts the body towards the
// ground, then writes the whole displacement to the body: it never shortens a move. Standing,
// falling and being pushed out of walls are the physics engine's, acting on the body and its box.
// Rays ignore trigger colliders and the colliders on the mover's own body.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/physics/CharacterRaycastOrigins.hpp"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
} // namespace engine

namespace game {

class EnemyRaycastMover : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Rigidbody2D> body2d; ///< the body moved (default: the one on this object)
    engine::LayerMask collisionMask;            ///< what every ray tests
    float shellRadius = 0.015f;                 ///< the ray origins lie this far inside the box
    int horizontalRayCount = 3;                 ///< forward rays from the bottom to the top (at least 2)
    int faceDir = 1;                            ///< +1 right, -1 left; behaviours negate it to turn
    float maxSlopeAngle = 60;                   ///< degrees; a steeper forward hit is a wall
    bool flying = false;                        ///< no ground probe and no tilt
    float groundDetectorRayLength = 1;          ///< extra length of the downward probes
    bool isSlopeAlign = false;                  ///< tilt the body towards the ground normal
    float alignBottomRayDistance = 0.4f;
    float alignRotSpeed = 0.01f;                ///< largest step of the up vector's tip per move

    // --- flags of the last move
    bool isRight() const { return collisionRight; }
    bool isLeft() const { return collisionLeft; }
    bool isHorizontalCollision() const { return collisionRight || collisionLeft; }
    bool isBelow() const { return collisionBelow; }
    engine::BoxCollider2D* BoxCollider() const { return boxCollider; }
    engine::Rigidbody2D* Body() const { return body2d.Get(); }
    const CharacterRaycastOrigins& RaycastOrigins() const { return raycastOrigins; }
    float VerticalDistanceBetweenRays() const { return verticalDistanceBetweenRays; }
    /// Rays cast by the last Move (for tests and the debug overlay).
    int RaysLastMove() const { return raysLastMove; }

    /// Clears the flags, senses, then moves the body by the whole `velocity` (a displacement).
    void Move(engine::Vec2 velocity);
    /// Clears the flags and refreshes the ray origins.
    void Reset();

    void CalculateDistanceBetweenRays();
    void UpdateRaycastOrigins();
    void HorizontalCollisions(float x);
    void VerticalCollisions(engine::Vec2 moveAmount);
    void SlopeAlign();

    void Awake() override;
    void Start() override;

private:
    /// The closest hit that is not on this mover's own body.
    engine::RaycastHit2D Cast(engine::Vec2 origin, engine::Vec2 direction, float distance);
    /// Ray counts below 2 would divide by zero or less; they are read as 2.
    int RayCount() const { return horizontalRayCount < 2 ? 2 : horizontalRayCount; }
    void EnsureSetUp();

    engine::BoxCollider2D* boxCollider = nullptr;
    CharacterRaycastOrigins raycastOrigins;
    engine::Vec2 localRaycastOriginBottomRight;
    float verticalDistanceBetweenRays = 0;
    bool collisionLeft = false, collisionRight = false, collisionBelow = false;
    bool setUp = false;
    int raysLastMove = 0;
    std::vector<engine::RaycastHit2D> hits;
};

} // namespace game
