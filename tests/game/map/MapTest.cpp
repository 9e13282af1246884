// The world map: which signs unlock for which profile, what a sign shows, drifting, world switching,
// starting a level and coming back to the same map, clouds that wrap, the bonus world's notice, the
// quest mark, the map's music going on across maps, and the floating, swinging and flashing decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/web/WebClient.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/core/Utils.hpp"
#include "game/level/GameMaster.hpp"
#include "game/map/Flash.hpp"
#include "game/map/FloatingIsland.hpp"
#include "game/map/LevelSign.hpp"
#include "game/map/MapCloud.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/MapUI.hpp"
#include "game/map/TextLockedBonus.hpp"
#include "game/map/Ticker.hpp"
#include "game/services/Highscores.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/ButtonQuestList.hpp"
#include "game/ui/QuestSorter.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIScrollEndlessItem.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"
#include "game/ui/UIWindowQuests.hpp"
#include "tests/HttpTestServer.hpp"
#include "tests/SilentWav.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

// Reads the game's own configuration.json anew on each call. Tests that name levels outright, such
// as 1-10 as the last of world 1, hold only while that file keeps those counts.
Configuration TestConfig() {
    return Configuration::Load(testing::AssetsPath() / "configuration.json");
}

/// Four seconds of silence as a 16-bit mono WAV file.
/// A new profile for the configuration with the listed levels completed ({world, level}).
PlayerData ProfileWith(const Configuration& config, std::vector<std::pair<int, int>> done,
                       bool bonus = false) {
    PlayerData p(config);
    // Only the completed flag is set and nothing checks the order, so a profile may hold 2-3
    // without 2-1 and 2-2. The unlock cases use such gaps to show which single level opens the
    // next.
    for (auto [w, l] : done)
        p.GetLevelByID(w, l).completed = true;
    // The rewarded entries hold 0 for a stage not reached, 1 for one whose reward waits and 2 for
    // one collected. The bonus world opens on 2 in the first hero-level quest. The empty check
    // keeps index 0 valid for a configuration without such quests.
    if (bonus && !p.achievments.levels.rewarded.empty()) p.achievments.levels.rewarded[0] = 2;
    return p;
}

TEST(MapUnlock, SignsUnlockFromTheProfile) {
    const Configuration config = TestConfig();
    std::vector<std::pair<int, int>> allOfWorld2;
    // Levels and worlds are numbered from 1 while the worlds vector starts at 0, so worlds[1] is
    // world 2 and the loop runs up to and including levelsCount.
    for (int l = 1; l <= config.worlds[1].levelsCount; ++l)
        allOfWorld2.push_back({2, l});
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> done;
        bool bonus;
        int world, level;
        bool unlocked;
    };
    // A level opens through the one before it in its own world, and the first of a world through
    // the last of the world before: 2-3 opens 2-4 but not 1-4, and 1-10 opens 2-1. World 6 breaks
    // the pattern: 5-10 leaves it shut and only the collected bonus quest opens 6-1, after which
    // 6-1 opens 6-2 in the usual way.
    const std::vector<Case> cases = {
        {"fresh: 1-1 open", {}, false, 1, 1, true},
        {"fresh: 1-2 locked", {}, false, 1, 2, false},
        {"fresh: 2-1 locked", {}, false, 2, 1, false},
        {"1-1 done opens 1-2", {{1, 1}}, false, 1, 2, true},
        {"1-1 done leaves 1-3 locked", {{1, 1}}, false, 1, 3, false},
        {"2-3 done opens 2-4", {{2, 3}}, false, 2, 4, true},
        {"2-3 done does not open 1-4", {{2, 3}}, false, 1, 4, false},
        {"1-10 done opens 2-1", {{1, 10}}, false, 2, 1, true},
        {"1-9 done does not open 2-1", {{1, 9}}, false, 2, 1, false},
        {"all of world 2 opens 3-1", allOfWorld2, false, 3, 1, true},
        {"world 2 but its last opens no 3-1", {{2, 1}, {2, 2}, {2, 9}}, false, 3, 1, false},
        {"world 5 done leaves the bonus world shut", {{5, 10}}, false, 6, 1, false},
        {"the bonus quest opens 6-1", {}, true, 6, 1, true},
        {"6-1 done opens 6-2", {{6, 1}}, true, 6, 2, true},
        {"a world beyond the configured ones", {}, true, 7, 1, false},
    };
    for (const Case& c : cases) {
        const PlayerData p = ProfileWith(config, c.done, c.bonus);
        // LevelUnlocked is static and takes the bonus state as an argument, so the rule is checked
        // on plain data with no map scene. BonusOpen must be asked of the same profile.
        EXPECT_EQ(MapManager::LevelUnlocked(p, config, c.world, c.level, MapManager::BonusOpen(p)),
                  c.unlocked)
            << c.what;
    }
}

TEST(MapUnlock, BossLevelsAreTheLastOfEveryWorldButTheLast) {
    const Configuration config = TestConfig();
    EXPECT_TRUE(MapManager::IsBossLevel(config, 1, 10));
    EXPECT_TRUE(MapManager::IsBossLevel(config, 5, 10));
    EXPECT_FALSE(MapManager::IsBossLevel(config, 1, 9));
    // World 6 is the last one, so even its final level is no boss level. Its number is read from
    // the configuration rather than written as 10.
    EXPECT_FALSE(MapManager::IsBossLevel(config, 6, config.worlds[5].levelsCount));
}

TEST(MapSwitch, TargetsAreClampedIntoTheWorlds) {
    struct Case {
        int world, dir, worlds, target;
    };
    // The target is world plus dir, held between 1 and the number of worlds: 4 + 9 = 13 becomes 6,
    // and 1 - 1 = 0 becomes 1. A target equal to the current world means there is nowhere to go.
    for (const Case c : {Case{1, -1, 6, 1}, Case{1, 1, 6, 2}, Case{3, -1, 6, 2}, Case{6, 1, 6, 6},
                         Case{5, 1, 6, 6}, Case{4, 9, 6, 6}, Case{1, 0, 6, 1}})
        EXPECT_EQ(MapManager::SwitchTarget(c.world, c.dir, c.worlds), c.target) << c.world << " by " << c.dir;
}

TEST(MapNotice, StarsBecomeTheQuestThreshold) {
    EXPECT_EQ(TextLockedBonus::Fill("Reach hero level * to open", 5), "Reach hero level 5 to open");
    EXPECT_EQ(TextLockedBonus::Fill("no star here", 5), "no star here");
    // Each star is replaced, not just the first, and a text without one comes back unchanged.
    EXPECT_EQ(TextLockedBonus::Fill("*-*", 12), "12-12");
    EXPECT_EQ(TextLockedBonus::Fill("", 3), "");
}

TEST(MapSignResult, StarsFollowTheCompletionShare) {
    // The level's full counts, against which the player's own result p is measured: 10 enemies, 20
    // coins and 1 chest.
    Level total(1, 1);
    total.enemies = 10;
    total.coins = 20;
    total.chests = 1;
    struct Case {
        bool completed;
        int enemies, coins, chests, stars;
    };
    // Completion is the condition for any star: full counts without it give 0, and completion with
    // nothing collected gives 1. The share is no plain count of items, since 10 enemies alone (10
    // of 31 items) earn 2 stars while 5 enemies and 10 coins (15 of 31) earn 1.
    for (const Case c : {Case{false, 10, 20, 1, 0}, Case{true, 0, 0, 0, 1}, Case{true, 5, 10, 0, 1},
                         Case{true, 10, 0, 0, 2}, Case{true, 10, 20, 1, 3}}) {
        Level p(1, 1);
        p.completed = c.completed;
        p.enemies = static_cast<std::uint16_t>(c.enemies);
        p.coins = static_cast<std::uint16_t>(c.coins);
        p.chests = static_cast<std::uint8_t>(c.chests);
        EXPECT_EQ(LevelSign::StarsFor(p, total), c.stars) << c.enemies << " " << c.coins << " " << c.chests;
    }
}

/// A map scene in a test world: the real map template with signs from the sign template; level scenes
/// "exist" when listed in stubScenes.
class MapScene : public testing::StartupFixture {
protected:
    // The data manager starts here and the map only in Open, which leaves room in between for a
    // test to edit Profile() and stubScenes before the map reads them.
    void SetUp() override {
        StartupFixture::SetUp();
        StartDataManager(TestConfig());
    }

    /// Builds the map of `worldId` with signs 1..signs and runs its first frame.
    void Open(int worldId, int signs = 4) {
        map = world->Instantiate(engine::TemplateRef{"templates/map/map.json"}, engine::Vec3{0, 0, 0});
        // The world number must be written between Instantiate and the first frame: the map takes
        // it up as it starts in that frame, and a later change would come after the signs have
        // been set up.
        map->GetComponent<MapManager>()->world = worldId;
        for (int l = 1; l <= signs; ++l) {
            // The picture and parts of the sign come from its template, and the components entry
            // only sets the level on its LevelSign. Signs stand 3 units apart, so level 4 is at x
            // = 12.
            const nlohmann::json def = {{"template", "templates/map/sign.json"},
                                        {"position", {l * 3, 0, 0}},
                                        {"components", {{{"type", "LevelSign"}, {"level", l}}}}};
            world->InstantiateJson(def, "test");
        }
        Frames(1);
    }
    // Returns null while no map controller exists. Tests that use the result unchecked count on
    // Open having made a sign with that number.
    LevelSign* Sign(int level) { return MapUI::Instance ? MapUI::Instance->GetLevelSign(level) : nullptr; }
    // A sign without a latch object counts as one whose latch is hidden.
    static bool LatchShown(LevelSign& s) { return s.latch.Get() && s.latch.Get()->enabled(); }

    // Set by Open and owned by the world. Tests that destroy the root objects leave it stale until
    // they call Open again.
    engine::Object* map = nullptr;
};

TEST_F(MapScene, SignStatesFollowTheProfileAndTheScenesThatExist) {
    // Scenes are listed before Open because a sign works out in its first frame whether its level
    // can be played.
    stubScenes.insert({"2-1", "2-2", "2-3", "2-4"});
    // Completing 1-10 opens 2-1, and completing 2-1 opens 2-2, so signs 1 and 2 are open while 3
    // and 4 stay shut.
    Profile().GetLevelByID(1, 10).completed = true;
    Profile().GetLevelByID(2, 1).completed = true;
    Open(2);
    struct Case {
        int level;
        bool unlocked, latch;
        int stars;
    };
    // Sign 1 shows one star because its level is completed with nothing collected. Sign 2 is open
    // but not yet played, so it has neither latch nor star.
    for (const Case c : {Case{1, true, false, 1}, Case{2, true, false, 0}, Case{3, false, true, 0},
                         Case{4, false, true, 0}}) {
        LevelSign* s = Sign(c.level);
        ASSERT_NE(s, nullptr) << c.level;
        EXPECT_EQ(s->unlocked, c.unlocked) << c.level;
        EXPECT_EQ(LatchShown(*s), c.latch) << c.level;
        EXPECT_EQ(s->StarsShown(), c.stars) << c.level;
        // Levels 1 to 4 have one digit each, so each sign holds exactly one number renderer. The
        // size is asserted first because the next line indexes it.
        ASSERT_EQ(s->numbers.size(), 1u) << c.level;
        EXPECT_EQ(s->numbers[0]->enabled(), c.unlocked) << "digits only while unlocked, level " << c.level;
    }
    EXPECT_EQ(Profile().currentWorldId, 2) << "opening a map makes its world the current one";
}

TEST_F(MapScene, AnUnlockedLevelWithoutAScenePrintsComingAndOpensNothing) {
    Open(1, 2);
    LevelSign* s = Sign(1);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->unlocked);
    // The two flags have separate sources: unlocked follows the profile, available follows whether
    // the level's scene exists. The latch shows unless both are true.
    EXPECT_FALSE(s->available);
    EXPECT_TRUE(LatchShown(*s));
    s->Tap();
    // Levels count from 1, so 0 stands for no level chosen.
    EXPECT_EQ(MapUI::Instance->ChosenLevel(), 0);
    EXPECT_EQ(MapUI::Instance->NoticeText(), DataManager::Localizator()->GetString("coming_soon"));
    // Sign 2 is locked and also has no scene. The locked notice wins, so the lock is tested before
    // the scene.
    Sign(2)->Tap();
    EXPECT_EQ(MapUI::Instance->NoticeText(), DataManager::Localizator()->GetString("level_locked"));
}

TEST_F(MapScene, ALevelStartedFromTheMapReturnsToTheSameMap) {
    stubScenes.insert({"4-1", "4-2"});
    // 3-10 opens 4-1 and 4-1 opens 4-2, the level started below. World 4 is used so that a way
    // back that always led to the first map would fail.
    Profile().GetLevelByID(3, 10).completed = true;
    Profile().GetLevelByID(4, 1).completed = true;
    Open(4, 2);
    LevelSign* s = Sign(2);
    ASSERT_TRUE(s && s->unlocked && s->available);
    s->Tap();
    EXPECT_EQ(MapUI::Instance->ChosenLevel(), 2);
    EXPECT_FALSE(Sign(1)->inputEnabled) << "the open window holds the signs' taps";
    // Play loads the scene named after the map's world and the chosen level, here "4-2". The tap
    // alone only opens the window.
    MapUI::Instance->OnButtonPlay();
    EXPECT_EQ(SceneTransit::SceneName(), "4-2");
    int w = 0, l = 0;
    // IdentifyLevel writes its answers into w and l. From "4-2" it gives world 4, whose map scene
    // name is then looked up, which is how a level finds its map without being told where it was
    // started.
    GameMaster::IdentifyLevel(SceneTransit::SceneName(), w, l);
    EXPECT_EQ(config.WorldMapSceneName(w), "4.MayaRuins") << "the level's way back is this map";
}

TEST_F(MapScene, ClosingTheLevelWindowGivesTheSignsBackTheirTaps) {
    stubScenes.insert("1-1");
    Open(1, 1);
    Sign(1)->Tap();
    ASSERT_FALSE(Sign(1)->inputEnabled);
    // The window is left to finish opening before the close button is pressed. The signs get their
    // taps back in the course of closing, hence the second wait.
    FramesUntil([&] { return !MapUI::Instance->windowLevelPlay.Get()->Animating(); });
    MapUI::Instance->OnButtonCloseLevel();
    EXPECT_TRUE(FramesUntil([&] { return Sign(1)->inputEnabled; }));
}

// The level window a sign opens shows the level's board, as the completed window does: the loading
// circle until it is in, then the list with each entry's rank, name and score.
TEST_F(MapScene, TheLevelWindowShowsTheLevelsBoard) {
    stubScenes.insert("1-1");
    // Highscores keeps its state in statics that outlive a test, so it is reset before use and
    // again at the end.
    Highscores::Reset();
    Open(1, 1);
    // The result is dereferenced unchecked, so the configuration must define a board for 1-1.
    const Leaderboard board = *config.GetLeaderboard("1-1");
    Highscores::SubmitScore(board, "ann", 900, {});
    Frames(1);
    Highscores::SubmitScore(board, "bob", 800, {});
    Frames(1);
    UIWindowLevelPlay* w = MapUI::Instance->windowLevelPlay.Get();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->scrollList.Get(), nullptr) << "the window has a board";
    Sign(1)->Tap();
    ASSERT_TRUE(FramesUntil([&] { return !w->loadingCircle->activeSelf(); })) << "the board comes in";
    EXPECT_TRUE(w->leadersScrollView->activeInHierarchy());
    std::vector<std::string> rows;
    // The endless list may hold more row objects than there are entries, and the search promises
    // no order. Rows are therefore picked by rank and sorted before the comparison.
    for (UIScrollEndlessItem* row : world->FindObjectsOfType<UIScrollEndlessItem>())
        if (row->textRank->text == "1" || row->textRank->text == "2")
            rows.push_back(row->textRank->text + " " + row->textTotalScore->text);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 900", "2 800"}));
    Highscores::Reset();
}

// A board server that is stopped, answers nothing before the time-out or answers garbage: the level
// window's loading circle goes and the list shows placeholders, with no place for the player.
TEST_F(MapScene, TheLevelWindowShowsPlaceholdersWhenTheBoardServerFails) {
    stubScenes.insert("1-1");
    Highscores::Reset();
    // Short time-outs let the board give up on the silent server within the wait below.
    Highscores::SetTimeouts(0.3, 0.5);
    Open(1, 1);
    UIWindowLevelPlay* w = MapUI::Instance->windowLevelPlay.Get();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* name;
        std::optional<std::string> reply; // none: accepts and never answers
        bool stopped = false;
    };
    for (const Case& c : {Case{"stopped", std::string(), true}, Case{"silent", std::nullopt},
                          Case{"garbage", engine::test::HttpReply("200 OK", "<html>\x01|\n")}}) {
        std::unique_ptr<engine::test::HttpTestServer> server;
        // Each case has a server of its own that lives to the end of the loop body, so it is still
        // there while the window waits. An empty optional as the reply is what makes it stay
        // silent.
        if (!c.stopped) server = std::make_unique<engine::test::HttpTestServer>(c.reply);
        // For the stopped case the address points to a local port on which no server was started,
        // so the connection itself fails. The address has to be in place before the tap, which
        // starts the loading.
        Highscores::SetBaseUrl(server ? server->Url("/lb/") : "http://127.0.0.1:1/lb/");
        Sign(1)->Tap();
        EXPECT_TRUE(w->loadingCircle->activeSelf()) << c.name;
        ASSERT_TRUE(FramesUntil(
            [&] {
                // Replies and time-outs need real time, which simulated frames do not consume.
                // Each round pumps the client and sleeps 2 ms, so 1500 rounds give the request at
                // least 3 seconds before the wait fails.
                engine::WebClient::Instance().Pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return !w->loadingCircle->activeSelf();
            },
            1500))
            << c.name << ": the board gave up";
        EXPECT_TRUE(w->leadersScrollView->activeInHierarchy()) << c.name;
        EXPECT_EQ(w->yourRank->text, "-") << c.name;
        // Counts the rows so that the checks inside the loop cannot pass merely because the list
        // is empty.
        int rows = 0;
        for (UIScrollEndlessItem* row : world->FindObjectsOfType<UIScrollEndlessItem>()) {
            ++rows;
            EXPECT_EQ(row->textNickName->text, "-") << c.name << " rank " << row->textRank->text;
            EXPECT_EQ(row->textTotalScore->text, "0") << c.name << " rank " << row->textRank->text;
        }
        EXPECT_GT(rows, 0) << c.name;
        // The window is closed and the signs freed again, so the next case's tap opens it anew and
        // starts a fresh request.
        MapUI::Instance->OnButtonCloseLevel();
        ASSERT_TRUE(FramesUntil([&] { return Sign(1)->inputEnabled; })) << c.name;
    }
    // The web client is one instance shared by the whole process, so a request still open here
    // would otherwise live on into later tests.
    engine::WebClient::Instance().CancelAll();
    Highscores::Reset();
}

// The map hands its signs' taps to the window controller; once the map's controller is gone the
// window controller, which may outlive it, calls nothing of it.
TEST_F(MapScene, TheWindowControllerForgetsTheSignsOfAMapThatIsGone) {
    Open(1, 1);
    UIManager* windows = UIManager::Instance;
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(MapUI::Instance, nullptr);
    // The handler is set while the map's controller lives. Without this check the later
    // expectation that it is empty could pass for a map that never set it.
    ASSERT_TRUE(windows->levelSignsInput);
    // Only the controller component is destroyed, not its object, so the window controller stays
    // usable. The frame after it lets the destruction take effect.
    world->Destroy(MapUI::Instance);
    Frames(1);
    EXPECT_EQ(MapUI::Instance, nullptr);
    EXPECT_FALSE(windows->levelSignsInput);
    // No expectation follows, as the point is that the call returns: it must test the emptied
    // handler before calling through it.
    windows->LevelSignsInputEnabled(false);
}

TEST_F(MapScene, SwitchingWorldsLoadsTheNeighbourMapAndStopsAtTheEnds) {
    struct Case {
        int world, dir;
        const char* opened; // nullptr: nothing loads
        bool prevShown, nextShown;
    };
    // The arrows follow the map's place in the row and not the unlocks: with a fresh profile world
    // 1 still offers the next map. At either end the outward arrow is hidden, and a switch that
    // way must load nothing.
    for (const Case c : {Case{1, -1, nullptr, false, true}, Case{1, 1, "2.SandyDesert", false, true},
                         Case{6, 1, nullptr, true, false}, Case{6, -1, "5.ElvenCastle", true, false},
                         Case{3, 1, "4.MayaRuins", true, true}}) {
        opened.clear();
        // Destroying the roots takes their children with them. The loop walks the live object
        // list, so it depends on Destroy leaving that list alone until the following frame removes
        // the objects.
        for (auto& o : world->Objects())
            if (o->Parent() == nullptr) world->Destroy(o.get());
        Frames(1);
        Open(c.world, 1);
        EXPECT_EQ(MapUI::Instance->buttonPrev.Get()->activeSelf(), c.prevShown) << c.world;
        EXPECT_EQ(MapUI::Instance->buttonNext.Get()->activeSelf(), c.nextShown) << c.world;
        MapManager::Instance->SwitchWorld(c.dir);
        // The scene change asked for by SwitchWorld is carried out in a frame, so what was opened
        // is examined only after one.
        Frames(1);
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1u) << c.world << " by " << c.dir;
            EXPECT_EQ(opened[0], c.opened);
            Open(c.world, 1); // the stub replaced the map
        } else {
            EXPECT_TRUE(opened.empty()) << c.world << " by " << c.dir;
        }
    }
}

TEST_F(MapScene, TheMapSavesTheProfileWhenItCloses) {
    Open(3, 1);
    // Nothing may be stored before the map closes, or the check below could be met by an earlier
    // save.
    ASSERT_TRUE(cloud->GetString(DataManager::kProfileVariable).empty());
    world->LoadScene("Boot");
    Frames(2);
    const std::string saved = cloud->GetString(DataManager::kProfileVariable);
    ASSERT_FALSE(saved.empty()) << "closing the map saves the profile";
    // World 3 was made current by opening the map, so finding it in the stored text shows that the
    // save holds the profile as it stood at closing.
    EXPECT_EQ(PlayerData::Decode(saved).currentWorldId, 3);
    EXPECT_EQ(MapManager::Instance, nullptr);
}

TEST_F(MapScene, CollectingTheBonusRewardOnTheBonusMapOpensItsFirstSign) {
    stubScenes.insert("6-1");
    Open(6, 2);
    LevelSign* s = Sign(1);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->unlocked);
    engine::Object* notice = MapUI::Instance->textLockedBonus.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    // The notice gets one more frame after it is seen active before its text is read.
    Frames(1);
    auto* label = notice->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find(std::to_string(config.levelsAchievements[0].quantifiableConditional)),
              std::string::npos)
        << label->text;
    Profile().achievments.levels.rewarded[0] = 1; // reached: its reward waits
    // The call moves the stage from 1 to 2 and refreshes the signs and the notice itself, so the
    // results are checked without running a frame. With the state left at 0 it would pay nothing
    // and open nothing.
    MapManager::Instance->PlayerGotReward(config.levelsAchievements[0], Profile().achievments.levels, 0);
    EXPECT_TRUE(s->unlocked);
    EXPECT_FALSE(LatchShown(*s));
    EXPECT_FALSE(notice->activeSelf());
    // 6-2 still needs 6-1 completed, as the reward opens only the first level of the bonus world.
    EXPECT_FALSE(Sign(2)->unlocked);
}

TEST_F(MapScene, ARewardWithResourcesIsCreditedAndMarkedCollected) {
    Open(1, 1);
    const Achievement& quest = config.levelsAchievements[1];
    const int coins = Profile().coins, expa = Profile().expaPoints, crystals = Profile().crystals;
    // The stage is still at 0 here, so the call must leave the profile unchanged.
    MapManager::Instance->PlayerGotReward(quest, Profile().achievments.levels, 1);
    EXPECT_EQ(Profile().coins, coins) << "a stage not reached pays nothing";
    EXPECT_EQ(Profile().achievments.levels.rewarded[1], 0);
    Profile().achievments.levels.rewarded[1] = 1;
    // The first press finds state 1, pays and sets 2. The second finds 2 and pays nothing, so the
    // same sums are expected after both.
    for (int press = 0; press < 2; ++press) {
        MapManager::Instance->PlayerGotReward(quest, Profile().achievments.levels, 1);
        EXPECT_EQ(Profile().coins, coins + quest.coins) << "press " << press;
        EXPECT_EQ(Profile().expaPoints, expa + quest.experience) << "press " << press;
        EXPECT_EQ(Profile().crystals, crystals + quest.crystals) << "press " << press;
        EXPECT_EQ(Profile().achievments.levels.rewarded[1], 2);
    }
    // A stage index past the end of the list must be ignored and not used to index it.
    MapManager::Instance->PlayerGotReward(quest, Profile().achievments.levels, 7); // no such stage
    EXPECT_EQ(Profile().coins, coins + quest.coins);
}

// The reward and its collected mark are stored together: the next run of the game, reading the
// stored profile, pays nothing more for the same stage.
TEST_F(MapScene, AQuestRewardIsCollectedOnceAcrossARestart) {
    Open(1, 1);
    const Achievement& quest = config.mobsAchievements[0];
    Profile().achievments.mobs.rewarded[0] = 1;
    const int coins = Profile().coins;
    MapManager::Instance->PlayerGotReward(quest, Profile().achievments.mobs, 0);
    EXPECT_EQ(Profile().coins, coins + quest.coins);
    // Read straight after the call with no frame between, so a save put off until the map closes
    // would not satisfy it.
    const std::string saved = cloud->GetString(DataManager::kProfileVariable);
    ASSERT_FALSE(saved.empty()) << "collecting stores the profile at once";
    const PlayerData stored = PlayerData::Decode(saved);
    EXPECT_EQ(stored.coins, coins + quest.coins);
    EXPECT_EQ(stored.achievments.mobs.rewarded[0], 2);

    // Loading the stored text replaces the live profile, so Profile() is asked again afterwards.
    // The quest reference stays valid because it belongs to the configuration.
    ASSERT_TRUE(DataManager::OnCloudLoadComplete(saved)); // the next run's profile
    MapManager::Instance->PlayerGotReward(quest, Profile().achievments.mobs, 0);
    EXPECT_EQ(Profile().coins, coins + quest.coins);
    EXPECT_EQ(Profile().achievments.mobs.rewarded[0], 2);
}

TEST_F(MapScene, AHeroLevelUpOnTheMapReachesTheLevelQuestAndRaisesTheMark) {
    Open(1, 1);
    engine::Object* mark = MapUI::Instance->questMark.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    // One level short of the threshold, so the single HeroLevelUp below is the step that reaches
    // it.
    Profile().level = static_cast<std::uint16_t>(config.levelsAchievements[0].quantifiableConditional - 1);
    MapManager::Instance->HeroLevelUp();
    EXPECT_EQ(Profile().achievments.levels.rewarded[0], 1);
    EXPECT_TRUE(mark->activeSelf());
    ASSERT_NE(MapManager::Instance->Quests(), nullptr);
    EXPECT_TRUE(MapManager::Instance->Quests()->CompletedAndUncollected());
    // Taken means collected, not reached: it is still false in state 1 and turns true once
    // PlayerGotReward has set 2.
    EXPECT_FALSE(MapManager::Instance->Quests()->IsAchievmentLevelTaken(0));
    MapManager::Instance->PlayerGotReward(config.levelsAchievements[0], Profile().achievments.levels, 0);
    EXPECT_TRUE(MapManager::Instance->Quests()->IsAchievmentLevelTaken(0));
    EXPECT_FALSE(mark->activeSelf());
}

TEST(MapQuests, AnyReachedUncollectedQuestOfAnyListRaisesTheMark) {
    const Configuration config = TestConfig();
    // Walks the quest lists by index, with a new profile for each, so a list left out of the check
    // shows up by its number.
    for (int list = 0; list < static_cast<int>(AchievmentsData::kKeys.size()); ++list) {
        PlayerData p(config);
        EXPECT_FALSE(MapManager::CompletedAndUncollected(p)) << "fresh profile";
        AchievmentState& state = p.achievments.ByIndex(list);
        if (state.rewarded.empty()) continue;
        // The last stage is used, with the ones before it still at 0, so a search that stopped at
        // the first stage not reached would miss it.
        state.rewarded.back() = 2;
        EXPECT_FALSE(MapManager::CompletedAndUncollected(p))
            << "collected rewards raise no mark, list " << list;
        state.rewarded.back() = 1;
        EXPECT_TRUE(MapManager::CompletedAndUncollected(p)) << "list " << list;
    }
}

TEST_F(MapScene, TheQuestMarkShowsAWaitingRewardAndGoesWhenItIsCollected) {
    Open(1, 1);
    engine::Object* mark = MapUI::Instance->questMark.Get();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf()) << "nothing to collect on a fresh profile";
    // The first map is removed completely so that the second Open works out the mark from the
    // changed profile as it starts.
    for (auto& o : world->Objects())
        if (o->Parent() == nullptr) world->Destroy(o.get());
    Frames(1);

    // The two waiting rewards lie in different lists, so the mark has to be worked out over all
    // lists again after each collection.
    Profile().achievments.mobs.rewarded[0] = 1;
    Profile().achievments.levels.rewarded[1] = 1;
    Open(1, 1);
    mark = MapUI::Instance->questMark.Get();
    EXPECT_TRUE(mark->activeSelf());
    MapManager::Instance->PlayerGotReward(config.mobsAchievements[0], Profile().achievments.mobs, 0);
    EXPECT_TRUE(mark->activeSelf()) << "one reward still waits";
    MapManager::Instance->PlayerGotReward(config.levelsAchievements[1], Profile().achievments.levels, 1);
    EXPECT_FALSE(mark->activeSelf());
}

// The quests window as a player meets it: the map's quests button opens it on a list with a button
// per stage of every quest list, reached stages first and collected ones last; a list button shows
// its stage in the detail pane (title, description with the threshold, rewards, progress, collect
// button); only a reached stage's collect button pays, once, stores the profile, shows the stage
// collected and lowers the quest mark; the close button leaves the map.
TEST_F(MapScene, TheQuestsWindowCollectsAReachedRewardOnceThroughItsButton) {
    Profile().achievments.mobs.rewarded[0] = 2; // collected earlier
    Profile().achievments.mobs.rewarded[1] = 1;
    // Three kills above the threshold, so that the progress text must be clamped to the threshold
    // for the expected value to match.
    Profile().killedEnemies = config.mobsAchievements[1].quantifiableConditional + 3;
    Profile().collectedCoins = 7;
    Open(1, 1);
    engine::Object* mark = MapUI::Instance->questMark.Get();
    ASSERT_TRUE(mark && mark->activeSelf());
    // Taps go through the UI system by name, as a player's would, so the buttons' wiring is tested
    // together with their handlers.
    auto click = [&](const std::string& name) { return engine::UiSystem::Of(*world).ClickByName(name); };
    ASSERT_TRUE(click("ButtonQuests"));
    auto* window = dynamic_cast<UIWindowQuests*>(UIManager::Instance->FindWindow("quests"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !window->Animating(); }));
    ASSERT_EQ(UIManager::Instance->ActiveWindow(), window);
    const Localizator& loc = *DataManager::Localizator();
    QuestSorter* sorter = window->questSorter.Get();
    ASSERT_NE(sorter, nullptr);
    // The children's order under the sorter is the order of the list, so sorting can be read from
    // the names alone.
    auto order = [&] {
        std::vector<std::string> names;
        for (engine::Object* child : sorter->object().Children())
            names.push_back(child->name());
        return names;
    };
    size_t stages = 0;
    for (int type = 0; type < Configuration::kQuestLists; ++type)
        stages += config.AchievementList(type).size();
    ASSERT_EQ(order().size(), stages) << "a button per stage of every list";
    // Button names count stages from 1 while the profile and configuration count from 0:
    // Quest_mobs_2 is mobs.rewarded[1].
    EXPECT_EQ(order().front(), "Quest_mobs_2") << "the reward waiting comes first";
    EXPECT_EQ(order().back(), "Quest_mobs_1") << "the collected one goes last";
    EXPECT_EQ(order()[1], "Quest_main_1") << "the rest keep their order";
    // Returns null for an unknown name. The colour helper below uses the result unchecked, so it
    // may be given only names that are in the list.
    auto button = [&](const std::string& name) {
        engine::Object* o = sorter->object().Find(name);
        return o ? o->GetComponent<ButtonQuestList>() : nullptr;
    };
    auto colour = [&](const std::string& name) { return button(name)->image.Get()->color; };
    EXPECT_EQ(colour("Quest_mobs_2"), sorter->colorCompleted);
    EXPECT_EQ(colour("Quest_mobs_1"), sorter->colorRewarded);
    EXPECT_EQ(colour("Quest_coins_1"), sorter->colorPending);

    auto text = [&](const std::string& path) {
        engine::Object* o = window->object().Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    };
    auto greyed = [&] { return window->imageButtonGet.Get()->material == engine::ImageMaterial::Greyscale; };
    // An empty button name means no tap, which checks what the window shows by itself on opening.
    // Type is the index of the quest list and stage the index within it, both from 0.
    struct Shown {
        std::string button;
        int type, stage;
        std::string progress;
        bool collectable;
    };
    const Achievement& hunter = config.mobsAchievements[1];
    const Achievement& seeker = config.coinsAchievements[0];
    // The stage at the top shows as the window opens; a tap on a list button shows that one.
    for (const Shown& r :
         {Shown{"", 1, 1, std::to_string(hunter.quantifiableConditional) + "/" + std::to_string(hunter.quantifiableConditional), true},
          Shown{"Quest_coins_1", 2, 0, "7/" + std::to_string(seeker.quantifiableConditional), false},
          Shown{"Quest_main_1", 0, 0, "0/1", false},
          Shown{"Quest_mobs_2", 1, 1, std::to_string(hunter.quantifiableConditional) + "/" + std::to_string(hunter.quantifiableConditional), true}}) {
        SCOPED_TRACE(r.button.empty() ? "opening" : r.button);
        if (!r.button.empty()) {
            ASSERT_TRUE(click(r.button));
        }
        const Achievement& quest = config.AchievementList(r.type)[static_cast<size_t>(r.stage)];
        EXPECT_EQ(window->CurrentAchievmentType(), r.type);
        EXPECT_EQ(window->CurrentAchievmentLevel(), r.stage);
        EXPECT_EQ(text("Detail/QuestTitle"), loc.GetString(quest.keyName));
        EXPECT_EQ(text("Detail/Description"),
                  UIWindowQuests::FillDescription(loc.GetString(quest.keyDescription), quest.quantifiableConditional));
        EXPECT_EQ(text("Detail/Progress"), r.progress);
        EXPECT_EQ(text("Detail/Rewards/Coins/Value"), std::to_string(quest.coins));
        EXPECT_EQ(text("Detail/Rewards/Expa/Value"), std::to_string(quest.experience));
        EXPECT_EQ(greyed(), !r.collectable);
        // A stage not reached keeps the word "get" and is told apart only by the grey picture. The
        // key changes to "received" only after collecting.
        EXPECT_EQ(window->textGetButton.Get()->key, "get");
        EXPECT_TRUE(window->Selected() && window->Selected()->SelectedLook());
        int selectedLooks = 0;
        // Adds up the booleans to count the highlighted buttons, which also shows that selecting
        // one stage clears the one before.
        for (engine::Object* child : sorter->object().Children())
            selectedLooks += child->GetComponent<ButtonQuestList>()->SelectedLook();
        EXPECT_EQ(selectedLooks, 1) << "only the stage shown looks selected";
    }
    // The last row of the table left the hunter stage in the pane, so this reads its description.
    // The threshold is looked for with its thousands grouped, as the window prints it.
    EXPECT_NE(text("Detail/Description").find(Utils::FormatNumber(hunter.quantifiableConditional, ",")),
              std::string::npos)
        << "the threshold stands in the description";

    // A stage not reached: its (greyed) button takes the tap and pays nothing.
    const int coins = Profile().coins;
    ASSERT_TRUE(click("Quest_coins_1"));
    ASSERT_TRUE(click("Detail/ButtonGet"));
    EXPECT_EQ(Profile().coins, coins);
    EXPECT_EQ(Profile().achievments.coins.rewarded[0], 0);

    // The reached stage pays once, however often it is tapped.
    ASSERT_TRUE(click("Quest_mobs_2"));
    // The second tap meets a stage already in state 2, so the coins must stay at one reward.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(click("Detail/ButtonGet"));
        Frames(1);
        EXPECT_EQ(Profile().coins, coins + hunter.coins) << "tap " << tap;
    }
    EXPECT_EQ(Profile().achievments.mobs.rewarded[1], 2);
    // Collecting sorts the list again and moves this stage from the top to the bottom. The pane
    // must follow the stage and not its old place, which now holds another quest.
    EXPECT_EQ(window->CurrentAchievmentLevel(), 1) << "the collected stage stays in view";
    EXPECT_TRUE(greyed());
    EXPECT_EQ(window->textGetButton.Get()->key, "received");
    EXPECT_EQ(order().back(), "Quest_mobs_2") << "collected: to the bottom, after the one collected before";
    // Collected stages keep the order in which they were collected: mobs_1 was there first, so it
    // is now last but one.
    EXPECT_EQ(order()[order().size() - 2], "Quest_mobs_1");
    EXPECT_EQ(colour("Quest_mobs_2"), sorter->colorRewarded);
    EXPECT_FALSE(mark->activeSelf()) << "nothing else waits";
    const std::string saved = cloud->GetString(DataManager::kProfileVariable);
    ASSERT_FALSE(saved.empty()) << "collecting stores the profile at once";
    const PlayerData stored = PlayerData::Decode(saved);
    ASSERT_GE(stored.achievments.mobs.rewarded.size(), 2u);
    EXPECT_EQ(stored.coins, coins + hunter.coins);
    EXPECT_EQ(stored.expaPoints, Profile().expaPoints);
    EXPECT_EQ(stored.achievments.mobs.rewarded[1], 2);

    // A language switch rewrites the description.
    const std::string english = text("Detail/Description");
    // The open window must rewrite its text during this call, since no frame runs before the
    // check.
    DataManager::Localizator()->LoadText("ru", "en,ru", true);
    EXPECT_EQ(text("Detail/Description"),
              UIWindowQuests::FillDescription(DataManager::Localizator()->GetString(hunter.keyDescription),
                                              hunter.quantifiableConditional));
    EXPECT_NE(text("Detail/Description"), english);
    // English is put back so that the rest of the test runs in the language it began with.
    DataManager::Localizator()->LoadText("en", "en,ru", true);

    ASSERT_TRUE(click("WindowQuests/ButtonClose"));
    // The window's object is switched off only once its closing animation is over, so this is
    // waited for and not checked at once.
    EXPECT_TRUE(FramesUntil([&] { return !window->object().activeSelf(); }));
    EXPECT_EQ(UIManager::Instance->ActiveWindow(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return Sign(1)->inputEnabled; })) << "back on the map";

    // Opened again, nothing waits: the first stage of the list is shown.
    ASSERT_TRUE(click("ButtonQuests"));
    // With no reward waiting the pending stages come first in their own order, and both collected
    // ones stay below them.
    EXPECT_EQ(order().front(), "Quest_main_1");
    EXPECT_EQ(window->CurrentAchievmentType(), 0);
    EXPECT_EQ(window->CurrentAchievmentLevel(), 0);
}

TEST(QuestsWindowText, StarsBecomeTheGroupedThresholdAndTimeShowsHoursAndMinutes) {
    EXPECT_EQ(UIWindowQuests::FillDescription("Collect * coins", 1500), "Collect 1,500 coins");
    EXPECT_EQ(UIWindowQuests::FillDescription("* and *", 12), "12 and 12");
    EXPECT_EQ(UIWindowQuests::FillDescription("no star", 5), "no star");
    // The first argument is the index of the quest list and decides the format. Progress is held
    // between 0 and the threshold: 80 of 50 prints as 50/50, and -4 of 100 as 0/100.
    EXPECT_EQ(UIWindowQuests::ProgressText(1, 80, 50), "50/50") << "clamped to the threshold";
    EXPECT_EQ(UIWindowQuests::ProgressText(2, -4, 100), "0/100");
    // List 3 measures time, so both sides go through FormatTime: 600 seconds against 1800, that is
    // 10 minutes against 30.
    EXPECT_EQ(UIWindowQuests::ProgressText(3, 600, 1800),
              Utils::FormatTime(600, false, true) + "/" + Utils::FormatTime(1800, false, true));
}

TEST_F(MapScene, TheMapsMusicPlaysOnAcrossAWorldSwitchAndAnotherMusicStartsOver) {
    // Four seconds are well beyond the playing time used here, so the playback position cannot
    // pass the end of the clip and start again from 0 during the test.
    engine::test::WriteSilentWav(dir / "forest.wav", 4);
    engine::test::WriteSilentWav(dir / "desert.wav", 4);
    auto openWith = [&](int worldId, const std::string& clip) {
        // Clears everything a scene change would remove but spares the SoundPlayer object, which
        // has to live on for the music to continue.
        for (auto& o : world->Objects())
            if (o->Parent() == nullptr && o->name() != "SoundPlayer") world->Destroy(o.get());
        Frames(1);
        engine::Object* m =
            world->Instantiate(engine::TemplateRef{"templates/map/map.json"}, engine::Vec3{0, 0, 0});
        auto* manager = m->GetComponent<MapManager>();
        manager->world = worldId;
        // The clip is chosen before the map's first frame, in which the map hands its music to the
        // sound player.
        manager->music.audioClip = engine::AssetRef<engine::AudioClip>((dir / clip).string());
        Frames(1);
    };
    openWith(1, "forest.wav");
    ASSERT_NE(SoundPlayer::instance, nullptr) << "the map brings up the sound player";
    EXPECT_NE(Sounds::instance, nullptr) << "and the sound bank";
    ASSERT_TRUE(SoundPlayer::IsPlaying());
    Frames(60);
    const float played = SoundPlayer::instance->musicSource->PlaybackTime();
    ASSERT_GT(played, 0.5f);
    // The world changes but the clip path is the same, so the position must not fall back. In the
    // next call the path differs and playback begins near 0.
    openWith(2, "forest.wav");
    EXPECT_GE(SoundPlayer::instance->musicSource->PlaybackTime(), played) << "the same music goes on";
    openWith(3, "desert.wav");
    EXPECT_EQ(SoundPlayer::instance->musicSource->clip.path, (dir / "desert.wav").string());
    EXPECT_LT(SoundPlayer::instance->musicSource->PlaybackTime(), 0.1f)
        << "another world's music starts over";
}

// These tests need no map, profile or configuration: each puts a single moving component on a bare
// object.
class MapMotion : public testing::StartupFixture {};

TEST_F(MapMotion, ASignAtTheEdgeOfItsSquareTurnsBackOnceAndPauses) {
    engine::Object* o = world->CreateObject("Sign");
    auto* s = o->AddComponent<LevelSign>();
    Frames(1);
    // The centre and speed are set after the sign's first frame, so they replace whatever its
    // start has put there.
    s->center = {0, 0, 0};
    s->velocity = {0.2f, 0, 0};
    // Placed exactly on the edge and heading outwards, so the very next step would leave the
    // square and must trigger the turn.
    o->SetPosition(engine::Vec3{s->boxSize, 0, 0});
    Frames(1);
    EXPECT_LT(s->velocity.x, 0) << "points back into the square";
    EXPECT_FALSE(s->moving);
    EXPECT_FLOAT_EQ(o->Position().x, s->boxSize);
    // Paused for suspendTime (0.5 s = 30 frames), then drifting back inwards, without a second bounce.
    Frames(25);
    // 26 of the 30 paused frames have passed since the bounce, so the sign still stands exactly on
    // the edge. The 10 frames that follow take it past the pause.
    EXPECT_FALSE(s->moving);
    EXPECT_FLOAT_EQ(o->Position().x, s->boxSize);
    Frames(10);
    EXPECT_TRUE(s->moving);
    EXPECT_LT(o->Position().x, s->boxSize);
    // The drift starts again from the edge itself, so a test of position alone would turn the
    // speed round a second time and send the sign out.
    EXPECT_LT(s->velocity.x, 0);
}

TEST_F(MapMotion, MirroredAndScaledCloudsWrapAtTheScreenEdges) {
    engine::Object* cam = world->CreateObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    // The camera stands off the origin so that edges measured from 0 instead of from the camera
    // would give wrong positions.
    cam->SetPosition(engine::Vec3{10, 3, -10});
    struct Case {
        float scaleX, speed;
    };
    for (const Case c : {Case{1, -5}, Case{-1, -5}, Case{-1.5f, -5}, Case{2, 5}, Case{-2, 5}}) {
        engine::Object* o = world->CreateObject("Cloud");
        o->SetLocalScale(engine::Vec2{c.scaleX, std::abs(c.scaleX)});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::AssetRef<engine::Sprite>("sprites/maps/cloud_0.svg"));
        auto* cloud = o->AddComponent<MapCloud>();
        cloud->speedX = c.speed;
        Frames(1);
        // A negative scale only mirrors the picture, so the width in the world uses its absolute
        // value.
        const float width = r->DrawnSize().x * std::abs(c.scaleX);
        EXPECT_FLOAT_EQ(cloud->spriteWidth, width) << c.scaleX;
        const float half = cloud->screenHalfWidth, left = 10 - half, right = 10 + half;
        // Just inside the screen on the side it leaves by, then one frame on.
        const float anchor = cloud->spriteAnchorX;
        // Going left, the picture's right end is put 0.01 inside the left edge. With half = 8,
        // width = 4 and anchor = 0.5 the left edge is 2 and x is 0.01. One frame at speed -5 moves
        // the cloud by about 0.083, enough to leave the screen.
        const float x = c.speed < 0 ? left - width * (1 - anchor) + 0.01f : right + width * anchor - 0.01f;
        o->SetPosition(engine::Vec3{x, 2, 0});
        Frames(1);
        // In the same example the cloud comes back at 18 + 2 = 20, with its left end exactly on
        // the right edge. The overshoot of that frame, about 0.07, is not carried over, or the
        // tolerance of 0.001 would fail.
        const float expected = c.speed < 0 ? right + width * anchor : left - width * (1 - anchor);
        EXPECT_NEAR(o->Position().x, expected, 1e-3f) << "scale " << c.scaleX << " speed " << c.speed;
        EXPECT_FLOAT_EQ(o->Position().y, 2);
        // Entering from beyond the edge: its whole picture is off screen, no part of it shows.
        const engine::Rect b = r->Bounds();
        if (c.speed < 0)
            EXPECT_GE(b.x + 1e-3f, right) << c.scaleX;
        else
            EXPECT_LE(b.x + b.w - 1e-3f, left) << c.scaleX;
        world->Destroy(o);
        Frames(1);
    }
}

TEST(MapDecoration, TheIslandsEasingIsQuadraticInAndOut) {
    // The first half follows 2t², giving 0.125 at 0.25, and the second mirrors it as 1 - 2(1 -
    // t)², giving 0.875 at 0.75. The halves meet at 0.5.
    for (auto [t, e] : {std::pair{0.f, 0.f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1.f, 1.f}})
        EXPECT_FLOAT_EQ(FloatingIsland::EaseInOut(t), e) << t;
}

TEST_F(MapMotion, AnIslandFloatsToItsOtherEndAndTurnsThere) {
    engine::Object* o = world->CreateObject("Island");
    auto* island = o->AddComponent<FloatingIsland>();
    island->posA = {0, 0, 0};
    island->posB = {0, 2, 0};
    island->dt = 1; // a second from end to end
    Frames(30);
    EXPECT_NEAR(o->LocalPosition().y, 1, 0.1f) << "half way at half the phase";
    // Sixty frames make up the second from end to end, and the 61st leaves room for the turn. The
    // sign of dt is the direction of travel, and t must not run past 1. Easing is slow near the
    // ends, so the island is still close to posB.
    Frames(31);
    EXPECT_LT(island->dt, 0) << "turned at posB";
    EXPECT_LE(island->t, 1);
    EXPECT_NEAR(o->LocalPosition().y, 2, 0.05f);
    Frames(61);
    EXPECT_GT(island->dt, 0) << "and back at posA";
    EXPECT_NEAR(o->LocalPosition().y, 0, 0.05f);
}

TEST_F(MapMotion, ATickerSwingsAboutItsStartingAngle) {
    engine::Object* o = world->CreateObject("Ticker");
    o->SetLocalRotation(10);
    auto* ticker = o->AddComponent<Ticker>();
    ticker->amplitude = 5;
    ticker->speed = 3.14159265f / 2; // a quarter swing per second
    // The angle is the starting one plus amplitude times the sine of speed times time. After 60
    // frames the phase is 90 degrees, giving 10 + 5 = 15, and after 180 frames it is 270 degrees,
    // giving 10 - 5 = 5.
    Frames(60);
    EXPECT_NEAR(o->LocalRotation(), 15, 0.1f);
    Frames(120);
    EXPECT_NEAR(o->LocalRotation(), 5, 0.1f) << "three quarters: the far side";
}

TEST_F(MapMotion, AFlashHoldsItsAnimationForThePauseThenLetsItRun) {
    engine::Object* o = world->CreateObject("Flash");
    auto* animator = o->AddComponent<engine::Animator>();
    auto* flash = o->AddComponent<Flash>();
    // Equal limits leave no room for chance: the pause is 0.5 seconds, or 30 frames.
    flash->minPause = flash->maxPause = 0.5f;
    Frames(1);
    // Called directly here, so the pause starts at a known moment. It stops the animator by
    // setting its speed to 0, and the end of the pause sets it back to 1.
    flash->OnFrame();
    EXPECT_FLOAT_EQ(animator->speed, 0);
    Frames(20);
    EXPECT_TRUE(flash->Paused());
    // 35 frames in all, past the 30 of the pause, while the check before it was made at 20.
    Frames(15);
    EXPECT_FALSE(flash->Paused());
    EXPECT_FLOAT_EQ(animator->speed, 1);
}

} // namespace
} // namespace game
