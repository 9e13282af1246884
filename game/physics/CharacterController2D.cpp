#include "game/physics/CharacterController2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Layers.hpp"
#include "game/physics/CurveField.hpp"

namespace game {

using engine::LayerMask;
using engine::Vec2;
using engine::Mathf::Angle;

namespace {
constexpr Vec2 kUp{0, 1};
constexpr Vec2 kDown{0, -1};
constexpr Vec2 kRight{1, 0};
constexpr Vec2 kLeft{-1, 0};

// Rise per unit run of the steepest slope a body may walk, capped at the slope probe's 75 degrees.
float WalkableTangent(float slopeLimit) {
    float degrees = std::clamp(slopeLimit, 0.0f, 75.0f);
    return std::tan(degrees * engine::Mathf::Deg2Rad);
}
} // namespace

SB_COMPONENT(CharacterController2D) {
    t.Field("shellRadius", &CharacterController2D::shellRadius);
    t.Field("collisionMask", &CharacterController2D::collisionMask);
    t.Field("oneWayPlatformMask", &CharacterController2D::oneWayPlatformMask);
    t.Field("slopeLimit", &CharacterController2D::slopeLimit);
    t.Field("slopeSpeedMultiplier", &CharacterController2D::slopeSpeedMultiplier);
    t.Field("horizontalRayCount", &CharacterController2D::horizontalRayCount);
    t.Field("verticalRayCount", &CharacterController2D::verticalRayCount);
    t.Field("jumpingThreshold", &CharacterController2D::jumpingThreshold);
}

void CharacterController2D::Awake() {
    collisionMask.bits |= oneWayPlatformMask.bits;
    body = GetComponent<engine::Rigidbody2D>();
    boxCollider = GetComponent<engine::BoxCollider2D>();
    if (body) body->SetGravityScale(0);
    // The spacing divides by count - 1: fewer than two rays per side would leave a side unprobed.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    Vec2 scale = object().LossyScale();
    Vec2 size = boxCollider ? boxCollider->size : Vec2{};
    verticalDistanceBetweenRays =
        (size.y * std::fabs(scale.y) - 2 * shellRadius) / static_cast<float>(horizontalRayCount - 1);
    horizontalDistanceBetweenRays =
        (size.x * std::fabs(scale.x) - 2 * shellRadius) / static_cast<float>(verticalRayCount - 1);
    collisionState.below = true;
    collisionState.wasGroundedLastFrame = true;
}

engine::RaycastHit2D CharacterController2D::Cast(Vec2 origin, Vec2 direction, float distance,
                                                 LayerMask mask) {
    return engine::Physics2D::Raycast(origin, direction, distance, mask);
}

void CharacterController2D::UpdateRaycastOrigins() {
    engine::Rect b = boxCollider ? boxCollider->bounds() : engine::Rect{};
    float minX = b.x + shellRadius, maxX = b.x + b.w - shellRadius;
    float minY = b.y + shellRadius, maxY = b.y + b.h - shellRadius;
    raycastOrigins.topLeft = {minX, maxY};
    raycastOrigins.bottomRight = {maxX, minY};
    raycastOrigins.bottomLeft = {minX, minY};
}

Vec2 CharacterController2D::Move(Vec2 deltaMovement, Vec2 elevatorDeltaMovement) {
    collisionState.wasGroundedLastFrame = collisionState.below;
    collisionState.Reset();
    goingUpSlope_ = false;
    UpdateRaycastOrigins();

    if (deltaMovement.y < 0 && collisionState.wasGroundedLastFrame) HandleVerticalSlope(deltaMovement);
    if (deltaMovement.x != 0) MoveHorizontally(deltaMovement);
    if (elevatorDeltaMovement.x != 0) MoveHorizontally(elevatorDeltaMovement);
    // The platform's vertical share is never tested: the platform itself is what the body stands on.
    if (deltaMovement.y != 0) MoveVertically(deltaMovement);

    if (body) body->MovePosition(body->Position() + deltaMovement + elevatorDeltaMovement);

    float step = engine::Time::FixedDelta();
    velocity = step > 0 ? deltaMovement / step : Vec2{};
    if (goingUpSlope_) velocity.y = 0;
    return velocity;
}

void CharacterController2D::HandleVerticalSlope(Vec2& deltaMovement) {
    float centerX = (raycastOrigins.bottomLeft.x + raycastOrigins.bottomRight.x) * 0.5f;
    Vec2 origin{centerX, raycastOrigins.bottomLeft.y};
    float distance = slopeLimitTangent * (raycastOrigins.bottomRight.x - centerX);
    raycastHit = Cast(origin, kDown, distance, collisionMask);
    if (!raycastHit) return;
    float angle = Angle(raycastHit.normal, kUp);
    if (angle == 0) return;
    if (engine::Mathf::Sign(raycastHit.normal.x) != engine::Mathf::Sign(deltaMovement.x)) return;
    float factor = slopeSpeedMultiplier.Evaluate(-angle);
    // Pulled down onto the slope so the body follows it instead of skipping down in hops.
    deltaMovement.y += raycastHit.point.y - origin.y - shellRadius;
    deltaMovement.x *= factor;
    collisionState.movingDownSlope = true;
    collisionState.slopeAngle = angle;
}

void CharacterController2D::MoveHorizontally(Vec2& d) {
    bool goingRight = d.x > 0;
    float rayDistance = std::fabs(d.x) + shellRadius;
    Vec2 direction = goingRight ? kRight : kLeft;
    Vec2 corner = goingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    LayerMask solidOnly = SolidOnlyMask();
    for (int i = 0; i < horizontalRayCount; ++i) {
        Vec2 origin{corner.x, corner.y + static_cast<float>(i) * verticalDistanceBetweenRays};
        // A walking body may step onto a one-way slope; a jumping body passes one-way platforms.
        LayerMask mask = (i == 0 && collisionState.wasGroundedLastFrame) ? collisionMask : solidOnly;
        raycastHit = Cast(origin, direction, rayDistance, mask);
        if (!raycastHit) continue;
        if (i == 0 && HandleHorizontalSlope(d, Angle(raycastHit.normal, kUp), raycastHit.distance)) break;
        d.x = raycastHit.point.x - origin.x;
        rayDistance = std::fabs(d.x);
        if (goingRight) {
            d.x -= shellRadius;
            collisionState.right = true;
        } else {
            d.x += shellRadius;
            collisionState.left = true;
        }
        collisionState.lastHitHorizontal = raycastHit;
        if (rayDistance < shellRadius + kSkinWidthFloatFudgeFactor) break;
    }
}

bool CharacterController2D::HandleHorizontalSlope(Vec2& d, float angle, float hitDistance) {
    if (engine::Mathf::RoundHalfEven(angle) == 90) return false;
    if (angle >= slopeLimit) {
        d.x = 0;
        return true;
    }
    if (d.y >= jumpingThreshold) return true;
    bool goingRight = d.x > 0;
    float tangent = std::tan(angle * engine::Mathf::Deg2Rad);
    // Only the stretch past the slope's foot climbs: lifting the whole step would leave the body
    // floating above the slope all the way up. The climb keeps the ray origin on the slope, as the
    // downward rays rest it; the sideways ray starts a skin up, so it meets the slope that much
    // further on: shellRadius / tan when the body already stands on it.
    float flat = tangent > 0 ? std::max(0.0f, hitDistance - shellRadius / tangent) : 0.0f;
    flat = std::min(flat, std::fabs(d.x));
    float climb = (std::fabs(d.x) - flat) * slopeSpeedMultiplier.Evaluate(angle);
    d.x = goingRight ? flat + climb : -(flat + climb);
    d.y = tangent * climb;
    Vec2 origin = goingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    LayerMask mask = collisionState.wasGroundedLastFrame ? collisionMask : SolidOnlyMask();
    raycastHit = Cast(origin, d.Normalized(), d.Length(), mask);
    if (raycastHit) {
        d = raycastHit.point - origin;
        d.x += goingRight ? -shellRadius : shellRadius;
    }
    CapClimbAtCrest(d, origin, mask);
    goingUpSlope_ = true;
    collisionState.below = true;
    return true;
}

void CharacterController2D::CapClimbAtCrest(Vec2& d, Vec2 corner, LayerMask mask) {
    if (d.y <= 0) return;
    // A step that carries the leading corner over the top of the slope would lift the body by the
    // slope's rise over the whole step and leave it hanging above the flat top for a step. Look
    // under the corner where it ends: flat ground there is the top, and the rise stops on it.
    Vec2 origin = corner + d;
    raycastHit = Cast(origin, kDown, d.y + shellRadius, mask);
    // A ray starting inside something (distance 0) says nothing about where the top is.
    if (!raycastHit || raycastHit.distance <= 0 || Angle(raycastHit.normal, kUp) > 0.5f) return;
    d.y = std::max(0.0f, d.y - (raycastHit.distance - shellRadius));
}

void CharacterController2D::MoveVertically(Vec2& d) {
    bool goingUp = d.y > 0;
    float rayDistance = std::fabs(d.y) + shellRadius;
    // A body walking on the ground follows it down wherever it falls away no faster than the
    // steepest walkable slope: under the corner still on a descent once the centre is over the
    // flat at its foot (the slope probe then sees flat ground), or past the top of a climb. Asking
    // only for this step's fall would leave it in the air for a few steps there.
    if (!goingUp && collisionState.wasGroundedLastFrame)
        rayDistance += std::fabs(d.x) * WalkableTangent(slopeLimit);
    Vec2 direction = goingUp ? kUp : kDown;
    Vec2 corner = goingUp ? raycastOrigins.topLeft : raycastOrigins.bottomLeft;
    // Rising passes through one-way platforms; falling lands on them.
    LayerMask mask = goingUp ? SolidOnlyMask() : collisionMask;
    corner.x += d.x;
    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 origin{corner.x + static_cast<float>(i) * horizontalDistanceBetweenRays, corner.y};
        raycastHit = Cast(origin, direction, rayDistance, mask);
        if (!raycastHit) continue;
        d.y = raycastHit.point.y - origin.y;
        rayDistance = std::fabs(d.y);
        if (goingUp) {
            d.y -= shellRadius;
            collisionState.above = true;
            collisionState.lastHitAbove = raycastHit;
        } else {
            d.y += shellRadius;
            collisionState.below = true;
            if (d.y > 0.00001f) goingUpSlope_ = true; // the ground pushed the body up
        }
        // Going down, a touching hit does not end the pass: a later ray may still find higher
        // ground (a slope rising from under the other corner) that must lift the body.
        if (goingUp && rayDistance < shellRadius + kSkinWidthFloatFudgeFactor) break;
    }
}

bool CharacterController2D::IsGroundSolid() {
    int solid = engine::Project::LayerIndex(Layers::Solid);
    if (solid < 0) return false;
    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 origin{raycastOrigins.bottomLeft.x + static_cast<float>(i) * horizontalDistanceBetweenRays,
                    raycastOrigins.bottomLeft.y};
        raycastHit = Cast(origin, kDown, shellRadius + 0.1f, collisionMask);
        if (raycastHit && raycastHit.collider->object().layer() == solid) return true;
    }
    return false;
}

} // namespace game
