#pragma once
// A coin: +1 to the player's coins when collected; coins placed in the level (present at its
// start) also count for the level's statistics.
#include "game/items/MagneticItem.hpp"

namespace game {

class Coin : public MagneticItem {
public:
    /// A hovering coin next to solid ground: the weight power-up leaves it.
    bool ignoreWeight = false;
    /// Existed when the level began.
    bool statistical = false;

    /// Drops a hovering coin to the ground (weight power-up).
    void GetDown();
    void OnCollect(engine::Collider2D& target) override;
    void Start() override;
};

} // namespace game
