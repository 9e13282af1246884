// The level controller on level 1-1: the hero it creates, completing (the record merged), failing,
// restarting, moving on, leaving to the map, the play-time flush, level names and late uploads.
#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Time.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/Resources.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game::testing {
namespace {

// ---------------------------------------------------------------- rules without a scene

struct NameCase {
    const char* name;
    int world, level;
};

TEST(LevelNames, NumberedScenesAreLevelsAndEverythingElseIsADevelopmentLevel) {
    const NameCase cases[] = {
        {"1-1", 1, 1},       {"2-5", 2, 5},     {"6-10", 6, 10},  {"255-255", 255, 255},
        {"Boss-Test", 0, 0}, {"1-Test", 0, 0},  {"Test-1", 0, 0}, {"1-0", 0, 0},
        {"0-3", 0, 0},       {"1-2-3", 0, 0},   {"256-1", 0, 0},  {"1-", 0, 0},
        {"-1", 0, 0},        {"Boot", 0, 0},    {"dev/gap", 0, 0}, {"1 -1", 0, 0},
    };
    for (const auto& c : cases) {
        int world = -1, level = -1;
        GameMaster::IdentifyLevel(c.name, world, level);
        EXPECT_EQ(world, c.world) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
    }
}

struct NextCase {
    int world, level;
    bool bonusOpen;
    const char* next;
};

TEST(LevelNames, NextLevelContinuesThroughTheWorldsAndStopsAtALockedBonusWorld) {
    const Configuration config = Configuration::LoadAsset();
    ASSERT_EQ(config.worlds.size(), 6u);
    const NextCase cases[] = {
        {1, 1, false, "1-2"},
        {0, 0, false, "1-1"},            // a development level counts as world 1
        {1, 10, false, "2-1"},
        {2, 10, false, "3-1"},
        {5, 9, false, "5-10"},
        {5, 10, false, "6.BonusLevels"}, // the bonus world is still locked: its map says how to open it
        {5, 10, true, "6-1"},
        {6, 3, true, "6-4"},
        {6, 10, true, "6.BonusLevels"},  // after the last world: the last map
    };
    for (const auto& c : cases) {
        PlayerData profile(config);
        if (c.bonusOpen) profile.achievments.levels.rewarded.at(0) = 2;
        EXPECT_EQ(GameMaster::NextLevelScene(config, &profile, c.world, c.level), c.next)
            << c.world << "-" << c.level << (c.bonusOpen ? " open" : " locked");
    }
}

// ---------------------------------------------------------------- on a level

using GameMasterTest = LevelScene;

TEST_F(GameMasterTest, CreatesTheSelectedHeroAtThePlaceholderAndPointsTheCameraAtIt) {
    Load("1-1");
    EXPECT_EQ(gm->WorldNumber(), 1);
    EXPECT_EQ(gm->LevelNumber(), 1);
    EXPECT_TRUE(gm->isItNormalLevel());
    EXPECT_EQ(w.FindObjectsOfType<PlayerController>().size(), 1u);
    EXPECT_EQ(hero->object().Position2(), engine::Vec2(3, 2));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Target(), &hero->object());
    EXPECT_FLOAT_EQ(gm->cameraBottomBound(), 0) << "the map's lower camera bound is the death line";
    Frames(2);
    EXPECT_EQ(ui.started, 1);
}

struct EndCase {
    const char* name;
    void (*act)(GameMaster&);
    GameMaster::State state;
    float timeScale;
    const char* leavingFor; ///< empty: stays
    int completedWindows, failedWindows, deaths;
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelEnds : public LevelScene, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelEnds, OfANumberedLevel) {
    const EndCase& c = GetParam();
    Load("1-3");
    Frames(5);
    engine::Handle<GameMaster> first(gm);
    c.act(*gm);
    EXPECT_EQ(gm->state(), c.state);
    EXPECT_EQ(engine::Time::Scale(), c.timeScale);
    EXPECT_EQ(gm->LeavingFor(), c.leavingFor);
    EXPECT_EQ(ui.completed, c.completedWindows);
    EXPECT_EQ(ui.failed, c.failedWindows);
    EXPECT_EQ(DataManager::PlayerData()->deaths, c.deaths);
    EXPECT_EQ(Record(1, 3).completed, c.state == GameMaster::State::Completed);
    if (*c.leavingFor) {
        // Through the relay once the fade has run (real time: the game's clock may be stopped).
        Seconds(0.4f);
        EXPECT_EQ(w.ActiveSceneName(), "1-3");
        Seconds(0.2f);
        EXPECT_EQ(SceneTransit::SceneName(), c.leavingFor);
        EXPECT_FALSE(first) << "the level closed";
        EXPECT_GT(DataManager::PlayerData()->saveTime, 0u) << "closing the level saves the profile";
        EXPECT_EQ(engine::Time::Scale(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelEnds,
    ::testing::Values(
        EndCase{"Complete", [](GameMaster& g) { g.LevelComplete(); }, GameMaster::State::Completed, 0, "", 1, 0, 0},
        EndCase{"Fail", [](GameMaster& g) { g.LevelFailed(); }, GameMaster::State::Failed, 0, "", 0, 1, 1},
        EndCase{"Restart", [](GameMaster& g) { g.Restart(); }, GameMaster::State::Playing, 1, "1-3", 0, 0, 0},
        EndCase{"Next", [](GameMaster& g) { g.LoadNextLevel(); }, GameMaster::State::Playing, 1, "1-4", 0, 0, 0},
        EndCase{"Map", [](GameMaster& g) { g.ReturnToMap(false); }, GameMaster::State::Playing, 1, "1.GreenForest",
                0, 0, 0},
        EndCase{"CheckpointWithoutOne", [](GameMaster& g) { g.RebornAtCheckpoint(); }, GameMaster::State::Playing,
                1, "1-3", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct WorldEndCase {
    const char* name;
    bool cinematicExists; // the scene of the world's premiere ("Cinematic2") can be loaded
    bool next;            // "Next" in the completed window, else "Map"
    const char* leavingFor;
    int cinematicSeen;    // the profile's cinematic afterwards (it starts at 1)
};
void PrintTo(const WorldEndCase& c, std::ostream* os) {
    *os << c.name;
}
class WorldEnds : public LevelScene, public ::testing::WithParamInterface<WorldEndCase> {};

// After a world's last level the way on is the world's cinematic when the game has it, else the
// next world's map ("Next") or this world's map ("Map"); a cinematic that is not there is not seen.
TEST_P(WorldEnds, GoToTheCinematicWhenItExistsElseToAMap) {
    const WorldEndCase& c = GetParam();
    if (c.cinematicExists)
        w.AddSceneSource({[](std::string_view n) { return n == "Cinematic2"; }, [](std::string_view, engine::World&) {}});
    // Without it: the assets as they are, but for the cinematic's scene file.
    namespace fs = std::filesystem;
    const fs::path assets = engine::Resources::AssetsDir();
    const fs::path without = fs::temp_directory_path() / ("sb-without-cinematic-" + std::to_string(::getpid()));
    struct Restore {
        fs::path assets, without;
        ~Restore() {
            engine::Resources::SetAssetsDir(assets);
            std::error_code ec;
            fs::remove_all(without, ec);
        }
    } restore{assets, without};
    if (!c.cinematicExists) {
        fs::remove_all(without);
        fs::create_directories(without / "scenes");
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), without / e.path().filename());
        for (const auto& e : fs::directory_iterator(assets / "scenes"))
            if (e.path().filename() != "Cinematic2.tmj") fs::create_symlink(e.path(), without / "scenes" / e.path().filename());
        engine::Resources::SetAssetsDir(without);
    }
    Load("1-10");
    DataManager::PlayerData()->cinematic = 1;
    Frames(2);
    gm->LevelComplete();
    if (c.next) gm->LoadNextLevel();
    else gm->ReturnToMap(true);
    EXPECT_EQ(gm->LeavingFor(), c.leavingFor);
    EXPECT_EQ(DataManager::PlayerData()->cinematic, c.cinematicSeen);
}
INSTANTIATE_TEST_SUITE_P(Cases, WorldEnds,
                         ::testing::Values(WorldEndCase{"nextToTheCinematic", true, true, "Cinematic2", 2},
                                           WorldEndCase{"nextWithoutItToTheNextMap", false, true, "2.SandyDesert", 1},
                                           WorldEndCase{"mapToTheCinematic", true, false, "Cinematic2", 2},
                                           WorldEndCase{"mapWithoutIt", false, false, "1.GreenForest", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMasterTest, CompletingMergesTheRunIntoTheRecord) {
    Load("1-3");
    Level& record = Record(1, 3);
    record.coins = 15;
    record.enemies = 3;
    record.time = 95;
    record.completed = true;
    Frames(2); // the map's own enemies register when they start
    const int registered = gm->EnemiesCount();
    gm->SetEnemiesCount(registered + 6);
    for (int i = 0; i < 12; ++i) gm->CoinGet(true);
    gm->CoinGet(false); // released by a bonus tile: the profile's, not the run's
    for (int i = 0; i < 5; ++i) gm->OnEnemyDead(10);
    Seconds(80.7f);
    gm->LevelComplete();
    EXPECT_EQ(record.coins, 15) << "the better earlier run stays";
    EXPECT_EQ(record.enemies, 5);
    EXPECT_NEAR(record.time, 80.7f, 0.05f);
    EXPECT_EQ(record.expaPoints, 50);
    EXPECT_EQ(gm->EnemiesCount(), registered + 1);
    EXPECT_EQ(DataManager::PlayerData()->coins, 13);
    EXPECT_EQ(DataManager::PlayerData()->killedEnemies, 5);
    EXPECT_EQ(ui.completedWorld, 1);
    EXPECT_EQ(ui.completedLevel, 3);
    // A second completion of the same run does nothing.
    gm->LevelComplete();
    EXPECT_EQ(ui.completed, 1);
}

// A crash or kill while "Level completed!" shows must not lose the level: it is stored at once.
TEST_F(GameMasterTest, CompletingStoresTheProfileAtOnce) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sb-gm-cloud-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    platform::CloudServices cloud(folder);
    cloud.Initialize(true, true, false);
    cloud.SetCloudSave(true);
    cloud.Pump();
    DataManager::SetCloud(&cloud);
    Load("1-1");
    for (int i = 0; i < 4; ++i) gm->CoinGet(true);
    gm->LevelComplete();
    const auto stored = engine::ReadFile(folder / "profile");
    DataManager::SetCloud(nullptr);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(stored);
    PlayerData p = PlayerData::Decode(*stored);
    EXPECT_TRUE(p.GetLevelByID(1, 1).completed);
    EXPECT_EQ(p.GetLevelByID(1, 1).coins, 4);
    EXPECT_EQ(p.collectedCoins, 4);
}

TEST_F(GameMasterTest, AFailedRunKeepsItsExperienceAndKillsButNotTheRecord) {
    Load("1-2");
    gm->SetEnemiesCount(2);
    gm->OnEnemyDead(7);
    gm->LevelFailed();
    EXPECT_EQ(DataManager::PlayerData()->killedEnemies, 1);
    EXPECT_EQ(Record(1, 2).expaPoints, 7);
    EXPECT_EQ(Record(1, 2).enemies, 0);
    EXPECT_FALSE(Record(1, 2).completed);
}

TEST_F(GameMasterTest, PlayTimeReachesTheProfileInWholeStepsOfFiveSeconds) {
    Load("1-1");
    const int before = DataManager::PlayerData()->timeInGame;
    Seconds(5.3f);
    EXPECT_EQ(DataManager::PlayerData()->timeInGame - before, 5) << "the 0.3 s left are dropped";
    EXPECT_NEAR(gm->TimeInLevel(), 5.3f, 0.05f);
    gm->Paused(true);
    Seconds(2);
    EXPECT_NEAR(gm->TimeInLevel(), 5.3f, 0.05f) << "a pause stops the level's clock";
    gm->Paused(false);
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(GameMasterTest, ChestsCountWhenAtLeastOneWasOpened) {
    Load("1-4");
    EXPECT_FALSE(gm->IsChestOpenInThisLevel());
    gm->ChestGet();
    EXPECT_TRUE(gm->IsChestOpenInThisLevel());
    gm->ChestGet();
    EXPECT_EQ(Record(1, 4).chests, 2);
    EXPECT_TRUE(gm->IsChestOpenInThisLevel()) << "two chests are still at least one";
}

TEST_F(GameMasterTest, ADeadHeroDoesNotCompleteTheLevel) {
    Load("1-1");
    Frames(5);
    hero->Die();
    gm->LevelComplete();
    EXPECT_EQ(gm->state(), GameMaster::State::Playing);
    EXPECT_FALSE(Record(1, 1).completed);
}

TEST_F(GameMasterTest, AScoreUploadThatEndsAfterTheLevelWasLeftIsIgnored) {
    std::vector<std::function<void()>> pendingUploads;
    GameMaster::Uploads(w).scoreUploader = [&](const Level&, std::function<void()> done) { pendingUploads.push_back(done); };
    Load("1-1");
    Frames(3);
    gm->LevelComplete();
    ASSERT_EQ(pendingUploads.size(), 1u);
    pendingUploads[0]();
    EXPECT_EQ(ui.scoresLoaded, 1) << "the running level loads its scores";

    engine::Handle<GameMaster> first(gm);
    gm->Restart();
    Seconds(0.7f); // the relay replaced the level
    ASSERT_FALSE(first);
    Seconds(0.5f); // and opened it again
    RecordingUi second;
    if (GameMaster::Instance) GameMaster::Instance->SetUi(&second);
    pendingUploads[0](); // late, and the level that sent it is gone
    EXPECT_EQ(ui.scoresLoaded, 1);
    EXPECT_EQ(second.scoresLoaded, 0);
}

TEST_F(GameMasterTest, AnUploadFromAnEarlierRunOfTheSameLevelIsIgnored) {
    std::vector<std::function<void()>> pendingUploads;
    GameMaster::Uploads(w).scoreUploader = [&](const Level&, std::function<void()> done) { pendingUploads.push_back(done); };
    Load("1-1");
    gm->LevelComplete();
    ASSERT_EQ(pendingUploads.size(), 1u);
    // The level is opened again directly: a new controller runs the same scene name.
    w.LoadSceneNow("1-1");
    ASSERT_NE(GameMaster::Instance, nullptr);
    RecordingUi second;
    GameMaster::Instance->SetUi(&second);
    pendingUploads[0]();
    EXPECT_EQ(second.scoresLoaded, 0);
}

TEST_F(GameMasterTest, ADevelopmentLevelRecordsNothingAndCompletingGoesToTheFirstMap) {
    Load("Boss-Test");
    EXPECT_FALSE(gm->isItNormalLevel());
    EXPECT_FALSE(gm->IsChestOpenInThisLevel());
    gm->CoinGet(true);
    gm->LevelComplete();
    EXPECT_EQ(gm->LeavingFor(), "1.GreenForest");
    EXPECT_EQ(ui.completed, 0);
    for (const World& world : DataManager::PlayerData()->worlds)
        for (const Level& level : world.levels) EXPECT_FALSE(level.completed) << level.name;
}

TEST_F(GameMasterTest, ADevelopmentLevelTurnsAFailureIntoARebornWithoutADeath) {
    Load("Boss-Test");
    Frames(5);
    const engine::Vec2 safe = hero->RebornPosition();
    hero->Die();
    gm->LevelFailed();
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->object().Position2(), safe);
    EXPECT_EQ(DataManager::PlayerData()->deaths, 0);
    EXPECT_EQ(gm->state(), GameMaster::State::Playing);
}

TEST_F(GameMasterTest, TheReportShowsTheLevelAndTheHero) {
    Load("1-1");
    Frames(2); // the map's own enemies register when they start
    const int registered = gm->EnemiesCount();
    gm->SetEnemiesCount(registered + 3);
    gm->OnEnemyDead(5);
    gm->CoinGet(true);
    Seconds(1);
    auto level = GameMaster::LevelReport();
    EXPECT_EQ(level["state"], "playing");
    EXPECT_EQ(level["coins"], 1);
    EXPECT_EQ(level["kills"], 1);
    EXPECT_EQ(level["enemiesLeft"], registered + 2);
    EXPECT_GT(level["score"].get<int>(), 0);
    EXPECT_NEAR(level["time"].get<float>(), 1.0f + 2.0f / 60, 0.05f);
    auto heroJson = GameMaster::HeroReport();
    EXPECT_EQ(heroJson["alive"], true);
    EXPECT_EQ(heroJson["health"], 3);
    EXPECT_NEAR(heroJson["x"].get<float>(), 3, 1e-3f);
}

// The level's screen is a component that may go before the level does: the level then reads no
// screen at all, and never looks into the freed one to find out what it was.
TEST_F(GameMasterTest, AScreenDestroyedBeforeTheLevelIsNoLongerUsed) {
    struct ScreenComponent : engine::Component, RecordingUi {};
    Load("1-1");
    engine::Object* screen = w.CreateObject("Screen");
    auto* hud = screen->AddComponent<ScreenComponent>();
    gm->SetUi(hud);
    ASSERT_EQ(gm->Ui(), hud);
    w.Destroy(screen);
    Frames(1); // gone at the end of the frame, and freed
    EXPECT_EQ(gm->Ui(), nullptr);
    gm->CoinGet(true); // tells the screen when there is one
    gm->SetUi(&ui);
    EXPECT_EQ(gm->Ui(), &ui) << "a screen that is not a component is used as it is";
}

} // namespace
} // namespace game::testing
