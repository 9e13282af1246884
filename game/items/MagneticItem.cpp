/*
 * Flies an item to a target by steering its body from a routine. Magnetize first takes the item
 * out of normal physics, then Follow sets a new velocity every fixed step. Follow has no arrival
 * test, so it runs on until the body or the item is gone.
 */
#include "game/items/MagneticItem.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/effects/UpDownRolling.hpp"
#include "game/hero/Health.hpp"

namespace game {

SB_COMPONENT(MagneticItem) {
    t.Base<Item>();
    t.Field("upDown", &MagneticItem::upDown);
}

void MagneticItem::Awake() {
    if (auto* c = GetComponent<engine::Collider2D>()) coll2d = c;
}

void MagneticItem::Magnetize(engine::Object& target, float yOffset, float force) {
    // Only the root's collider goes off; the relay on the child must still feel the hero's touch.
    if (auto* c = coll2d.Get()) c->SetEnabled(false);
    if (auto* b = body.Get()) {
        b->SetBodyType(engine::BodyType2D::Kinematic);
        b->SetVelocity({0, 0});
    }
    if (auto* u = upDown.Get()) u->Stop();
    magnetized = true;
    engine::Vec3 p = object().Position();
    object().SetPosition(engine::Vec3(p.x, p.y, -9));
    StartRoutine(Follow(target.GetHandle(), yOffset, force));
}

engine::Routine MagneticItem::Follow(engine::Handle<engine::Object> target, float yOffset, float force) {
    engine::Vec2 direction;
    float speed = force;
    for (;;) {
        engine::Object* t = target.Get();
        Health* h = t ? t->GetComponent<Health>() : nullptr;
        auto* b = body.Get();
        if (!b) co_return;
        if (t && (!h || h->IsAlive()))
            direction = (engine::Vec2{t->Position().x, t->Position().y + yOffset} - b->Position()).Normalized();
        else
            direction = direction * 0.9f;
        // With force 0.2 the speed runs 0.2, 0.4, 0.6 and so on. If the target dies after the step
        // at 1.0, the next gives 1.2 * 0.9 = 1.08; the shrinking direction outweighs the growing
        // speed only some steps later.
        b->SetVelocity(direction * speed);
        speed += force;
        co_await engine::NextFixedStep();
    }
}

} // namespace game
