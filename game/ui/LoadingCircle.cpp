/*
 * Spins its object by a time-based step each frame.
 */
#include "game/ui/LoadingCircle.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace game {

SB_COMPONENT(LoadingCircle) {
    t.Field("degreesPerSecond", &LoadingCircle::degreesPerSecond);
}

void LoadingCircle::Update() {
    // fmod keeps the sign and holds the angle within a turn, so it never grows large.
    const float angle =
        std::fmod(object().LocalRotation() - degreesPerSecond * engine::Time::UnscaledDelta(), 360.f);
    object().SetLocalRotation(angle);
}

} // namespace game
