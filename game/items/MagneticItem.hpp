#pragma once
// An item the magnet can pull to the hero (coins, axes).
#include "engine/core/Handle.hpp"
#include "game/items/Item.hpp"

namespace engine {
class Object;
}

namespace game {

class UpDownRolling;

class MagneticItem : public Item {
public:
    engine::Handle<UpDownRolling> upDown;
    bool magnetized = false;
    /// The collider on the item's root.
    engine::Handle<engine::Collider2D> coll2d;

    /// Starts pulling the item towards `target` (yOffset above its origin); the pull speeds up by
    /// `force` every physics step. While the target's Health is dead the item drifts to a stop.
    void Magnetize(engine::Object& target, float yOffset, float force);

    void Awake() override;

private:
    engine::Routine Follow(engine::Handle<engine::Object> target, float yOffset, float force);
};

} // namespace game
