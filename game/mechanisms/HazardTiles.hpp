#pragma once
// Makes the tiles marked "hazard" (spikes) hurt: when the level starts, every row of neighbouring
// hazard cells of every tile layer gets one trigger area on the layer "Hazards" with an
// ObstaclesCollide, low over the cells (high under them when the tile is flipped upside down), so a
// hero standing on spikes is inside it. The cells themselves keep their colliders: the hero stands
// on the spikes and is hurt once per blink.
#include "engine/core/Component.hpp"

namespace game {

class HazardTiles : public engine::Component {
public:
    // --- authored
    float height = 0.5f; ///< units of the trigger above the cell's bottom edge
    float damage = 1;

    /// Trigger areas made at the start.
    int AreaCount() const { return areas_; }

    void Start() override;

private:
    int areas_ = 0;
};

} // namespace game
