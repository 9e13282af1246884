#pragma once
// A health vial: heals the hero by `value` when collected.
#include "game/items/Item.hpp"

namespace game {

class HealthVial : public Item {
public:
    float value = 1;
    void OnCollect(engine::Collider2D& target) override;
};

} // namespace game
