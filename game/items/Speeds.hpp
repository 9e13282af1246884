#pragma once
// The item that gives the speed power-up: the hero runs twice as fast for a while. Collecting it starts the
// effect from effectorPrefab, or gives the running one its full time again.
#include "engine/core/Registry.hpp"
#include "game/items/Item.hpp"

namespace game {

class Speeds : public Item {
public:
    engine::TemplateRef effectorPrefab;
    void OnCollect(engine::Collider2D& target) override;
};

} // namespace game
