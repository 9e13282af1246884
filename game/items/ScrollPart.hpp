#pragma once
// The scroll part: collecting it completes the level. A boss's scroll starts hidden until the boss
// shows and launches it; one placed in the open is authored with hidden = false.
#include "game/items/Item.hpp"

namespace game {

class ScrollPart : public Item {
public:
    bool hidden = true;
    void OnCollect(engine::Collider2D& target) override;
    void Start() override;
};

} // namespace game
