#pragma once
// Back easing with the usual overshoot (1.70158) and an unclamped lerp, for windows, notices and fades.
namespace game::Easing {

/// Back-in (`in`: dips below 0 first) or back-out (rises above 1 before settling); 0 at k = 0, 1 at k = 1.
float BackInOrOut(float k, bool in);
/// (1 - t) a + t b, t not clamped.
float Lerp(float a, float b, float t);

} // namespace game::Easing
