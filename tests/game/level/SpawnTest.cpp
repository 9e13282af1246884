// A spawner's copies over time: at the start or not, after the last copy is gone or regardless, the
// fade of timer-made copies, and no counting while the game is paused.
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/FadeIn.hpp"
#include "game/level/Spawn.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Steps a Spawn component through frames of 0.05 s in a bare world and compares its running count
// of copies with a timetable. Each SpawnCase row sets two switches and lists moments to check,
// which the parameterised test walks with a single clock, so the times in a row must rise. A
// separate test follows the colour of copies instead, and sets the time scale to zero to see the
// counter stand still. That scale is shared by the whole program, so the fixture puts it back to 1
// before and after each case.
struct Check {
    float at;     ///< seconds since the start
    int made;     ///< copies made by then
    bool destroy; ///< destroy the last copy at this moment (after checking)
};
struct SpawnCase {
    const char* name;
    bool onlyAfterDead, spawnOnStart;
    std::vector<Check> checks;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class Spawning : public ::testing::TestWithParam<SpawnCase> {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
    }
    void TearDown() override { engine::Time::SetScale(1); }
    engine::World w;
};

TEST_P(Spawning, CopiesComeAtTheirTimes) {
    const SpawnCase& c = GetParam();
    engine::Object* o = w.CreateObject("Spawner");
    o->SetPosition(engine::Vec2{3, 4});
    auto* spawn = o->AddComponent<Spawn>();
    spawn->prefab = engine::TemplateRef{"templates/items/coin.json"};
    spawn->onlyAfterDead = c.onlyAfterDead;
    spawn->spawnOnStart = c.spawnOnStart;
    float t = 0;
    for (const Check& k : c.checks) {
        // The small margin absorbs rounding in the summed steps: eighty additions of 0.05 may end
        // just under 4.0, and without it one frame too many would run.
        while (t < k.at - 1e-4f) {
            w.Frame(0.05f);
            t += 0.05f;
        }
        EXPECT_EQ(spawn->SpawnedCount(), k.made) << "at " << k.at << " s";
        // The count does not drop when a copy is destroyed, so it can be above zero while there is
        // no object to look at.
        if (k.made > 0 && spawn->spawnedObject.Get()) {
            EXPECT_NEAR(spawn->spawnedObject->Position2().x, 3, 1e-4f) << "at its place";
            EXPECT_NEAR(spawn->spawnedObject->Position2().y, 4, 0.3f) << "at its place (the coin bobs)";
        }
        if (k.destroy && spawn->spawnedObject.Get()) w.Destroy(spawn->spawnedObject.Get());
    }
}

// In "Defaults" the copy destroyed at 4.0 s is replaced between 8.9 and 9.1 s, so the five seconds
// run from its end and not from the start; the second copy is never destroyed, and the count is
// still 2 at 20 s.
INSTANTIATE_TEST_SUITE_P(
    Table, Spawning,
    ::testing::Values(
        SpawnCase{"Defaults", true, true, {{0.1f, 1, false}, {4.0f, 1, true}, {8.9f, 1, false}, {9.1f, 2, false}, {20, 2, false}}},
        SpawnCase{"NotOnStart", true, false, {{0.1f, 0, false}, {4.9f, 0, false}, {5.1f, 1, false}, {15, 1, false}}},
        SpawnCase{"Regardless", false, true, {{0.1f, 1, false}, {5.1f, 2, false}, {10.1f, 3, false}, {15.1f, 4, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Spawn, CopiesMadeByTheTimerFadeInFromWhiteAndTheCounterHoldsWhilePaused) {
    engine::Project::EnsureLoaded();
    engine::Time::SetScale(1);
    engine::World w;
    engine::Object* o = w.CreateObject("Spawner");
    auto* spawn = o->AddComponent<Spawn>();
    spawn->prefab = engine::TemplateRef{"templates/mechanisms/acid_blob.json"};
    // The first copy stays alive throughout, so the timer must not wait for its end.
    spawn->onlyAfterDead = false;
    spawn->everySeconds = 1;
    w.Frame(0.05f);
    ASSERT_EQ(spawn->SpawnedCount(), 1);
    auto* firstLook = spawn->spawnedObject->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(firstLook, nullptr);
    EXPECT_FLOAT_EQ(firstLook->color.a, 1) << "the copy made at the start appears as placed";
    engine::Time::SetScale(0);
    for (int i = 0; i < 100; ++i)
        w.Frame(0.05f);
    EXPECT_EQ(spawn->SpawnedCount(), 1) << "scaled time: nothing counted while paused";
    engine::Time::SetScale(1);
    // 21 frames are 1.05 s; even with the frame run before the pause that is 1.1 s, past one
    // interval but short of two.
    for (int i = 0; i < 21; ++i)
        w.Frame(0.05f);
    ASSERT_EQ(spawn->SpawnedCount(), 2);
    auto* look = spawn->spawnedObject->GetComponent<engine::SpriteRenderer>();
    w.Frame(0.05f);
    EXPECT_GT(look->color.a, 0);
    EXPECT_LT(look->color.a, 1) << "fading in";
    EXPECT_FLOAT_EQ(look->color.r, 1) << "from white";
    for (int i = 0; i < 10; ++i)
        w.Frame(0.05f);
    EXPECT_FLOAT_EQ(look->color.a, 1);
}

} // namespace
} // namespace game::testing
