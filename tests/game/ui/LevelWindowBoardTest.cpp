// The completed window's board: the player's place once the board is in, "-" for a player not on
// it or signed out, and a board that arrives after the window closed is dropped.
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

} // namespace
} // namespace game
