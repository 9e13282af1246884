#pragma once
// One trigger along a water surface, standing for surface point `index`: something coming down
// through it from above pushes that point by its vertical speed (the hero) or momentum (other
// bodies), bounded by the water's maxHeroForce or maxForce.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace game {

class LumoWater2D;

class LumoWater2DCollider : public engine::Component {
public:
    int index = 0;
    float waveForce = 0; ///< the last push made through this trigger
    engine::Handle<LumoWater2D> water;

    /// Objects inside it now.
    const std::vector<engine::Handle<engine::Object>>& Inside() const { return inside_; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    std::vector<engine::Handle<engine::Object>> inside_;
};

} // namespace game
