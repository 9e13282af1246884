// The spider on its thread: its cycle as a table of timed states, where a descent stops (the
// nearest ground of all rays, a single ray down the middle, a bottom bound, the farthest drop when
// nothing is below), and its death (a climbing spider drops from rest).
#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/SpiderEnemyAI.hpp"
#include "tests/game/enemies/EnemyKinds.hpp"

namespace game::testing {
namespace {

using SpiderState = EnemyCollision::State;

class SpiderScene : public KindScene {
protected:
    /// A spider hanging with its origin at (x, top), switched on.
    SpiderEnemyAI* Spider(float x, float top, int rays = 3) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/enemies/spider.json"}, {x, top, 0});
        auto* s = o->GetComponent<SpiderEnemyAI>();
        s->verticalRayCount = rays;
        NextStep();
        s->SetEnabled(true);
        return s;
    }
    static float Y(const SpiderEnemyAI* s) { return s->object().Position().y; }
};

struct Moment {
    float t;     ///< seconds after start
    SpiderState state;
    float y;     ///< expected height (NaN: anywhere between)
};

TEST_F(SpiderScene, TheCycleIsATableOfTimedStates) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    // Defaults: 3 s at the top, down at 4 units/s (5 units: 1.25 s), 2 s at the bottom, up at
    // 2 units/s (2.5 s), 3 s at the top again.
    SpiderEnemyAI* s = Spider(12, kGroundTop + 5);
    const float nan = std::nanf("");
    const Moment table[] = {
        {1.0f, SpiderState::Idle, kGroundTop + 5},  {2.9f, SpiderState::Idle, kGroundTop + 5},
        {3.6f, SpiderState::MovingDown, nan},       {4.5f, SpiderState::Idle, kGroundTop},
        {6.1f, SpiderState::Idle, kGroundTop},      {6.6f, SpiderState::MovingUp, nan},
        {8.9f, SpiderState::Idle, kGroundTop + 5},  {11.6f, SpiderState::Idle, kGroundTop + 5},
        {12.0f, SpiderState::MovingDown, nan},
    };
    float now = 0;
    for (const Moment& m : table) {
        Seconds(m.t - now);
        now = m.t;
        EXPECT_EQ(s->CurrentState(), m.state) << "at " << m.t << " s";
        if (!std::isnan(m.y)) {
            EXPECT_NEAR(Y(s), m.y, 0.06f) << "at " << m.t << " s";
        } else {
            EXPECT_LT(Y(s), kGroundTop + 5) << "at " << m.t << " s";
            EXPECT_GT(Y(s), kGroundTop) << "at " << m.t << " s";
        }
        // The thread reaches from the top to the spider.
        EXPECT_NEAR(s->spiderWeb->size.y, kGroundTop + 5 - Y(s), 1e-4f);
    }
}

struct StopCase {
    const char* name;
    int rays;
    float blockX0, blockX1, blockTop; ///< ground raised under part of the spider (none when x0 == x1)
    bool rayCasting;
    bool bounded;
    float bound;
    float maxDrop;
    float stopY; ///< where the origin rests at the bottom
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}
class SpiderStops : public SpiderScene, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SpiderStops, TheDescentStopsAtTheNearestGroundOrItsBound) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const StopCase& c = GetParam();
    if (c.blockX0 != c.blockX1) Block(c.blockX0, kGroundTop, c.blockX1, c.blockTop);
    SpiderEnemyAI* s = Spider(12, kGroundTop + 6, c.rays);
    s->rayCasting = c.rayCasting;
    s->bottomBounded = c.bounded;
    s->bottomBound = c.bound;
    s->maxDrop = c.maxDrop;
    s->timeWaitInTop = 0.1f;
    s->timeWaitInBottom = 1;
    bool reachedBottom = false;
    for (int i = 0; i < 60 * 7 && !reachedBottom; ++i) {
        Frame();
        reachedBottom = s->CurrentState() == SpiderState::Idle && Y(s) < kGroundTop + 5.9f;
    }
    ASSERT_TRUE(reachedBottom);
    EXPECT_NEAR(Y(s), c.stopY, 0.02f);
    // Then it climbs back all the way.
    Seconds(1.2f);
    EXPECT_EQ(s->CurrentState(), SpiderState::MovingUp);
    float highest = Y(s);
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        highest = std::max(highest, Y(s));
    }
    EXPECT_NEAR(highest, kGroundTop + 6, 1e-4f) << "back at the top, not past it";
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SpiderStops,
    ::testing::Values(
        // The box (0.8 wide, bottom at the origin) lands on the ground: the skin above it is taken back.
        StopCase{"ground", 3, 0, 0, 0, true, false, 0, 12, kGroundTop},
        // Raised ground under the right edge only: the rightmost ray stops it on the block.
        StopCase{"rightEdgeOnly", 3, 12.3f, 13, kGroundTop + 1, true, false, 0, 12, kGroundTop + 1},
        // A narrow post under the middle: a single ray goes down the middle and finds it.
        StopCase{"singleRayFromTheCentre", 1, 11.9f, 12.1f, kGroundTop + 2, true, false, 0, 12, kGroundTop + 2},
        // A bound above the ground: the origin stops exactly at it.
        StopCase{"bottomBound", 3, 0, 0, 0, true, true, kGroundTop + 3.3f, 12, kGroundTop + 3.3f},
        // No rays and no bound: it goes down only as far as its farthest drop and climbs back.
        StopCase{"nothingBelow", 3, 0, 0, 0, false, false, 0, 2.5f, kGroundTop + 3.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpiderScene, AClimbingSpiderKilledDropsFromRestAndADescendingOneKeepsItsSpeed) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    for (bool climbing : {true, false}) {
        SpiderEnemyAI* s = Spider(climbing ? 12 : 16, kGroundTop + 5);
        s->timeWaitInTop = 0.1f;
        s->timeWaitInBottom = 0.1f;
        SpiderState wanted = climbing ? SpiderState::MovingUp : SpiderState::MovingDown;
        for (int i = 0; i < 60 * 5 && s->CurrentState() != wanted; ++i) Frame();
        ASSERT_EQ(s->CurrentState(), wanted);
        Frames(3);
        s->health()->Die();
        EXPECT_EQ(s->CurrentState(), SpiderState::Dead);
        EXPECT_FALSE(s->spiderWeb->object().activeSelf()) << "the thread goes with it";
        if (climbing) {
            EXPECT_FLOAT_EQ(s->velocity.y, 0);
        } else {
            EXPECT_FLOAT_EQ(s->velocity.y, -s->moveDownSpeed);
        }
        float y = Y(s);
        Frame();
        EXPECT_LT(Y(s), y) << "it falls";
    }
}

} // namespace
} // namespace game::testing
