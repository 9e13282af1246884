/*
 * Awake takes the body out of gravity, Start fixes the turning points in world space from authored
 * offsets or from rays cast up and down, and MoveState moves the body and calls Flip when it is
 * blocked or reaches a turning point. Death hands the body back to dynamic physics, and disabling
 * the dead flyer destroys it. In vertical flight worldBound1 is the upper limit and worldBound2
 * the lower; in horizontal flight they are the left and right ones.
 */
#include "game/enemies/AirEnemyAI.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/sound/SoundPlayer.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(AirEnemyAI) {
    t.Base<EnemyAI>();
    t.Field("boundedPath", &AirEnemyAI::boundedPath);
    t.Field("verticalMovement", &AirEnemyAI::verticalMovement);
    t.Field("flyDirection", &AirEnemyAI::flyDirection);
    t.Field("bound1", &AirEnemyAI::bound1);
    t.Field("bound2", &AirEnemyAI::bound2);
    t.Field("openPathRange", &AirEnemyAI::openPathRange);
    t.Field("flapSound", &AirEnemyAI::flapSound);
    t.Method("Flap", &AirEnemyAI::Flap);
}

void AirEnemyAI::Awake() {
    EnemyAI::Awake();
    // The activator stays on after death: switching the dead flyer off is what removes it.
    activator = nullptr;
    if (engine::Rigidbody2D* body = mover() ? mover()->Body() : nullptr) {
        // The scale has to be read before it is zeroed, since OnDeath gives it back to make the
        // body fall.
        gravityScale = body->gravityScale;
        body->SetGravityScale(0);
        body->SetBodyType(engine::BodyType2D::Kinematic);
    }
}

void AirEnemyAI::Start() {
    // The bounds are placed from where it starts, before its first move.
    if (boundedPath) {
        const Vec2 start = object().Position2();
        worldBound1 = start + bound1;
        worldBound2 = start + bound2;
    } else if (verticalMovement) {
        FindOpenVerticalBounds();
    }
    if (verticalMovement) {
        if (EnemyRaycastMover* m = mover()) m->faceDir = moveSpeed > 0 ? -1 : 1;
    }
    EnemyAI::Start();
}

void AirEnemyAI::FindOpenVerticalBounds() {
    // Without bounds a vertical flyer would sense neither ceiling nor floor (its rays look ahead
    // only): it turns under the first solid thing above and over the first below its start point.
    EnemyRaycastMover* m = mover();
    engine::BoxCollider2D* box = m ? m->BoxCollider() : nullptr;
    const Vec2 start = object().Position2();
    float bottom = 0, top = 0; // the box's extent from the origin
    if (box) {
        const Vec2 scale = object().LocalScale();
        // Size 1, offset 0.2 and scale 2 give a half of 1 and a centre of 0.4, so bottom is -0.6
        // and top is 1.4.
        const float half = box->size.y * std::fabs(scale.y) / 2;
        const float centre = box->offset.y * std::fabs(scale.y);
        bottom = centre - half;
        top = centre + half;
    }
    const engine::Rigidbody2D* own = m ? m->Body() : nullptr;
    const engine::LayerMask mask = m ? m->collisionMask : engine::LayerMask::All();
    std::vector<engine::RaycastHit2D> hits;
    auto clearance = [&](Vec2 from, Vec2 dir) {
        const int n = engine::Physics2D::RaycastAll(from, dir, openPathRange, mask, hits);
        for (int i = 0; i < n; ++i) {
            const auto& h = hits[static_cast<size_t>(i)];
            // Triggers do not count as obstacles, and the flyer's own colliders would be met at
            // once, so both are passed over. Taking the first hit that remains relies on the hits
            // being ordered nearest first.
            if (h.collider->isTrigger || (own && h.collider->attachedRigidbody() == own)) continue;
            return h.distance;
        }
        // With nothing solid in range the path is still limited, to openPathRange.
        return openPathRange;
    };
    constexpr float kSkin = 0.05f;
    // The ray starts at the box's edge, so the clearance is the distance the origin itself can
    // travel. The skin makes the turn come just short of contact, and max keeps the bound from
    // passing behind the start: a gap of 3 gives 2.95, one of 0.02 gives 0.
    const float up = std::max(0.0f, clearance({start.x, start.y + top}, {0, 1}) - kSkin);
    const float down = std::max(0.0f, clearance({start.x, start.y + bottom}, {0, -1}) - kSkin);
    worldBound1 = {start.x, start.y + up};
    worldBound2 = {start.x, start.y - down};
}

void AirEnemyAI::SetVelocity() {
    EnemyAI::SetVelocity();
    // Replaces the base velocity instead of adding to it, so no horizontal part remains.
    if (verticalMovement) velocity = {0, moveSpeed * static_cast<float>(flyDirection)};
}

void AirEnemyAI::FlipFace() {
    EnemyAI::FlipFace();
    if (verticalMovement) flyDirection = -flyDirection;
}

void AirEnemyAI::MoveState() {
    EnemyRaycastMover* m = mover();
    if (!m) return;
    m->Move(velocity * engine::Time::FixedDelta());
    if (BlockedAhead()) {
        Flip();
        // Leaving here keeps one step from flipping twice, which would cancel the turn, when an
        // obstacle and a bound are met together.
        return;
    }
    // Where the move put the body (the object follows it after the physics step).
    const Vec2 p = m->Body() ? m->Body()->Position() : object().Position2();
    if (verticalMovement) {
        // The direction is part of each test, so a flyer that overshot a bound and has already
        // turned does not turn again while it is still outside.
        if ((flyDirection > 0 && p.y >= worldBound1.y) || (flyDirection < 0 && p.y <= worldBound2.y)) Flip();
        return;
    }
    if (!boundedPath) return;
    const int face = m->faceDir;
    if ((face > 0 && p.x >= worldBound2.x) || (face < 0 && p.x <= worldBound1.x)) Flip();
}

void AirEnemyAI::OnDeath() {
    // A repeated call would run the base handling again and pick a new spin.
    if (state == State::DEAD) return;
    EnemyAI::OnDeath();
    if (engine::Rigidbody2D* body = mover() ? mover()->Body() : nullptr) {
        body->SetBodyType(engine::BodyType2D::Dynamic);
        body->SetGravityScale(gravityScale);
        // Rotation has to be unfrozen for the spin set below to turn the body.
        body->SetFreezeRotation(false);
        const int face = mover()->faceDir;
        body->SetAngularVelocity(static_cast<float>(engine::Random::Range(50, 540) * face));
    }
}

void AirEnemyAI::OnDisable() {
    // A living flyer that is switched off stays in the world and can be enabled again. The
    // IsDestroying test avoids a second Destroy when the disabling happens during destruction.
    if (state == State::DEAD && !object().IsDestroying()) world().Destroy(&object());
}

void AirEnemyAI::Flap() {
    if (state == State::DEAD || !enabled()) return;
    SoundPlayer::PlaySound(flapSound);
}

} // namespace game
