#pragma once
// Items the hero picks up by touching them. The item component sits on the root (with the body);
// a child holds the touch relay, Collectable. Each kind overrides OnCollect.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class FadeOuter;
class Item;

/// The touch relay on an item's child: the first touch by the hero runs the handler once, then
/// removes the item (at once, or through its fader).
class Collectable : public engine::Component {
public:
    /// What collecting does; cleared after its first call.
    std::function<void(engine::Collider2D& target)> onCollect;
    bool playSoundWhenCollect = true;
    engine::Handle<FadeOuter> fader;

    /// True once the handler has run.
    bool Collected() const { return collected_; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override { OnTriggerEnter2D(other); }

private:
    bool collected_ = false;
};

class Item : public engine::Component {
public:
    engine::Handle<Collectable> collectable;
    /// Depth the item takes when it starts.
    float z = 0;
    engine::Handle<engine::Rigidbody2D> body;
    /// Speed of the pop-out, and the horizontal share of its direction (vertical share 1).
    float startSpeed = 10;
    float speedX = 0.25f;

    /// Pops the item out from `position`, up and away from `hitPoint`.
    void Launch(engine::Vec2 position, engine::Vec2 hitPoint);
    /// What collecting does (nothing in the base).
    virtual void OnCollect(engine::Collider2D& /*target*/) {}
    /// Points the relay at OnCollect (done at start, or earlier by a touch that comes first).
    void Bind();

    void Start() override;
    /// Popped out of something (a bonus block, a chest, a boss) rather than placed.
    bool WasLaunched() const { return launched_; }

private:
    bool bound_ = false, launched_ = false;
};

} // namespace game
