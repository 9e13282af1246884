/*
 * Adds a sine offset to the angle captured in Start, advancing the phase by elapsed time so that
 * the pace does not depend on the frame rate.
 */
#include "game/map/Ticker.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace game {

SB_COMPONENT(Ticker) {
    t.Field("amplitude", &Ticker::amplitude);
    t.Field("speed", &Ticker::speed);
}

void Ticker::Start() {
    a0 = object().LocalRotation();
}

void Ticker::Update() {
    a += speed * engine::Time::Delta();
    object().SetLocalRotation(a0 + std::sin(a) * amplitude);
}

} // namespace game
