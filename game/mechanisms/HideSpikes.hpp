#pragma once
// Arena spikes that sink out of the way (when a boss dies): Hide() moves the object by
// direction x distance over duration seconds, once per physics step, and leaves it there.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class HideSpikes : public engine::Component {
public:
    // --- authored
    float distance = 1; ///< units
    float duration = 1; ///< seconds
    engine::Vec3 direction{0, -1, 0};

    void Hide();

private:
    engine::Routine Sink();
};

} // namespace game
