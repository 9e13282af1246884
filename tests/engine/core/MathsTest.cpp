/*
 * Table-driven checks of the engine's scalar, vector, angle and easing functions, run without a
 * world or any frame loop. A test mostly loops over a small local Case table and streams the input
 * into the failure message, so a broken row can be told from its neighbours. Exact comparison is
 * used where callers may depend on an exact value, and a tolerance where sines, roots or long sums
 * round. The smoothing tests carry a velocity from call to call by reference, so there the order
 * of calls is part of the result.
 */
#include "engine/core/Maths.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace engine;

// Both zeros count as positive, so the result is never 0 and can be used as a direction factor.
// The 1e-30 rows show that there is no dead zone around zero.
TEST(MathsTest, SignOfZeroIsPlusOne) {
    struct Case {
        float value, sign;
    };
    for (Case c :
         {Case{0.0f, 1}, Case{-0.0f, 1}, Case{1e-30f, 1}, Case{-1e-30f, -1}, Case{5, 1}, Case{-5, -1}})
        EXPECT_EQ(Mathf::Sign(c.value), c.sign) << c.value;
}

TEST(MathsTest, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value, rounded;
    };
    // 0.49999997f is the float just below one half. Adding 0.5 to it in float arithmetic gives
    // exactly 1, so a floor(x + 0.5) implementation would return 1 where 0 is expected. The 19.5
    // to 90.5 rows have odd and even whole parts, so always rounding halves up, or always down,
    // fails one of them.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},        {3.5f, 4},        {-0.5f, 0},
                          {-1.5f, -2}, {-2.5f, -2}, {0.49999997f, 0}, {0.50000006f, 1}, {2.4f, 2},
                          {2.6f, 3},   {-2.6f, -3}, {19.5f, 20},      {20.5f, 20},      {89.5f, 90},
                          {90.5f, 90}, {7, 7}};
    for (Case c : cases) {
        EXPECT_EQ(Mathf::RoundHalfEven(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << c.value;
        // The library's own ties-to-even rounding agrees in the default rounding mode.
        EXPECT_EQ(Mathf::RoundHalfEven(c.value), std::nearbyint(c.value)) << c.value;
    }
    // -0.0f == 0.0f holds, so the table above cannot see the sign of a zero result. The sign bit
    // has to be asked for separately.
    EXPECT_TRUE(std::signbit(Mathf::RoundHalfEven(-0.5f)));
}

// Converting a float outside the range of int is undefined behaviour in C++, so the limits must be
// applied before the cast. NaN compares false with everything and would slip through plain range
// tests, hence its own expectation of 0.
TEST(MathsTest, RoundToIntSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundToInt(-3e9f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // -2^31 is exactly representable as a float and is a valid int, so it must come through as
    // itself.
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), std::numeric_limits<int>::min());
}

// With ends 10 and 20, t = -1 gives 10 + 10 * -1 = 0 unclamped, while the clamped form treats t as
// 0 and returns 10. At t = 2 the pair is 30 and 20.
TEST(MathsTest, LerpClampsButLerpUnclampedExtrapolates) {
    struct Case {
        float t, clamped, unclamped;
    };
    for (Case c :
         {Case{-1, 10, 0}, Case{0, 10, 10}, Case{0.25f, 12.5f, 12.5f}, Case{1, 20, 20}, Case{2, 20, 30}}) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, c.t), c.unclamped) << c.t;
    }
    // The ends are exact, which the "until t is exactly 1" loops rely on.
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    // The sum a + (b - a) * t can round to a neighbour of b even at t = 1. EXPECT_EQ rather than
    // EXPECT_FLOAT_EQ is deliberate here, as a loop waiting for equality would not end on a near
    // miss.
    EXPECT_EQ(Mathf::LerpUnclamped(0.3f, 123.456f, 1.0f), 123.456f);
    EXPECT_EQ(Mathf::Lerp(Vec2{0, 0}, Vec2{2, -4}, 5.0f), (Vec2{2, -4}));
    EXPECT_EQ(Mathf::LerpUnclamped(Vec2{0, 0}, Vec2{2, -4}, -1.0f), (Vec2{-2, 4}));
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // The unclamped fraction would be (40 - 10) / (20 - 10) = 3, so the result is limited to 1.
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 40), 1.0f);
    // Equal ends make the plain quotient 0 / 0, which is NaN. The rule for an empty span is 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
}

TEST(MathsTest, ClampKeepsTheOrderOfTests) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathsTest, ClosedRangesIncludeBothEnds) {
    struct Case {
        float value, a, b;
        bool inside;
    };
    // The ends may come in either order, as in the rows with a = 1 and b = -1, and equal ends
    // accept just that one value. 0.6000001f and 2.0000002f are the next floats above their
    // limits, so the comparison may not have a tolerance.
    const Case cases[] = {{-0.6f, -0.6f, 0.6f, true},
                          {0.6f, -0.6f, 0.6f, true},
                          {0, -0.6f, 0.6f, true},
                          {0.6000001f, -0.6f, 0.6f, false},
                          {-1, 1, -1, true},
                          {1, 1, -1, true},
                          {2, 2, 2, true},
                          {2.0000002f, 2, 2, false}};
    for (Case c : cases)
        EXPECT_EQ(Mathf::InRange(c.value, c.a, c.b), c.inside) << c.value;
}

TEST(MathsTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    // The step is a size without a sign: moving down from 1 towards -1 by 0.5 gives 0.5, not 1.5.
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    // The input axis decays by 3 per second: it reaches 0 and never goes below.
    float axis = 1.0f;
    // Each frame takes off 0.05, so about 20 frames cover the distance of 1. The remaining ones
    // check that the value rests on exactly 0 and does not swing around it.
    for (int frame = 0; frame < 30; ++frame)
        axis = Mathf::MoveTowards(axis, 0.0f, 3.0f / 60.0f);
    EXPECT_EQ(axis, 0.0f);

    // The step is measured along the line, not per axis: the distance is 5, so a step of 1 moves
    // by (3/5, 4/5).
    EXPECT_EQ(Mathf::MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 1.0f), (Vec2{0.6f, 0.8f}));
    EXPECT_EQ(Mathf::MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 5.0f), (Vec2{3, 4}));
    // With no distance left, dividing by the length would give NaN, so arrival has to be decided
    // before the division.
    EXPECT_EQ(Mathf::MoveTowards(Vec2{1, 1}, Vec2{1, 1}, 0.0f), (Vec2{1, 1}));
}

// One step of the published critically damped formula, written out term by term.
float ReferenceStep(float position, float target, float& velocity, float smoothTime, float dt) {
    // For a smooth time of 0.15 and 60 frames a second, omega is 13.33 and x is 0.2222. The
    // polynomial is then about 1.2485 and k, which stands in for exp(-x), about 0.801.
    float omega = 2 / smoothTime, x = omega * dt;
    float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float c = position - target;
    // tmp needs the velocity from before this step, so it must be computed before the next
    // statement overwrites it. From rest at 0 with target 10, c is -10 and tmp -2.222, and the
    // returned position is 10 - 12.222 * 0.801, about 0.21.
    float tmp = (velocity + omega * c) * dt;
    velocity = (velocity - omega * tmp) * k;
    return target + (c + tmp) * k;
}

// The reference has neither a speed limit nor a snap at the target, so Infinity is passed as the
// maximum speed. Position and velocity are compared every frame, and ASSERT stops at the first
// difference because each step builds on the one before.
TEST(MathsTest, SmoothDampFollowsTheCriticallyDampedFormula) {
    float position = 0, velocity = 0, refPosition = 0, refVelocity = 0;
    for (int frame = 0; frame < 20; ++frame) {
        position = Mathf::SmoothDamp(position, 10, velocity, 0.15f, Mathf::Infinity, 1.0f / 60);
        refPosition = ReferenceStep(refPosition, 10, refVelocity, 0.15f, 1.0f / 60);
        ASSERT_FLOAT_EQ(position, refPosition) << frame;
        ASSERT_FLOAT_EQ(velocity, refVelocity) << frame;
        ASSERT_LE(position, 10.0f);
    }
}

// The rows cover rising, falling and short moves. The last has a smooth time of 0, where the plain
// formula would divide by zero.
TEST(MathsTest, SmoothDampReachesWithoutOvershooting) {
    struct Case {
        float start, target, smoothTime;
    };
    // The approach is asymptotic: close after a few seconds of frames, never on the far side of the target.
    for (Case c : {Case{0, 10, 0.15f}, Case{10, -3, 0.15f}, Case{-2, -2.5f, 0.5f}, Case{0, 1, 0.0f}}) {
        float position = c.start, velocity = 0;
        for (int frame = 0; frame < 300; ++frame) {
            float before = position;
            position =
                Mathf::SmoothDamp(position, c.target, velocity, c.smoothTime, Mathf::Infinity, 1.0f / 60);
            // InRange accepts its ends in either order, so one check serves both directions. It
            // also fails if the motion ever turns back, since the lower end is the previous
            // position and not the start.
            ASSERT_TRUE(Mathf::InRange(position, before, c.target)) << c.start << " frame " << frame;
        }
        EXPECT_NEAR(position, c.target, 1e-3f) << c.start << " -> " << c.target;
    }
}

TEST(MathsTest, SmoothDampSnapsToTheTargetWhenItWouldPassIt) {
    struct Case {
        float start, target, velocity;
    };
    // A catch-up: a velocity of 1000 x the offset passes the target within one frame.
    for (Case c : {Case{0, 5, 5000}, Case{4, -2, -6000}, Case{1, 1.5f, 500}}) {
        // SmoothDamp both reads and writes the velocity. In the first row the plain formula would
        // land near 66.9 for a target of 5, so the result must be cut to the target itself, and
        // exactly.
        float velocity = c.velocity;
        EXPECT_EQ(Mathf::SmoothDamp(c.start, c.target, velocity, 0.15f, Mathf::Infinity, 1.0f / 60),
                  c.target);
        EXPECT_EQ(velocity, 0.0f) << "snapping stops the motion";
    }
}

TEST(MathsTest, SmoothDampHonoursMaxSpeedAndZeroDelta) {
    float velocity = 0;
    float position = Mathf::SmoothDamp(0, 100, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_GT(position, 0.0f);
    // A limit of 2 units per second over 0.1 s allows 0.2 units at most. The small extra covers
    // rounding.
    EXPECT_LE(position, 0.2f + 1e-6f);
    float v = 3;
    // A step of no time must change neither position nor velocity. Deriving the velocity from
    // distance / dt would divide by zero here.
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 9.0f, v, 0.15f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(v, 3.0f);
}

TEST(MathsTest, SmoothDampVectorSnapsWhenPassingTheTarget) {
    Vec2 velocity{};
    Vec2 position{0, 0};
    const Vec2 target{3, -4};
    for (int frame = 0; frame < 60; ++frame) {
        Vec2 next = Mathf::SmoothDamp(position, target, velocity, 0.15f, Mathf::Infinity, 1.0f / 60);
        // The dot product is positive once next lies beyond the target along the direction of
        // travel. Halfway, at (1.5, -2), it is (3, -4) . (-1.5, 2) = -12.5; at twice the distance
        // it would be +25.
        ASSERT_LE(Vec2::Dot(target - position, next - target), 0.0f) << frame;
        position = next;
    }
    EXPECT_LT(Vec2::Distance(position, target), 1e-3f);
    // A catch-up velocity of 1000 x the offset passes the target in one frame and snaps there.
    position = {0, 0};
    velocity = (target - position) * 1000.0f;
    EXPECT_EQ(Mathf::SmoothDamp(position, target, velocity, 0.15f, Mathf::Infinity, 1.0f / 60), target);
    EXPECT_EQ(velocity, (Vec2{}));
}

TEST(MathsTest, AnglesUnsignedAndSigned) {
    struct Case {
        Vec2 from, to;
        float angle, signedAngle;
    };
    // Counterclockwise is positive, so turning from up (0, 1) to the right is negative. Opposite
    // vectors give +180 whichever way they are listed, a zero vector gives 0, and the lengths do
    // not matter, as the (2, 0) to (0, 5) row shows.
    const Case cases[] = {
        {{0, 1}, {0, 1}, 0, 0},      {{0, 1}, {1, 1}, 45, -45},
        {{0, 1}, {-1, 1}, 45, 45},   {{1, 0}, {0, 1}, 90, 90},
        {{1, 0}, {0, -1}, 90, -90},  {{1, 0}, {-1, 0}, 180, 180},
        {{0, 1}, {0, -1}, 180, 180}, {{0, 1}, {0.5f, 0.8660254f}, 30, -30},
        {{0, 0}, {1, 0}, 0, 0},      {{2, 0}, {0, 5}, 90, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Angle(c.from, c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Mathf::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f) << c.to.x << "," << c.to.y;
    }
    // The table's tolerance would hide a tiny angle from an arccosine of a value just below 1, so
    // equality is asked for here.
    EXPECT_EQ(Mathf::Angle(Vec2{0, 1}, Vec2{0, 1}), 0.0f) << "flat ground is exactly 0";
}

TEST(MathsTest, DeltaRepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // 540 wraps to a half turn, and that half turn is reported as +180 rather than -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    // Negative input wraps up into the range, whereas std::fmod would keep the sign and return
    // -0.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2), 1.5f);
    // The value runs up to 2 and back with a period of 4, so 2.5 is on the way down at 4 - 2.5 =
    // 1.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2), 0.0f);
}

TEST(MathsTest, RotateTurnsCounterClockwise) {
    struct Case {
        Vec2 v;
        float degrees;
        Vec2 expected;
    };
    const Case cases[] = {{{1, 0}, 90, {0, 1}},
                          {{1, 0}, -90, {0, -1}},
                          {{0, 2}, 90, {-2, 0}},
                          {{1, 0}, 180, {-1, 0}},
                          {{1, 1}, 45, {0, std::sqrt(2.0f)}},
                          {{3, 4}, 360, {3, 4}}};
    for (const Case& c : cases) {
        Vec2 r = Mathf::Rotate(c.v, c.degrees);
        // Sines and cosines of angles turned into radians are inexact, so even quarter turns are
        // compared with a tolerance.
        EXPECT_NEAR(r.x, c.expected.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(r.y, c.expected.y, 1e-5f) << c.degrees;
    }
}

TEST(MathsTest, NormalisingZeroStaysZero) {
    // A zero vector has no direction, and dividing by its length would give NaN in both parts.
    EXPECT_EQ(Vec2{}.Normalized(), (Vec2{}));
    Vec2 n = Vec2{3, 4}.Normalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(MathsTest, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
    // The tolerance grows with the size of the numbers: a gap of 0.5 is accepted at a million but
    // one of 8 is not. Near zero a fixed minimum takes over, somewhere between 1e-7 and 1e-4.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 8.0f));
}

TEST(MathsTest, EasingsStartAtZeroAndEndAtOne) {
    using Fn = float (*)(float);
    const Fn easings[] = {Easing::Linear,    Easing::InQuad,    Easing::OutQuad,
                          Easing::InOutQuad, Easing::InBack,    Easing::OutBack,
                          Easing::InOutBack, Easing::OutBounce, Easing::OutElastic};
    for (Fn f : easings) {
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f);
    }
}

TEST(MathsTest, EasingShapes) {
    // Back easing with overshoot 1.70158: back-in dips below 0, back-out rises above 1.
    EXPECT_FLOAT_EQ(Easing::InBack(0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f));
    // By the formula above this is 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046.
    EXPECT_LT(Easing::InBack(0.2f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::OutBack(0.5f), 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.0f);
    EXPECT_GT(Easing::OutBack(0.7f), 1.0f);
    EXPECT_LT(Easing::InOutBack(0.1f), 0.0f);
    EXPECT_GT(Easing::InOutBack(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::InOutBack(0.5f), 0.5f);
    // In-out quad: k = 2t, k^2 / 2 then -((k - 1)(k - 3) - 1) / 2.
    EXPECT_FLOAT_EQ(Easing::InOutQuad(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Easing::InOutQuad(0.5f), 0.5f);
    // Here k is 1.5, so the second branch gives -((0.5)(-1.5) - 1) / 2 = 0.875, the mirror of
    // 0.125 at t = 0.25.
    EXPECT_FLOAT_EQ(Easing::InOutQuad(0.75f), 0.875f);
    EXPECT_FLOAT_EQ(Easing::OutQuad(0.5f), 0.75f);
    // Repeatedly adding 0.01 collects rounding error, so t may miss 1 exactly. The end point
    // itself is covered by the test before this one.
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(Easing::OutBounce(t), 0.0f) << t;
        EXPECT_LE(Easing::OutBounce(t), 1.0f + 1e-6f) << t;
    }
    EXPECT_GT(Easing::OutElastic(0.1f), 1.0f);
}

} // namespace
