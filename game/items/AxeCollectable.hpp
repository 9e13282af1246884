#pragma once
// An axe lying in the level: collecting it gives the hero's launcher `count` axes (1 by default;
// the axe pack more).
#include "game/items/MagneticItem.hpp"

namespace game {

class AxeCollectable : public MagneticItem {
public:
    int count = 1;
    void OnCollect(engine::Collider2D& target) override;
};

} // namespace game
