/*
 * Integrates gravity into the body's velocity at each physics step and, on contact, hurts the hero
 * before ending through the virtual Flop, which derived blobs can extend.
 */
#include "game/mechanisms/Blob.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

SB_COMPONENT(Blob) {
    t.Base<ObstaclesCollide>();
    t.Field("body2d", &Blob::body2d);
    t.Field("gravity", &Blob::gravity);
    t.Field("splashPrefab", &Blob::splashPrefab);
}

void Blob::Awake() { forceGravity = {0, gravity}; }

void Blob::FixedUpdate() {
    // With gravity -9.8 and a step of 0.02 s, each step adds -0.196 to the vertical speed.
    if (engine::Rigidbody2D* b = body2d.Get()) b->SetVelocity(b->Velocity() + forceGravity * engine::Time::FixedDelta());
}

void Blob::OnCollide() {
    if (object().IsDestroying()) return; // burst already in this step
    HurtHero();
    Flop();
}

void Blob::Flop() {
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
