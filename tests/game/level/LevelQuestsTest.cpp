// Quests on a running level: each statistic the level changes (kills, coins, bricks, play time, the
// hero's level) reaches its stages, announced on the message strip and unlocked on the platform;
// completing a world's last level reaches its main quest once.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/PlayerData.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/quests/AchievementManager.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game::testing {
namespace {

class LevelQuests : public LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        AchievementManager::platformUnlock = [this](int position) { unlocked.push_back(position); };
    }
    void TearDown() override {
        AchievementManager::platformUnlock = nullptr;
        LevelScene::TearDown();
    }
    PlayerData& Profile() { return *DataManager::PlayerData(); }
    const Configuration& Config() { return *gm->Config(); }

    std::vector<int> unlocked;
};

struct StatCase {
    const char* name;
    int list;                       ///< AchievementManager::AchievmentType
    void (*set)(PlayerData&, int);  ///< puts the statistic at a value
    void (*act)(LevelScene&);       ///< what the player does that moves the statistic by `step`
    int step = 1;
};
void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelQuestStats : public LevelQuests, public ::testing::WithParamInterface<StatCase> {
public:
    GameMaster* Gm() { return gm; }
    void RunSeconds(float s) { Seconds(s); }
};

// A statistic one step short of a stage's threshold: one more step reaches it exactly.
TEST_P(LevelQuestStats, ReachingAThresholdExactlyCompletesAndAnnouncesTheStage) {
    const StatCase& c = GetParam();
    Load("1-2");
    Frames(2);
    const std::vector<Achievement>& stages = Config().AchievementList(c.list);
    ASSERT_GE(stages.size(), 2u);
    AchievmentState& state = Profile().achievments.ByIndex(c.list);
    c.set(Profile(), stages[0].quantifiableConditional - c.step);
    ui.printed.clear();
    c.act(*this);
    EXPECT_EQ(state.rewarded[0], 1);
    EXPECT_EQ(state.rewarded[1], 0) << "the next stage is still far";
    EXPECT_EQ(state.level, 1);
    ASSERT_EQ(ui.printed.size(), 1u);
    EXPECT_EQ(ui.printed[0], AchievementManager::MakeMessage(stages[0]));
    EXPECT_NE(ui.printed[0].find(": "), std::string::npos);
    EXPECT_EQ(unlocked, (std::vector<int>{AchievementManager::PlatformPosition(Config(), c.list, 0)}));

    // A further step announces nothing again.
    c.act(*this);
    EXPECT_EQ(ui.printed.size(), 1u);
    EXPECT_EQ(state.rewarded[0], 1);
}

// A jump over several thresholds reaches every stage passed, each announced.
TEST_P(LevelQuestStats, EveryStagePassedAtOnceIsReachedByOneCheck) {
    const StatCase& c = GetParam();
    Load("1-2");
    Frames(2);
    const std::vector<Achievement>& stages = Config().AchievementList(c.list);
    ASSERT_GE(stages.size(), 3u);
    AchievmentState& state = Profile().achievments.ByIndex(c.list);
    c.set(Profile(), stages[2].quantifiableConditional); // as after a reward or a long flush
    ui.printed.clear();
    c.act(*this);
    EXPECT_EQ(state.rewarded[0], 1);
    EXPECT_EQ(state.rewarded[1], 1);
    EXPECT_EQ(state.rewarded[2], 1);
    EXPECT_EQ(state.level, 3);
    ASSERT_EQ(ui.printed.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ui.printed[i], AchievementManager::MakeMessage(stages[i]));
    EXPECT_EQ(unlocked.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelQuestStats,
    ::testing::Values(
        StatCase{"Kills", 1, [](PlayerData& p, int v) { p.killedEnemies = v; },
                 [](LevelScene& s) {
                     auto& t = static_cast<LevelQuestStats&>(s);
                     t.Gm()->SetEnemiesCount(t.Gm()->EnemiesCount() + 1);
                     t.Gm()->OnEnemyDead(0);
                 }},
        StatCase{"Coins", 2, [](PlayerData& p, int v) { p.collectedCoins = v; },
                 [](LevelScene& s) { static_cast<LevelQuestStats&>(s).Gm()->CoinGet(true); }},
        StatCase{"PlayTime", 3, [](PlayerData& p, int v) { p.timeInGame = v; },
                 [](LevelScene& s) { static_cast<LevelQuestStats&>(s).RunSeconds(5.1f); }, 5}, // flushed in fives
        StatCase{"Bricks", 4, [](PlayerData& p, int v) { p.brokenBricks = v; },
                 [](LevelScene&) { LevelCounters::CountBrokenBrick(); }},
        StatCase{"HeroLevel", 5, [](PlayerData& p, int v) { p.level = static_cast<std::uint16_t>(v); },
                 [](LevelScene& s) { static_cast<LevelQuestStats&>(s).Gm()->HeroLevelUp(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelQuests, TheLastLevelOfAWorldReachesItsMainQuestOnlyTheFirstTime) {
    Load("2-10");
    Frames(2);
    ui.printed.clear();
    gm->LevelComplete();
    EXPECT_EQ(Profile().achievments.main.rewarded[1], 1);
    EXPECT_EQ(Profile().achievments.main.rewarded[0], 0);
    ASSERT_EQ(ui.printed.size(), 1u);
    EXPECT_EQ(ui.printed[0], AchievementManager::MakeMessage(Config().mainAchievements[1]));
    EXPECT_EQ(ui.overlaps, 1) << "the announcement shows above the result window";
    EXPECT_EQ(unlocked, (std::vector<int>{1}));

    // The same world's last level completed again, in a new run.
    w.LoadSceneNow("2-10");
    ASSERT_NE(GameMaster::Instance, nullptr);
    ASSERT_NE(GameMaster::Instance, gm);
    gm = GameMaster::Instance;
    gm->SetUi(&ui);
    Frames(2);
    gm->LevelComplete();
    EXPECT_EQ(ui.printed.size(), 1u);
    EXPECT_EQ(ui.overlaps, 1);
    EXPECT_EQ(Profile().achievments.main.rewarded[1], 1);
}

TEST_F(LevelQuests, OtherLevelsReachNoMainQuest) {
    Load("2-9");
    Frames(2);
    gm->LevelComplete();
    for (std::uint8_t r : Profile().achievments.main.rewarded) EXPECT_EQ(r, 0);
    EXPECT_TRUE(ui.printed.empty());
}

// A profile whose lists are shorter or whose step is out of range (stored under another
// configuration, or edited) is checked without reading past its lists.
TEST_F(LevelQuests, ChecksStayWithinTheProfilesLists) {
    Load("1-2");
    Frames(2);
    AchievmentState& coins = Profile().achievments.coins;
    coins.rewarded.resize(1);
    coins.level = 40;
    Profile().collectedCoins = 1'000'000;
    Profile().achievments.main.rewarded.clear();
    gm->CoinGet(true);
    EXPECT_EQ(coins.rewarded, (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(coins.level, 0);
    AchievementManager quests(gm->Config(), nullptr);
    EXPECT_FALSE(quests.MainCompleted(1));
    EXPECT_FALSE(quests.MainCompleted(0));
    EXPECT_FALSE(quests.MainCompleted(99));
    EXPECT_TRUE(quests.CompletedAndUncollected());
    EXPECT_FALSE(quests.IsAchievmentLevelTaken(-1));
    EXPECT_FALSE(quests.IsAchievmentLevelTaken(99));
}

TEST(QuestPlatform, PositionsFollowTheListsInOrder) {
    Configuration config;
    config.mainAchievements.resize(6);
    config.mobsAchievements.resize(3);
    config.coinsAchievements.resize(3);
    config.timeAchievements.resize(2);
    config.bricksAchievements.resize(3);
    config.levelsAchievements.resize(1);
    // The platform's list of eighteen: main 0-5, mobs 6-8, coins 9-11, time 12-13, bricks 14-16, level 17.
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 0, 0), 0);
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 0, 5), 5);
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 1, 0), 6);
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 2, 2), 11);
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 3, 1), 13);
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 4, 0), 14);
    EXPECT_EQ(AchievementManager::PlatformPosition(config, 5, 0), 17);
}

} // namespace
} // namespace game::testing
