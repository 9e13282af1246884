/*
 * Turns a body's arrival at one spot of the surface into a bounded push on the matching spring of
 * the water. The entry is recorded first, then filtered by visibility and by side, and what passes
 * goes to LumoWater2D::Splash. The water creates these triggers in its Awake and sets their index
 * and water.
 */
#include "game/mechanisms/LumoWater2DCollider.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/MeshRenderer2D.hpp"
#include "game/core/Tags.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/LumoWater2D.hpp"

namespace game {

SB_COMPONENT(LumoWater2DCollider) {
    t.Field("index", &LumoWater2DCollider::index);
    t.Field("waveForce", &LumoWater2DCollider::waveForce);
}

void LumoWater2DCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.isTrigger) return;
    engine::Object& o = other.object();
    // An object with several colliders is listed once.
    if (std::none_of(inside_.begin(), inside_.end(), [&](const auto& h) { return h.Get() == &o; }))
        inside_.push_back(&o);
    LumoWater2D* w = water.Get();
    if (!w) return;
    // Unless the water allows it, a surface off screen is not disturbed. The object has already
    // been listed, so Inside stays right either way.
    if (!w->enabledOutsideScreen)
        if (auto* mesh = w->object().GetComponent<engine::MeshRenderer2D>(); mesh && !mesh->IsVisible()) return;
    const float y = object().Position().y;
    float force = 0;
    if (o.CompareTag(Tags::Player)) {
        GameMaster* gm = GameMaster::Instance;
        PlayerController* hero = gm ? gm->PlayerHero() : nullptr;
        if (!hero || hero->Position().y <= y) return;
        force = std::clamp(hero->Velocity().y, -w->maxHeroForce, w->maxHeroForce);
    } else {
        engine::Rigidbody2D* b = other.attachedRigidbody();
        if (!b || b->Position().y <= y) return;
        // A body of mass 3 falling at 5 units per second gives -15, which the default maxForce
        // cuts to -10.
        force = std::clamp(b->Velocity().y * b->Mass(), -w->maxForce, w->maxForce);
    }
    waveForce = force;
    w->Splash(index, force);
}

void LumoWater2DCollider::OnTriggerExit2D(engine::Collider2D& other) {
    engine::Object* o = &other.object();
    // Handles whose object no longer exists are dropped along with the one leaving.
    std::erase_if(inside_, [&](const auto& h) { return !h.Get() || h.Get() == o; });
}

} // namespace game
