/*
 * Back-out is back-in turned around, out(k) = 1 - in(1 - k): at k = 0.5 they give about 1.088 and
 * -0.088.
 */
#include "game/ui/Easing.hpp"

namespace game::Easing {

float BackInOrOut(float k, bool in) {
    constexpr float s = 1.70158f;
    if (in) return k * k * ((s + 1) * k - s);
    const float j = k - 1;
    return j * j * ((s + 1) * j + s) + 1;
}

float Lerp(float a, float b, float t) {
    return (1 - t) * a + t * b;
}

} // namespace game::Easing
