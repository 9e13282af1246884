#pragma once
// The weight power-up: collecting it drops at once every hovering coin within areaScale times the
// camera's view (coins next to solid ground and coins flying to a magnet stay).
#include "engine/core/Registry.hpp"
#include "game/items/Item.hpp"

namespace game {

class Weight : public Item {
public:
    /// Layers of the coins' pick-up areas.
    engine::LayerMask layerMask;
    /// Size of the searched box relative to the view, about the view's centre.
    float areaScale = 1.5f;
    void OnCollect(engine::Collider2D& target) override;
};

} // namespace game
