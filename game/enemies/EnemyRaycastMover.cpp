/*
 * Senses the surroundings of a box with rays, then moves its body by the full displacement given.
 * Move keeps a fixed order: clear the flags and refresh the corner points, probe sideways, probe
 * downwards, tilt, and write the position last, so the probes start from where the body was before
 * the move. All rays go through Cast, which shares one hit buffer and counts them.
 */
#include "game/enemies/EnemyRaycastMover.hpp"

#include <cmath>

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(EnemyRaycastMover) {
    t.Field("body2d", &EnemyRaycastMover::body2d);
    t.Field("collisionMask", &EnemyRaycastMover::collisionMask);
    t.Field("shellRadius", &EnemyRaycastMover::shellRadius);
    t.Field("horizontalRayCount", &EnemyRaycastMover::horizontalRayCount);
    t.Field("faceDir", &EnemyRaycastMover::faceDir);
    t.Field("maxSlopeAngle", &EnemyRaycastMover::maxSlopeAngle);
    t.Field("flying", &EnemyRaycastMover::flying);
    t.Field("groundDetectorRayLength", &EnemyRaycastMover::groundDetectorRayLength);
    t.Field("isSlopeAlign", &EnemyRaycastMover::isSlopeAlign);
    t.Field("alignBottomRayDistance", &EnemyRaycastMover::alignBottomRayDistance);
    t.Field("alignRotSpeed", &EnemyRaycastMover::alignRotSpeed);
}

namespace {
constexpr Vec2 kMoverUp{0, 1};
constexpr Vec2 kMoverDown{0, -1};
constexpr Vec2 kMoverRight{1, 0};
constexpr Vec2 kMoverLeft{-1, 0};
} // namespace

void EnemyRaycastMover::Awake() {
    boxCollider = GetComponent<engine::BoxCollider2D>();
    if (!body2d) body2d = GetComponent<engine::Rigidbody2D>();
    hits.reserve(8);
}

void EnemyRaycastMover::Start() { EnsureSetUp(); }

// Called from Start and from Move, so a Move that comes before Start also finds its distances
// ready; later calls return at once.
void EnemyRaycastMover::EnsureSetUp() {
    if (setUp) return;
    setUp = true;
    CalculateDistanceBetweenRays();
    UpdateRaycastOrigins();
    Vec2 bodyPos = body2d ? body2d->Position() : object().Position2();
    // Measured along the world axes, so it serves as a local offset only if the body is not tilted
    // at this moment. SlopeAlign turns it by the current rotation later.
    localRaycastOriginBottomRight = raycastOrigins.bottomRight - bodyPos;
}

engine::RaycastHit2D EnemyRaycastMover::Cast(Vec2 origin, Vec2 direction, float distance) {
    ++raysLastMove;
    engine::Rigidbody2D* own = body2d.Get();
    // The loop below returns the first hit that qualifies, so it relies on the results being
    // ordered from near to far.
    int n = engine::Physics2D::RaycastAll(origin, direction, distance, collisionMask, hits);
    for (int i = 0; i < n; ++i) {
        const auto& h = hits[static_cast<size_t>(i)];
        // Trigger areas (other enemies' contact areas, pick-ups) are not in the way.
        if (h.collider->isTrigger || (own && h.collider->attachedRigidbody() == own)) continue;
        return h;
    }
    return {};
}

void EnemyRaycastMover::CalculateDistanceBetweenRays() {
    float height = boxCollider ? boxCollider->size.y * std::fabs(object().LocalScale().y) : 0;
    // A box 1 high with a shell of 0.015 and three rays gives (1 - 0.03) / 2 = 0.485. Setup
    // computes this once, so a later change of box size, scale or ray count needs another call.
    verticalDistanceBetweenRays = (height - 2 * shellRadius) / static_cast<float>(RayCount() - 1);
}

void EnemyRaycastMover::UpdateRaycastOrigins() {
    if (!boxCollider) return;
    engine::Rect b = boxCollider->bounds();
    // The corners are pulled inwards so that a surface the box rests against still lies ahead of a
    // ray's start, not at it or behind it.
    float minX = b.x + shellRadius, minY = b.y + shellRadius;
    float maxX = b.x + b.w - shellRadius, maxY = b.y + b.h - shellRadius;
    raycastOrigins.topLeft = {minX, maxY};
    raycastOrigins.bottomRight = {maxX, minY};
    raycastOrigins.bottomLeft = {minX, minY};
}

void EnemyRaycastMover::Reset() {
    collisionBelow = collisionLeft = collisionRight = false;
    UpdateRaycastOrigins();
}

void EnemyRaycastMover::Move(Vec2 velocity) {
    EnsureSetUp();
    raysLastMove = 0;
    Reset();
    // With no sideways movement faceDir is kept, so a standing enemy goes on facing, and probing
    // the floor, on the same side.
    if (velocity.x != 0) {
        faceDir = velocity.x > 0 ? 1 : -1;
        HorizontalCollisions(velocity.x);
    }
    if (!flying) {
        VerticalCollisions(velocity);
        if (isSlopeAlign) SlopeAlign();
    }
    if (engine::Rigidbody2D* body = body2d.Get()) body->SetPosition(body->Position() + velocity);
    else object().Translate(velocity);
}

void EnemyRaycastMover::HorizontalCollisions(float x) {
    // One shell only brings the ray to the box's edge, and at least one more looks beyond it: a
    // move of 0.1 gives 0.115, a move of 0.005 gives 0.03.
    float rayLength = std::max(std::fabs(x), shellRadius) + shellRadius;
    Vec2 direction = faceDir == 1 ? kMoverRight : kMoverLeft;
    Vec2 base = faceDir == 1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    int count = RayCount();
    for (int i = 0; i < count; ++i) {
        Vec2 origin = base + kMoverUp * (static_cast<float>(i) * verticalDistanceBetweenRays);
        engine::RaycastHit2D hit = Cast(origin, direction, rayLength);
        if (!hit) continue;
        if (hit.distance == 0) {
            // A ray starting inside scenery tells nothing about the way ahead; starting inside another
            // moving body (two walkers that met within one step) it is in the way if that body is ahead.
            engine::Rigidbody2D* other = hit.collider->attachedRigidbody();
            // Facing right from x = 2, a body at 2.5 gives +0.5 and blocks the way; one at 1.8
            // gives -0.2 and the ray is skipped.
            if (other && other->BodyType() == engine::BodyType2D::Dynamic &&
                (other->Position().x - origin.x) * static_cast<float>(faceDir) > 0) {
                (faceDir == 1 ? collisionRight : collisionLeft) = true;
                break;
            }
            continue;
        }
        float angle = engine::Mathf::Angle(hit.normal, kMoverUp);
        // Shortens the rays still to come, so they find only what is no farther away than this
        // hit.
        rayLength = hit.distance;
        // The angle is 0 for flat ground and 90 for an upright wall. With a limit of 60, a 45
        // degree ramp sets no flag and the next ray is tried.
        if (angle > maxSlopeAngle) {
            (faceDir == 1 ? collisionRight : collisionLeft) = true;
            break;
        }
    }
}

void EnemyRaycastMover::VerticalCollisions(Vec2 moveAmount) {
    float rayLength = std::fabs(moveAmount.y) + groundDetectorRayLength;
    // Starts where the leading bottom corner will be after the sideways move, so a ledge is
    // noticed before the body steps over it.
    Vec2 edge = (faceDir == 1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft) + kMoverRight * moveAmount.x;
    // No floor ahead is reported exactly like a wall.
    if (!Cast(edge, kMoverDown, rayLength)) (faceDir == 1 ? collisionRight : collisionLeft) = true;
    Vec2 middle{(raycastOrigins.bottomLeft.x + raycastOrigins.bottomRight.x) / 2, raycastOrigins.bottomLeft.y};
    // Probes under the box's current middle, so ground there still counts when the leading edge
    // hangs over a drop.
    if (Cast(middle, kMoverDown, rayLength)) collisionBelow = true;
}

void EnemyRaycastMover::SlopeAlign() {
    engine::Rigidbody2D* body = body2d.Get();
    Vec2 bodyPos = body ? body->Position() : object().Position2();
    float rotation = body ? body->Rotation() : object().Rotation();
    // Mirrored by faceDir, so the probe starts at the leading bottom corner on either side.
    Vec2 local{localRaycastOriginBottomRight.x * static_cast<float>(faceDir), localRaycastOriginBottomRight.y};
    float rad = rotation * 3.14159265358979f / 180;
    float c = std::cos(rad), s = std::sin(rad);
    // Turns the offset by the body's tilt: (0.5, -0.5) at 90 degrees becomes (0.5, 0.5).
    Vec2 origin = bodyPos + Vec2{local.x * c - local.y * s, local.x * s + local.y * c};
    Vec2 up{-s, c};
    engine::RaycastHit2D hit = Cast(origin, up * -1, alignBottomRayDistance);
    Vec2 target = hit ? hit.normal : Vec2{};
    // The step is per call and not scaled by time, so the tilting speed depends on how often Move
    // runs.
    Vec2 newUp = engine::Mathf::MoveTowards(up, target, alignRotSpeed);
    // Moving towards zero only shortens the vector: the orientation stays.
    if (newUp.SqrLength() < 1e-12f) return;
    // Inverts up = (-sin, cos): an up vector of (0, 1) gives 0 degrees and (-1, 0) gives 90.
    float degrees = std::atan2(-newUp.x, newUp.y) * 180 / 3.14159265358979f;
    if (body) body->SetRotation(degrees);
    else object().SetRotation(degrees);
}

} // namespace game
