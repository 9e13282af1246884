/*
 * Turns the hero's touch on an item's child into one OnCollect call on the item at the root, then
 * removes the item. Bind joins the two by storing a callback in the Collectable, from Start or
 * from a touch that comes sooner. Launch throws an item out and marks it as launched.
 */
#include "game/items/Item.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Tags.hpp"
#include "game/effects/FadeOuter.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Collectable) {
    t.Field("playSoundWhenCollect", &Collectable::playSoundWhenCollect);
    t.Field("fader", &Collectable::fader);
}

SB_COMPONENT(Item) {
    t.Field("collectable", &Item::collectable);
    t.Field("z", &Item::z);
    t.Field("body", &Item::body);
    t.Field("startSpeed", &Item::startSpeed);
    t.Field("speedX", &Item::speedX);
}

void Collectable::OnTriggerEnter2D(engine::Collider2D& other) {
    // Stay events land here too, so a touch that found no handler is tried again while contact
    // lasts, and collected_ stops a second collection.
    if (collected_ || !other.object().CompareTag(Tags::Player)) return;
    engine::Object* root = object().Parent();
    // A touch in the step before the item's start still collects it: bind the handler now.
    if (!onCollect && root)
        if (Item* item = root->GetComponent<Item>()) item->Bind();
    if (!onCollect) return; // no handler: nothing collected, so nothing is removed
    // Moved to a local and cleared before the call, so a touch raised while the handler runs
    // cannot run it twice.
    auto handler = std::move(onCollect);
    onCollect = nullptr;
    collected_ = true;
    handler(other);
    if (playSoundWhenCollect && Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->powerup);
    if (FadeOuter* f = fader.Get()) {
        f->Do();
        SetEnabled(false);
    } else if (root) {
        world().Destroy(root);
    } else {
        world().Destroy(&object());
    }
}

void Item::Bind() {
    if (bound_) return;
    bound_ = true;
    if (Collectable* c = collectable.Get())
        c->onCollect = [this](engine::Collider2D& target) { OnCollect(target); };
}

void Item::Start() {
    Bind();
    engine::Vec3 p = object().Position();
    object().SetPosition(engine::Vec3(p.x, p.y, z));
}

void Item::Launch(engine::Vec2 position, engine::Vec2 hitPoint) {
    launched_ = true;
    if (auto* b = body.Get()) b->SetPosition(position);
    object().SetPosition(engine::Vec3(position, 0.f));
    // Equal x counts as left. With the default speeds, position.x 3 and hitPoint.x 2 give (0.25,
    // 1) * 10 = (2.5, 10).
    float s = position.x > hitPoint.x ? 1.f : -1.f;
    if (auto* b = body.Get()) b->SetVelocity(engine::Vec2{s * speedX, 1} * startSpeed);
}

} // namespace game
