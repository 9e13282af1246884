/*
 * Slides an object from where it stands to a fixed end point in a routine that Hide starts and
 * that ends itself on arrival.
 */
#include "game/mechanisms/HideSpikes.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace game {

SB_COMPONENT(HideSpikes) {
    t.Field("distance", &HideSpikes::distance);
    t.Field("duration", &HideSpikes::duration);
    t.Field("direction", &HideSpikes::direction);
    t.Method("Hide", &HideSpikes::Hide);
}

void HideSpikes::Hide() { StartRoutine(Sink()); }

engine::Routine HideSpikes::Sink() {
    const engine::Vec3 start = object().Position();
    const engine::Vec3 end = start + direction * distance;
    float elapsed = 0;
    for (;;) {
        co_await engine::NextFixedStep();
        elapsed += engine::Time::FixedDelta();
        // A duration of zero or less would break the division, so it counts as finished on the
        // first step.
        float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
        // Interpolating from the saved start, instead of adding up small moves, keeps rounding
        // errors from piling up.
        object().SetPosition(start + (end - start) * t);
        if (t >= 1) co_return;
    }
}

} // namespace game
