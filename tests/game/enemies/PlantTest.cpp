// The biting plant: its cycle as a table of timed states (hidden, rising with the bite, out,
// sinking), its waits running on while it is switched off, and its death (it falls back into its
// hiding place and goes there, and nothing of its cycle goes on).
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "game/enemies/PlantEnemyAI.hpp"
#include "tests/game/enemies/EnemyKinds.hpp"

namespace game::testing {
namespace {

using PlantState = EnemyCollision::State;

class PlantScene : public KindScene {
protected:
    /// A plant with its start point (the top of its rise) at (x, top); switched on unless not `active`.
    PlantEnemyAI* Plant(float x, float top = kGroundTop, bool active = true) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/enemies/biting_plant.json"}, {x, top, 0});
        auto* p = o->GetComponent<PlantEnemyAI>();
        NextStep();
        p->SetEnabled(active);
        return p;
    }
    static float Y(const PlantEnemyAI* p) { return p->object().Position().y; }
    static int Anim(const PlantEnemyAI* p) { return p->animator->GetInteger("state"); }
};

struct PlantMoment {
    float t;     ///< seconds after start
    PlantState state;
    float y;     ///< expected height (NaN: anywhere between hidden and out)
    int anim;    ///< the animator's state value
};

TEST_F(PlantScene, TheCycleIsATableOfTimedStates) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    // Defaults: 3 s hidden 2.53 below; up at 4 units/s (0.63 s) biting; the bite ends 1.2 s after
    // the rise began; 3 s out; down at 2 units/s (1.27 s); hidden again.
    PlantEnemyAI* p = Plant(12);
    const float top = kGroundTop, hidden = kGroundTop - 2.53f;
    const float nan = std::nanf("");
    const PlantMoment table[] = {
        {1.0f, PlantState::Idle, hidden, 1},     {2.9f, PlantState::Idle, hidden, 1},
        {3.3f, PlantState::MovingUp, nan, 2},    {3.9f, PlantState::Idle, top, 2},
        {4.4f, PlantState::Idle, top, 1},        {6.5f, PlantState::Idle, top, 1},
        {7.2f, PlantState::MovingDown, nan, 1},  {8.2f, PlantState::Idle, hidden, 1},
        {10.8f, PlantState::Idle, hidden, 1},    {11.3f, PlantState::MovingUp, nan, 2},
    };
    float now = 0;
    for (const PlantMoment& m : table) {
        Seconds(m.t - now);
        now = m.t;
        EXPECT_EQ(p->CurrentState(), m.state) << "at " << m.t << " s";
        EXPECT_EQ(Anim(p), m.anim) << "at " << m.t << " s";
        if (!std::isnan(m.y)) {
            EXPECT_NEAR(Y(p), m.y, 1e-4f) << "at " << m.t << " s";
        } else {
            EXPECT_LT(Y(p), top) << "at " << m.t << " s";
            EXPECT_GT(Y(p), hidden) << "at " << m.t << " s";
        }
    }
}

TEST_F(PlantScene, SwitchedOffItsWaitsRunOnButItDoesNotMove) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    PlantEnemyAI* p = Plant(12, kGroundTop, false);
    Seconds(3.5f);
    EXPECT_EQ(p->CurrentState(), PlantState::MovingUp) << "the hidden wait ended off screen too";
    EXPECT_EQ(Anim(p), 2);
    EXPECT_NEAR(Y(p), p->HiddenPosY(), 1e-4f) << "but it rises only while switched on";
    p->SetEnabled(true);
    Seconds(1);
    EXPECT_NEAR(Y(p), p->TopPosY(), 1e-4f);
}

struct PlantDeathCase {
    const char* name;
    float killAt; ///< seconds after start
    PlantState before;
};
void PrintTo(const PlantDeathCase& c, std::ostream* os) {
    *os << c.name;
}
class PlantDeaths : public PlantScene, public ::testing::WithParamInterface<PlantDeathCase> {};

TEST_P(PlantDeaths, AKilledPlantFallsBackIntoItsHidingPlaceAndGoesThere) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const PlantDeathCase& c = GetParam();
    PlantEnemyAI* p = Plant(12);
    Seconds(c.killAt);
    ASSERT_EQ(p->CurrentState(), c.before);
    engine::Handle<engine::Object> root = p->object().GetHandle();
    int killed = gm->EnemiesKilled();
    p->health()->Die();
    EXPECT_EQ(p->CurrentState(), PlantState::Dead);
    EXPECT_EQ(Anim(p), 0);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    // It falls (a rising one first goes on up a little) and is removed below its hiding place,
    // without the camera switching it off; its cycle never sets a state again.
    for (int i = 0; i < 60 * 3 && root; ++i) {
        Frame();
        if (root) {
            EXPECT_EQ(p->CurrentState(), PlantState::Dead);
            EXPECT_EQ(Anim(p), 0);
        }
    }
    EXPECT_FALSE(root) << "the dead plant goes in its hiding place";
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1) << "counted once";
}
INSTANTIATE_TEST_SUITE_P(Cases, PlantDeaths,
                         ::testing::Values(PlantDeathCase{"hidden", 1.0f, PlantState::Idle},
                                           PlantDeathCase{"rising", 3.3f, PlantState::MovingUp},
                                           PlantDeathCase{"out", 5.0f, PlantState::Idle},
                                           PlantDeathCase{"sinking", 7.2f, PlantState::MovingDown}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
