#pragma once
// The item that gives the magnet: coins and axes nearby fly to the hero for a while. Collecting it starts the
// effect from effectorPrefab, or gives the running one its full time again.
#include "engine/core/Registry.hpp"
#include "game/items/Item.hpp"

namespace game {

class Magnet : public Item {
public:
    engine::TemplateRef effectorPrefab;
    void OnCollect(engine::Collider2D& target) override;
};

} // namespace game
