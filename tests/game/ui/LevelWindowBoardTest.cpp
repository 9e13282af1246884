// The completed window's board: the player's place once the board is in, "-" for a player not on
// it or signed out, and a board that arrives after the window closed is dropped. Each level window
// keeps its own state: closing one leaves another's board coming.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/Highscores.hpp"
#include "game/services/SocialMotor.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"
#include "game/ui/WindowsUI.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/ui/SignedInFixture.hpp"

namespace game {
namespace {

class LevelWindowBoard : public testing::SignedInFixture {
protected:
    void SetUp() override {
        SignedInFixture::SetUp();
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/hud/hud.json"});
        hud = o->GetComponent<IngameUI>();
        Frames(2);
        hud->OnLevelStart();
        window = hud->Windows()->windowLevelCompleted.Get();
        ASSERT_NE(window, nullptr);
        board = *config->GetLeaderboard("1-1");
    }
    std::string Rank() { return window->yourRank->text; }
    void Score(const std::string& user, std::int64_t score) {
        Highscores::SubmitScore(board, user, score, {});
        Frames(1);
    }
    /// The level's way: the window opens with the download held back, then loads.
    void Complete() {
        hud->AllowLoadScores(false);
        engine::Time::SetScale(0);
        hud->OnLevelCompleted(1, 1);
        hud->AllowLoadScores(true);
        hud->LoadScores();
    }

    IngameUI* hud = nullptr;
    UIWindowLevelPlay* window = nullptr;
    Leaderboard board;
};

TEST_F(LevelWindowBoard, ThePlayersPlaceShowsOnceTheBoardIsIn) {
    struct Case {
        const char* name;
        bool onBoard, signedIn;
        const char* rank;
    };
    for (const Case c : {Case{"third", true, true, "3"}, Case{"not on the board", false, true, "-"},
                         Case{"signed out", true, false, "-"}}) {
        Highscores::Reset();
        Score("a", 900);
        Score("b", 800);
        if (c.onBoard) Score(SocialMotor::userId(), 700);
        Score("d", 10);
        if (!c.signedIn) cloud->SignOut();
        Complete();
        EXPECT_EQ(Rank(), "-") << c.name << ": while loading";
        Frames(1);
        EXPECT_EQ(Rank(), c.rank) << c.name;
        cloud->SignIn();
        hud->Windows()->OnButtonRestart(true);
        Seconds(1);
    }
}

TEST_F(LevelWindowBoard, ABoardThatArrivesAfterTheWindowClosedIsDropped) {
    Score(SocialMotor::userId(), 700);
    Complete();
    window->Close(false);
    Frames(2);
    EXPECT_EQ(Rank(), "-");
    EXPECT_FALSE(UIWindowLevelPlay::Opened(*world));
}

// Two level windows in one world (the map's and the completed window): closing either one leaves the
// other waiting for its own board, which it shows when it arrives.
TEST_F(LevelWindowBoard, ClosingOneLevelWindowLeavesTheOthersBoardComing) {
    engine::Object* map = world->Instantiate(engine::TemplateRef{"templates/map/map.json"});
    ASSERT_NE(map, nullptr);
    engine::Object* o = map->Find("Canvas/WindowLevelPlay");
    ASSERT_NE(o, nullptr);
    UIWindowLevelPlay* other = o->GetComponent<UIWindowLevelPlay>();
    ASSERT_NE(other, nullptr);
    Score("a", 900);
    Score(SocialMotor::userId(), 700);
    for (const bool closeTheCompleted : {false, true}) {
        UIWindowLevelPlay* kept = closeTheCompleted ? other : window;
        UIWindowLevelPlay* closed = closeTheCompleted ? window : other;
        other->SetData(1, 1, *config, true);
        other->Open(false);
        Complete();
        ASSERT_TRUE(window->IsOpen() && other->IsOpen());
        closed->Close(false);
        Frames(2);
        EXPECT_FALSE(closed->IsOpen());
        EXPECT_TRUE(kept->IsOpen()) << (closeTheCompleted ? "the map's" : "the completed") << " window";
        EXPECT_EQ(kept->yourRank->text, "2") << "its board came in";
        EXPECT_FALSE(kept->loadingCircle->activeSelf());
        EXPECT_TRUE(UIWindowLevelPlay::Opened(*world));
        kept->Close(false);
        Frames(2);
        EXPECT_FALSE(UIWindowLevelPlay::Opened(*world));
    }
}

} // namespace
} // namespace game
