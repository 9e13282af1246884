#pragma once
// The item that gives the shield: no damage for a while, and enemies that touch it are hurt. Collecting it
// starts the effect from effectorPrefab, or gives the running one its full time again.
#include "engine/core/Registry.hpp"
#include "game/items/Item.hpp"

namespace game {

class Shield : public Item {
public:
    engine::TemplateRef effectorPrefab;
    void OnCollect(engine::Collider2D& target) override;
};

} // namespace game
