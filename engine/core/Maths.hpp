#pragma once
// Scalar and vector helpers for movement, following and UI animation, with exact rounding, sign
// and overshoot rules. Angles are in degrees unless a name says otherwise.
#include "engine/core/Vector.hpp"

#include <limits>

namespace engine::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f; ///< multiply degrees by this to get radians
inline constexpr float Rad2Deg = 180.0f / Pi; ///< multiply radians by this to get degrees
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// lo if v < lo, else hi if v > hi, else v (no check that lo <= hi; NaN passes through).
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

/// (1 - t) * a + t * b with t not clamped; returns exactly a at t = 0 and exactly b at t = 1.
constexpr float LerpUnclamped(float a, float b, float t) {
    return (1.0f - t) * a + t * b;
}
/// LerpUnclamped with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where v lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

/// +1 for zero and positive values (also -0), -1 for negative values.
constexpr float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

/// Steps current towards target by at most maxDelta, never past it. A negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
/// Steps current towards target by a distance of at most maxDistance, never past it.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);

/// Critically damped smoothing towards target (the common game formula): velocity is the caller's
/// state, smoothTime (seconds, at least 0.0001) is roughly the time to reach the target, the change
/// is limited to maxSpeed (units per second; Infinity for none). When the result would pass the
/// target it is the target and velocity becomes 0. A deltaTime <= 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// The same on a vector: the change is limited in length, and "passing the target" means the new
/// position lies beyond the target as seen from the old one (positive dot product).
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Unsigned angle between two vectors in 0..180; 0 when either is (nearly) zero.
float Angle(Vec2 from, Vec2 to);
/// Angle from `from` to `to` in -180..180, positive counter-clockwise; opposite vectors give +180
/// (the sign of a zero cross product is +1).
float SignedAngle(Vec2 from, Vec2 to);
/// Shortest difference target - current between two angles, in -180..180.
float DeltaAngle(float current, float target);

/// Rounds to the nearest whole number, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
float RoundHalfEven(float v);
/// RoundHalfEven as an int; values beyond the int range saturate, NaN gives 0.
int RoundToInt(float v);

/// The vector turned counter-clockwise by `degrees`.
Vec2 Rotate(Vec2 v, float degrees);

/// True when a and b differ by at most a millionth of the larger magnitude (or of 1 near zero).
bool Approximately(float a, float b);

/// Closed range test: a value equal to either end is inside; the ends may come in either order.
constexpr bool InRange(float value, float a, float b) {
    return a <= b ? (value >= a && value <= b) : (value >= b && value <= a);
}

/// Wraps t into [0, length) (for length > 0), also for negative t.
float Repeat(float t, float length);
/// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);

} // namespace engine::Mathf

namespace engine::Easing {

// Each maps progress t (0..1) to an eased fraction that is 0 at t = 0 and 1 at t = 1; t is not clamped.
inline constexpr float BackOvershoot = 1.70158f;

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
/// With k = 2t: k^2 / 2 below the middle, -((k - 1)(k - 3) - 1) / 2 after it.
float InOutQuad(float t);
/// t^2 * (2.70158 t - 1.70158): dips below 0 first.
float InBack(float t);
/// With j = t - 1: j^2 * (2.70158 j + 1.70158) + 1: rises above 1 before settling.
float OutBack(float t);
float InOutBack(float t);
float OutBounce(float t);
float OutElastic(float t);

} // namespace engine::Easing
