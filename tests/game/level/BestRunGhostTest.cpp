// The ghost in a running level: it plays the kept run at the level's time, in the hero's look, goes
// when that run ends, and playing it (and sampling this run) allocates nothing per frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.hpp"
#include "engine/app/Application.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/Settings.hpp"
#include "game/level/BestRunGhost.hpp"
#include "tests/AllocationCounter.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game::testing {
namespace {

class BestRunGhostTest : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        data = std::filesystem::temp_directory_path() / ("sb-ghost-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "ghosts");
        before = engine::Application::DataDir();
        engine::Application::SetDataDir(data);
    }
    void TearDown() override {
        LevelScene::TearDown();
        engine::Application::SetDataDir(before);
        std::filesystem::remove_all(data);
    }
    /// A kept run of 1-1: two seconds running right from the start, in the run state.
    void KeepARun() {
        GhostRun run;
        run.level = "1-1";
        run.time = 2;
        for (int i = 0; i <= 2 * GhostRun::kSampleRate; ++i)
            run.samples.push_back({{3.0f + 0.2f * float(i), 2.0f}, 1, true});
        std::ofstream(GhostRun::File(data, "1-1"), std::ios::binary) << run.Encode();
    }
    std::filesystem::path data, before;
};

TEST_F(BestRunGhostTest, TheKeptRunPlaysAtTheLevelsTimeInTheHerosLookAndEndsWithIt) {
    KeepARun();
    Load("1-1");
    Frames(2);
    BestRunGhost* ghost = BestRunGhost::Instance;
    ASSERT_NE(ghost, nullptr);
    engine::Object* o = ghost->GhostObject();
    ASSERT_NE(o, nullptr) << "a kept run shows";
    auto* picture = o->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->color.a, 0.9f) << "translucent";
    EXPECT_EQ(o->GetComponentInChildren<engine::Animator>()->Controller(),
              hero->object().GetComponentInChildren<engine::Animator>()->Controller())
        << "animated as the hero is";
    Seconds(1);
    const float t = gm->TimeInLevel();
    EXPECT_NEAR(o->Position2().x, 3.0f + 0.2f * GhostRun::kSampleRate * t, 0.05f) << "at the level's time";
    EXPECT_EQ(o->GetComponentInChildren<engine::Animator>()->CurrentStateName(), "Run");
    EXPECT_NEAR(hero->object().Position2().x, 3, 0.01) << "the hero itself stood still";

    // Playing the ghost and sampling this run, frame after frame, allocates nothing.
    engine::test::AllocationCounter counter;
    Frames(30);
    EXPECT_EQ(counter.Stop(), 0);

    Seconds(1.2f);
    EXPECT_EQ(ghost->GhostObject(), nullptr) << "the kept run is over";
}

TEST_F(BestRunGhostTest, SwitchedOffNoGhostShowsAndSwitchedOnItComesAtOnce) {
    KeepARun();
    DataManager::SetSettings(nullptr);
    engine::Settings settings(data / "settings.json");
    DataManager::SetSettings(&settings);
    BestRunGhost::SetEnabled(false);
    Load("1-1");
    Frames(30);
    ASSERT_NE(BestRunGhost::Instance, nullptr);
    EXPECT_EQ(BestRunGhost::Instance->GhostObject(), nullptr);
    BestRunGhost::SetEnabled(true);
    Frames(1);
    ASSERT_NE(BestRunGhost::Instance->GhostObject(), nullptr);
    EXPECT_GT(BestRunGhost::Instance->GhostObject()->Position2().x, 3.5f) << "where the run is by now";
    DataManager::SetSettings(nullptr);
}

} // namespace
} // namespace game::testing
