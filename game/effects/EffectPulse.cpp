#include "game/effects/EffectPulse.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"

namespace game {

SB_COMPONENT(EffectPulse) {
    t.Field("s1", &EffectPulse::s1);
    t.Field("s2", &EffectPulse::s2);
    t.Field("duration", &EffectPulse::duration);
}

float EffectPulse::EaseInOut(float t) {
    float u = 2 * t;
    if (u < 1) return u * u / 2;
    return -((u - 1) * (u - 3) - 1) / 2;
}

void EffectPulse::Start() { duration = duration > 0 ? 1 / duration : 0; }

void EffectPulse::Update() {
    timeElapsed += engine::Time::Delta();
    float t = std::clamp(timeElapsed * duration, 0.f, 1.f);
    float e = EaseInOut(t);
    float s = s1 * (1 - e) + s2 * e;
    scale = {s, s, 1};
    object().SetLocalScale(engine::Vec2{s, s});
    // Only the end of a half-cycle turns it back: a frame of zero length (t = 0) must not.
    if (t >= 1) {
        timeElapsed = 0;
        std::swap(s1, s2);
    }
}

} // namespace game
