/*
 * Checks curves made of keys, each with a time, a value and an in and an out tangent, first by
 * evaluating them and then by taking them through JSON. Evaluation is compared with exact key
 * values, with the held ends and with Hermite results worked out in the tests. Curves with no key,
 * one key or two keys at one time have their own cases. The JSON tests read a curve, write it and
 * read it back, then feed in faulty texts and compare the file and place that each error carries.
 */
#include "engine/core/Curve.hpp"

#include "engine/core/LoadError.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Curve;
using engine::CurveKey;
using engine::LoadError;

// A speed-by-angle curve with zero tangents everywhere.
Curve SlopeCurve() {
    return Curve{{-45, 1.25f}, {-30, 1.130f}, {0, 1}, {15, 0.926f}, {30, 0.741f}, {45, 0.5f}};
}

TEST(CurveTest, HitsEveryKeyExactlyAndHoldsTheEnds) {
    Curve curve = SlopeCurve();
    // Compared for equality, not nearness: at a key's time the stored value itself must come back,
    // with no rounding from the blend.
    for (const CurveKey& key : curve.Keys())
        EXPECT_EQ(curve.Evaluate(key.time), key.value) << key.time;
    struct Case {
        float t, value;
    };
    // The times just outside the keys show that the end values are held, not extrapolated.
    for (Case c : {Case{-1000, 1.25f}, Case{-45.001f, 1.25f}, Case{45.001f, 0.5f}, Case{90, 0.5f}})
        EXPECT_EQ(curve.Evaluate(c.t), c.value) << c.t;
}

TEST(CurveTest, ZeroTangentsGiveTheSmoothstepBlend) {
    Curve curve = SlopeCurve();
    struct Case {
        float t;
        float a, p, b, q; // segment a -> b with values p -> q
    };
    for (Case c : {Case{20, 15, 0.926f, 30, 0.741f}, Case{37.5f, 30, 0.741f, 45, 0.5f},
                   Case{-40, -45, 1.25f, -30, 1.13f}, Case{7, 0, 1, 15, 0.926f}}) {
        // For t = 20 between 15 and 30, s is 1/3 and the blend weight 3/9 - 2/27 = 7/27, so the
        // value is 0.926 - 0.185 * 7/27, about 0.878.
        float s = (c.t - c.a) / (c.b - c.a);
        EXPECT_NEAR(curve.Evaluate(c.t), c.p + (c.q - c.p) * (3 * s * s - 2 * s * s * s), 1e-6f) << c.t;
    }
}

TEST(CurveTest, TangentsShapeTheSegment) {
    // With tangents equal to the chord's slope a Hermite segment is the straight line.
    Curve line{{0, 0, 0, 2}, {1, 2, 2, 0}};
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-6f) << t;
    // Tangents scale with the segment's length: a steep out tangent overshoots above the end value.
    Curve bump{{0, 0, 0, 10}, {2, 1, 0, 0}};
    // The out tangent 10 times the length 2 is 20. Halfway it weighs 0.125 and adds 2.5 to the 0.5
    // from the end values, so the curve stands at 3 here.
    EXPECT_GT(bump.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(bump.Evaluate(2.0f), 1.0f);
}

TEST(CurveTest, DegenerateCurves) {
    EXPECT_EQ(Curve{}.Evaluate(3), 0.0f);
    Curve single{{2, 7}};
    EXPECT_EQ(single.Evaluate(-5), 7.0f);
    EXPECT_EQ(single.Evaluate(50), 7.0f);
    // A step: two keys at the same time; before it the first, from it on the last.
    Curve step{{0, 0}, {1, 0}, {1, 5}, {2, 5}};
    EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
    // At the shared time the later key wins, and the segment of zero length between the two is
    // never divided by.
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(step.Evaluate(1.5f), 5.0f);
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
    Curve curve{{30, 3}, {10, 1}};
    // Goes between two keys that the constructor already had to put in order, so both ways of
    // adding keys are covered.
    curve.AddKey({20, 2});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 10);
    EXPECT_EQ(curve.Keys()[1].time, 20);
    EXPECT_EQ(curve.Keys()[2].time, 30);
    EXPECT_EQ(curve.Evaluate(20), 2.0f);
}

TEST(CurveTest, JsonRoundTrip) {
    // The second key leaves out "out", which must read as 0 and still be written afterwards.
    auto json = nlohmann::json::parse(R"([{"t":0,"v":0,"in":0,"out":1},{"t":1,"v":2,"in":-0.5}])");
    Curve curve = json.get<Curve>();
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_EQ(curve.Keys()[0], (CurveKey{0, 0, 0, 1}));
    EXPECT_EQ(curve.Keys()[1], (CurveKey{1, 2, -0.5f, 0}));
    nlohmann::json written = curve;
    EXPECT_EQ(written.get<Curve>(), curve);
    EXPECT_EQ(written[1]["out"], 0);

    // An ordered_json keeps fields in the order they were written, so the text pins that order;
    // the plain json type sorts them by name.
    nlohmann::ordered_json ordered = curve;
    EXPECT_EQ(ordered.dump(),
              R"([{"t":0.0,"v":0.0,"in":0.0,"out":1.0},{"t":1.0,"v":2.0,"in":-0.5,"out":0.0}])");
    EXPECT_EQ(ordered.get<Curve>(), curve);
}

TEST(CurveTest, BadJsonNamesFileAndPlace) {
    struct Case {
        const char* json;
        const char* place;
    };
    // The place is the given prefix, then the key's index, then the field. It stops at the index
    // when the whole key is wrong or lacks a field, and 1e300 is a valid JSON number that does not
    // fit a float.
    const Case cases[] = {
        {R"({"t":0})", "/speed"},
        {R"([{"t":0,"v":1}, 3])", "/speed/1"},
        {R"([{"t":0,"v":1}, {"v":2}])", "/speed/1"},
        {R"([{"t":0,"v":"fast"}])", "/speed/0/v"},
        {R"([{"t":0,"v":1,"out":null}])", "/speed/0/out"},
        {R"([{"t":0,"v":1,"outt":2}])", "/speed/0/outt"},
        {R"([{"t":1e300,"v":1}])", "/speed/0/t"},
    };
    for (const Case& c : cases) {
        try {
            Curve::FromJson(nlohmann::json::parse(c.json), "templates/mover.json", "/speed");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "templates/mover.json") << c.json;
            EXPECT_EQ(e.Place(), c.place) << c.json;
        }
    }
    // Through the library's conversion the place is relative to the curve.
    try {
        (void)nlohmann::json::parse(R"([{"t":0,"v":1},{"t":"x","v":1}])").get<Curve>();
        ADD_FAILURE() << "accepted a text time";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Place(), "/1/t");
    }
}

} // namespace
