/*
 * Computes movement, angle, rounding and easing helpers without keeping state of its own:
 * SmoothDamp's velocity lives in the caller's variable, which must be handed back on the next
 * call. The helpers build on each other: SignedAngle puts a sign on Angle, DeltaAngle and PingPong
 * wrap through Repeat, and RoundToInt saturates what RoundHalfEven returns.
 */
#include "engine/core/Maths.hpp"

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the last step land exactly: from 9 towards 10 by 3 gives 10,
    // not 12.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    Vec2 delta = target - current;
    float sqrDistance = delta.SqrLength();
    // The zero test keeps the division below from being 0 / 0. The sign test is needed because
    // squaring would make a negative maxDistance look like a reach.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance))
        return target;
    float distance = std::sqrt(sqrDistance);
    return current + delta / distance * maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Written as a negation so that a NaN deltaTime returns here too.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Cubic fit of exp(-x), accurate for the step sizes of a frame.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed limit works by shortening the gap: with maxSpeed 10 and smoothTime 0.5, a gap of
    // 20 is treated as 5.
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float limitedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float output = limitedTarget + (change + temp) * k;
    // Overshoot test as the common formula has it: the target side seen from the old position
    // against the side of the target the new position is on.
    if ((target - current > 0.0f) == (output > target)) {
        // Going from 10 down to 0, an output of -0.1 makes both sides of the test false, hence
        // equal, and the result snaps to 0.
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float sqrLength = change.SqrLength();
    // Shortens the whole vector, so the direction is kept; clamping each axis would bend the path.
    if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
    Vec2 limitedTarget = current - change;
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * k;
    Vec2 output = limitedTarget + (change + temp) * k;
    // The test is strict, so starting exactly on the target (product 0) does not reset the
    // velocity.
    if (Vec2::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec2{};
    }
    return output;
}

float Angle(Vec2 from, Vec2 to) {
    float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    float cosine = Clamp(Vec2::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(Vec2 from, Vec2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and
    // becomes -20 below. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float RoundHalfEven(float v) {
    if (!std::isfinite(v)) return v;
    // In double the fraction is exact for every float, so only true halves take the even branch.
    double value = v;
    double below = std::floor(value);
    double fraction = value - below;
    double result = below;
    // 2.5 stays at 2 because 2 is even, 3.5 goes up to 4, and -2.5 has an odd floor of -3 and so
    // goes up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
    return std::copysign(static_cast<float>(result), v); // -0.5 rounds to -0, as library rounding does
}

int RoundToInt(float v) {
    float r = RoundHalfEven(v);
    // Converting NaN or an out-of-range float to int is undefined, so those cases must leave
    // before the cast.
    if (std::isnan(r)) return 0;
    // 2^31 is exact in float; anything at or beyond it does not fit.
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

Vec2 Rotate(Vec2 v, float degrees) {
    float radians = degrees * Deg2Rad;
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Approximately(float a, float b) {
    float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6f * scale;
}

float Repeat(float t, float length) {
    // floor rounds down for negative t as well: -30 with length 360 becomes -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    return Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::fabs(r - length);
}

} // namespace engine::Mathf

namespace engine::Easing {

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return t * (2.0f - t);
}

float InOutQuad(float t) {
    float k = 2.0f * t;
    if (k < 1.0f) return k * k / 2.0f;
    // At t = 0.75, k is 1.5 and the result 0.875; at k = 1 both halves meet at 0.5.
    return -((k - 1.0f) * (k - 3.0f) - 1.0f) / 2.0f;
}

float InBack(float t) {
    return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
}

float OutBack(float t) {
    float j = t - 1.0f;
    return j * j * ((BackOvershoot + 1.0f) * j + BackOvershoot) + 1.0f;
}

float InOutBack(float t) {
    // The halving below halves the dip as well; with s at about 2.595 it is again about a tenth,
    // as in InBack.
    const float s = BackOvershoot * 1.525f;
    float k = 2.0f * t;
    if (k < 1.0f) return k * k * ((s + 1.0f) * k - s) / 2.0f;
    k -= 2.0f;
    return (k * k * ((s + 1.0f) * k + s) + 2.0f) / 2.0f;
}

float OutBounce(float t) {
    // n is d squared, so the first arc reaches 1 at t = 1 / d. Each later piece shifts t to the
    // middle of its arc, whose lowest point is the constant added, and neighbouring arcs meet at
    // 1.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The ends are pinned because the formula does not quite settle: at t = 1 it would give about
    // 1.0005.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float period = 2.0f * Mathf::Pi / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * period) + 1.0f;
}

} // namespace engine::Easing
