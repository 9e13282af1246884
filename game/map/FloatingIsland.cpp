/*
 * Advances a phase each frame, reverses its rate at either end, and places the object by the eased
 * phase.
 */
#include "game/map/FloatingIsland.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace game {

SB_COMPONENT(FloatingIsland) {
    t.Field("posA", &FloatingIsland::posA);
    t.Field("posB", &FloatingIsland::posB);
    t.Field("dt", &FloatingIsland::dt);
    t.Field("t", &FloatingIsland::t);
}

// Two parabolas that meet at 0.5: a phase of 0.25 gives 0.125 and 0.75 gives 0.875.
float FloatingIsland::EaseInOut(float t) {
    const float k = 2 * t;
    if (k < 1) return k * k / 2;
    return -((k - 1) * (k - 3) - 1) / 2;
}

void FloatingIsland::Update() {
    t += dt * engine::Time::Delta();
    // The sign of dt is tested too, so a phase resting on an end is not turned back outwards.
    if ((dt > 0 && t >= 1) || (dt < 0 && t <= 0)) {
        dt = -dt;
        t = std::clamp(t, 0.f, 1.f);
    }
    const float e = EaseInOut(t);
    object().SetLocalPosition(posA + (posB - posA) * e);
}

} // namespace game
