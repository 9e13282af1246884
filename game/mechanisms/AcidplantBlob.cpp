/*
 * Extends Blob's fall with a starting velocity and a downward ray cast after gravity in each
 * physics step. Flop is reached either from the ray, with the hit point already stored, or from
 * Blob::OnCollide, in which case the blob's own position is used. Both ways end in Blob::Flop,
 * which destroys the object.
 */
#include "game/mechanisms/AcidplantBlob.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/effects/EffectPlayer.hpp"

namespace game {

SB_COMPONENT(AcidplantBlob) {
    t.Base<Blob>();
    t.Field("collisionMask", &AcidplantBlob::collisionMask);
    t.Field("startSpeed", &AcidplantBlob::startSpeed);
    t.Field("rayCastDistance", &AcidplantBlob::rayCastDistance);
}

void AcidplantBlob::Start() {
    if (engine::Rigidbody2D* b = body2d.Get()) b->SetVelocity({0, startSpeed});
}

void AcidplantBlob::FixedUpdate() {
    Blob::FixedUpdate();
    if (object().IsDestroying()) return;
    engine::Rigidbody2D* b = body2d.Get();
    const engine::Vec2 from = b ? b->Position() : object().Position2();
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, {0, -1}, rayCastDistance, collisionMask);
    if (hit) {
        // Set before Flop, which would otherwise replace the hit point with the blob's position.
        hitSomething_ = true;
        splashPoint_ = hit.point;
        Flop();
    }
}

void AcidplantBlob::Flop() {
    // A further call after the burst would leave another splash.
    if (object().IsDestroying()) return;
    if (!hitSomething_) {
        // Burst on the hero: the splash stays where the blob is.
        engine::Rigidbody2D* b = body2d.Get();
        splashPoint_ = b ? b->Position() : object().Position2();
    }
    if (!splashPrefab.empty())
        if (engine::Object* o = world().Instantiate(splashPrefab, engine::Vec3(splashPoint_, 0)))
            if (auto* e = o->GetComponent<EffectPlayer>()) e->Play(engine::Vec3(splashPoint_, 0));
    Blob::Flop();
}

void AcidplantBlob::OnDisable() {
    // Being switched off ends the blob directly, without a splash.
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
