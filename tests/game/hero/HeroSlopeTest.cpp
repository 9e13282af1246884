// The hero over hills, pressed through the on-screen buttons: running (the button held) and walking
// (the button tapped, so the hero also slows and stops on the slopes), in both directions. Over the
// whole way, from flat ground before a hill to flat ground past its far foot, the hero stays on the
// ground every physics step, keeps to the surface under its box and never changes height by more
// than the slope gives for the distance it moved.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/physics/PolygonCollider2D.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {
namespace {

using engine::Vec2;

constexpr float kDeg2Rad = 3.14159265f / 180;
// Half the width between the mover's two downward rays: the box is 0.8 wide, its skin 0.015.
constexpr float kRayHalfSpan = 0.4f - 0.015f;

// Ground height along x as a polyline; flat beyond its ends.
struct Surface {
    std::vector<Vec2> points;
    float At(float x) const {
        if (x <= points.front().x) return points.front().y;
        for (size_t i = 1; i < points.size(); ++i) {
            if (x > points[i].x) continue;
            Vec2 a = points[i - 1], b = points[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
        return points.back().y;
    }
    // The box rests on the higher of the grounds under its two downward rays.
    float Rest(float x) const { return std::max(At(x - kRayHalfSpan), At(x + kRayHalfSpan)); }
};

enum class Course {
    Built,  // a one-unit hill of the case's angle built on dev/flat's ground
    Tiles,  // dev/slopes: the 45-degree tile hill with a plateau
    Planks, // dev/slopes: 45-degree slopes meeting one-way planks at their feet and tops, a plateau
};

struct SlopeCase {
    const char* name;
    Course course;
    float degrees;
};

const SlopeCase kCourses[] = {
    {"built15", Course::Built, 15}, {"built27", Course::Built, 26.565f}, {"built35", Course::Built, 35},
    {"built45", Course::Built, 45}, {"tiles45", Course::Tiles, 45},      {"planks45", Course::Planks, 45},
};

void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name;
}

using Param = std::tuple<SlopeCase, bool /*rightwards*/, bool /*running*/>;

class HeroOnSlopes : public HeroScene, public ::testing::WithParamInterface<Param> {
protected:
    // Loads the course and returns its ground profile.
    Surface Build(const SlopeCase& c) {
        switch (c.course) {
        case Course::Built: {
            Load("dev/flat"); // ground at y = 2 from the wall at x = 1 to the stone at x = 17
            float run = 1 / std::tan(c.degrees * kDeg2Rad), x0 = 5.5f, top = 1.5f;
            Vec2 a{x0, 2}, b{x0 + run, 3}, d{x0 + run + top, 3}, e{x0 + 2 * run + top, 2};
            auto* hill = w.CreateObject("Hill");
            hill->SetLayer(engine::Project::LayerIndex("Solid"));
            hill->AddComponent<engine::PolygonCollider2D>()->SetPoints({a, e, d, b});
            return {{a, b, d, e}};
        }
        case Course::Tiles:
            Load("dev/slopes");
            return {{{7, 2}, {9, 4}, {12, 4}, {14, 2}}};
        case Course::Planks:
            Load("dev/slopes");
            return {{{23, 2}, {24, 3}, {28, 3}, {29, 4}, {32, 4}, {33, 3}, {36, 3}, {37, 2}}};
        }
        return {};
    }
};

TEST_P(HeroOnSlopes, StaysOnTheGroundEveryStepOverTheHill) {
    const auto& [c, rightwards, running] = GetParam();
    Surface ground = Build(c);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Start on flat ground a little before the hill and end a little past its far foot.
    const float first = ground.points.front().x, last = ground.points.back().x;
    const float start = rightwards ? first - 1.5f : last + 1.5f;
    const float finish = rightwards ? last + 1.2f : first - 1.2f;
    hero->object().SetPosition(Vec2{start, 2});
    Frames(20);
    ASSERT_TRUE(mover->isBelow());
    ASSERT_NEAR(Feet().y, 2, 1e-3f);

    const char* button = rightwards ? "right" : "left";
    const float steepest = std::tan(c.degrees * kDeg2Rad);
    int frame = 0, steps = 0, airborne = 0, offSurface = 0, heightJumps = 0, fallFrames = 0;
    bool held = false;
    Vec2 before = Feet();
    auto past = [&, toRight = rightwards](float x) { return toRight ? x > finish : x < finish; };
    while (!past(Feet().x)) {
        ASSERT_LT(frame, 6000) << "stuck at x = " << Feet().x;
        // Running holds the button; walking taps it (0.1 s in every 0.27 s), so the axis never
        // passes one half and falls back to 0 between taps.
        bool press = running || frame % 16 < 6;
        if (press != held) press ? Press(button) : Release(button);
        held = press;
        ++frame;
        if (!Frame()) continue;
        ++steps;
        Vec2 now = Feet();
        if (!mover->isBelow() && airborne++ == 0) ADD_FAILURE() << "first left the ground at x = " << now.x;
        if (hero->AnimatorState() != PlayerController::Standing &&
            hero->AnimatorState() != PlayerController::Running && fallFrames++ == 0)
            ADD_FAILURE() << "animator state " << hero->AnimatorState() << " at x = " << now.x;
        if (std::fabs(now.y - ground.Rest(now.x)) > 1e-3f && offSurface++ == 0)
            ADD_FAILURE() << "y = " << now.y << " over ground at " << ground.Rest(now.x) << ", x = " << now.x;
        if (std::fabs(now.y - before.y) > std::fabs(now.x - before.x) * steepest + 1e-3f &&
            heightJumps++ == 0)
            ADD_FAILURE() << "height changed by " << now.y - before.y << " over " << now.x - before.x
                          << " at x = " << now.x;
        before = now;
    }
    EXPECT_EQ(airborne, 0) << "of " << steps << " steps";
    EXPECT_EQ(offSurface, 0);
    EXPECT_EQ(heightJumps, 0);
    EXPECT_EQ(fallFrames, 0);
    EXPECT_NEAR(Feet().y, 2, 1e-3f);
    EXPECT_TRUE(health->IsAlive());
}

// The box rests on its lower corner on a slope, so its bottom's middle hangs over the ground; the
// drawn feet are lowered onto the ground under them there, and back to the box on flat ground.
TEST_F(HeroScene, TheDrawnFeetStandOnTheSlopeUnderThemNotInTheAir) {
    Load("dev/slopes");
    const Surface hill{{{7, 2}, {9, 4}, {12, 4}, {14, 2}}};
    engine::Object* picture = hero->object().Find("Body");
    ASSERT_NE(picture, nullptr);
    auto settleAt = [&](float x) {
        hero->object().SetPosition(Vec2{x, 5});
        Frames(60);
        EXPECT_TRUE(mover->isBelow()) << "at x = " << x;
    };
    settleAt(8); // halfway up the 45-degree side
    EXPECT_GT(Feet().y - hill.At(Feet().x), 0.3f) << "the box itself rests on its corner";
    EXPECT_NEAR(picture->Position2().y, hill.At(Feet().x), 0.03f);
    settleAt(10.5f); // the plateau
    EXPECT_NEAR(picture->Position2().y, Feet().y, 1e-3f);
    settleAt(4); // flat ground before the hill
    EXPECT_NEAR(picture->Position2().y, Feet().y, 1e-3f);
}

std::string CaseName(const ::testing::TestParamInfo<Param>& info) {
    const SlopeCase& c = std::get<0>(info.param);
    return std::string(c.name) + (std::get<1>(info.param) ? "_rightwards" : "_leftwards") +
           (std::get<2>(info.param) ? "_running" : "_walking");
}
INSTANTIATE_TEST_SUITE_P(Hills, HeroOnSlopes,
                         ::testing::Combine(::testing::ValuesIn(kCourses), ::testing::Bool(),
                                            ::testing::Bool()),
                         CaseName);

} // namespace
} // namespace game::testing
