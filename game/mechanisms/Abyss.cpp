/*
 * Turns contact with the trigger into damage equal to the victim's current hit points, sent
 * through the GameMaster for the player and straight to Health for others.
 */
#include "game/mechanisms/Abyss.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Tags.hpp"
#include "game/hero/Health.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(Abyss) {}

void Abyss::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Object* o = &other.object();
    Health* h = o->GetComponent<Health>();
    // The collider may sit on a child without Health, so the object holding its rigidbody is tried
    // next.
    if (!h)
        if (engine::Rigidbody2D* rb = other.attachedRigidbody()) {
            o = &rb->object();
            h = o->GetComponent<Health>();
        }
    if (!h || !h->IsAlive()) return;
    if (o->CompareTag(Tags::Player)) {
        if (GameMaster* gm = GameMaster::Instance) gm->HitPlayer(h->HitPoints());
        return;
    }
    h->TakeDamage(h->HitPoints());
}

} // namespace game
