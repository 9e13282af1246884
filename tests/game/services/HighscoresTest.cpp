// The leaderboard client's wire format, its in-memory boards, the game's side of the boards
// (placeholders, names, who may send) and the hand-off of a completed level's score.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/app/Application.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameLinks.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/services/Highscores.hpp"
#include "game/services/SocialMotor.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/HttpTestServer.hpp"
#include "tests/game/level/LevelScene.hpp"
#include "engine/web/WebClient.hpp"

#include <chrono>
#include <thread>

namespace game {
namespace {

// Derives both codes from the id, so "1-1" gives "priv-1-1" and "pub-1-1" and a path shows at once
// which code it carries.
Leaderboard Board(const std::string& id) {
    return Leaderboard{id, "priv-" + id, "pub-" + id};
}

TEST(HighscoresWire, PathsCarryTheCodesTheEscapedUserAndTheNumbers) {
    const Leaderboard b = Board("1-1");
    // The slash is escaped so that a name cannot add a segment to the path, and ü becomes the two
    // bytes of its UTF-8 form, %C3%BC. The next case shows the characters that stay as they are
    // and a negative score.
    EXPECT_EQ(Highscores::AddPath(b, "Ann Lee/ü", 1234), "priv-1-1/add/Ann%20Lee%2F%C3%BC/1234");
    EXPECT_EQ(Highscores::AddPath(b, "a-b_c.d~e", -5), "priv-1-1/add/a-b_c.d~e/-5");
    EXPECT_EQ(Highscores::ReadPath(b, 100), "pub-1-1/pipe/100");
}

TEST(HighscoresWire, RepliesBecomeRankedEntriesOrNothing) {
    // An expected value of nullopt means the whole reply is refused: in "ann|300\nbob\n" the good
    // first line is not kept. An empty reply is a valid board with no entries.
    struct Case {
        const char* name;
        const char* reply;
        std::optional<std::vector<std::pair<std::string, std::int64_t>>> expected;
    };
    using V = std::vector<std::pair<std::string, std::int64_t>>;
    // Fields after the score are ignored. The score of 9000000000 does not fit in 32 bits, so it
    // also checks the width of the parsed number.
    const std::vector<Case> cases = {
        {"two lines", "ann|300|0|x|y\nbob|200|1\n", V{{"ann", 300}, {"bob", 200}}},
        {"no trailing line feed", "ann|300", V{{"ann", 300}}},
        {"empty lines and CR LF", "\nann|9000000000\r\n\n\nbob|-1\r\n", V{{"ann", 9000000000}, {"bob", -1}}},
        {"empty", "", V{}},
        {"a line without a score", "ann|300\nbob\n", std::nullopt},
        {"a score that is not a number", "ann|3x0\n", std::nullopt},
        {"an empty score", "ann||1\n", std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = Highscores::ParseReply(c.reply);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (!got) continue;
        ASSERT_EQ(got->size(), c.expected->size()) << c.name;
        for (size_t i = 0; i < got->size(); ++i) {
            EXPECT_EQ((*got)[i].userID, (*c.expected)[i].first) << c.name;
            EXPECT_EQ((*got)[i].value, (*c.expected)[i].second) << c.name;
            // The rank is the entry's place in the reply counted from 1, so empty lines between
            // entries do not use up a rank.
            EXPECT_EQ((*got)[i].rank, static_cast<int>(i) + 1) << c.name;
        }
    }
}

/// A world with a configuration, a profile and the local cloud layer (signed in or not).
class ScoresFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        // The process id and a counter make the folder unique, so tests running at the same time,
        // in one process or several, do not share stored data.
        dir = std::filesystem::temp_directory_path() /
              ("sb-scores-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        Highscores::Reset();
        DataManager::Reset();
        config = std::make_unique<Configuration>(Configuration::LoadAsset("configuration"));
        // DataManager reaches the configuration and the cloud through plain pointers, while the
        // fixture owns both. They must live until DataManager has been reset.
        DataManager::SetConfigurationProvider([this] { return config.get(); });
        DataManager::Initialize(*config);
        cloud = std::make_unique<platform::CloudServices>(dir, "Ann");
        cloud->Initialize(false, true, false);
        cloud->Pump();
        DataManager::SetCloud(cloud.get());
        world = std::make_unique<engine::World>();
    }
    // Takes things down in the order of who uses whom: the world, then DataManager, then the cloud
    // it points to. The folder is deleted last, once the cloud that was given it is gone.
    void TearDown() override {
        world.reset();
        DataManager::Reset();
        cloud.reset();
        Highscores::Reset();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Frame(1.0f / 60);
    }
    std::filesystem::path dir;
    std::unique_ptr<Configuration> config;
    std::unique_ptr<platform::CloudServices> cloud;
    std::unique_ptr<engine::World> world;
};

TEST_F(ScoresFixture, TheBoardsInMemoryKeepEachPlayersBestAndAnswerInALaterFrame) {
    const Leaderboard b = Board("1-1");
    int sent = 0;
    // No base URL is set, so the scores go to the boards in memory. Ann's 500 replaces her 100 and
    // bob's 200 does not replace his 300, which leaves two entries with ann first.
    Highscores::SubmitScore(b, "ann", 100, [&] { ++sent; });
    Highscores::SubmitScore(b, "bob", 300, [&] { ++sent; });
    Highscores::SubmitScore(b, "ann", 500, [&] { ++sent; });
    Highscores::SubmitScore(b, "bob", 200, [&] { ++sent; }); // lower: bob keeps 300
    EXPECT_EQ(sent, 0) << "no completion inside the call";
    Frames(1);
    EXPECT_EQ(sent, 4);

    std::optional<std::vector<HighScore>> read;
    // A failed read is turned into an empty list, so it would fail on the size below and not be
    // taken for a read that has not answered yet.
    Highscores::LoadScores(
        b, 10, [&](const std::vector<HighScore>* s) { read = s ? *s : std::vector<HighScore>{}; });
    EXPECT_FALSE(read);
    Frames(1);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].userID, "ann");
    EXPECT_EQ((*read)[0].value, 500);
    EXPECT_EQ((*read)[1].userID, "bob");
    EXPECT_EQ((*read)[1].value, 300);
    // Four submissions and one read make 5: the lower score counts as a request although it
    // changed nothing on the board.
    EXPECT_EQ(Highscores::RequestsSent(), 5);
}

TEST_F(ScoresFixture, AClientGoneWithItsWorldDropsItsReplies) {
    int sent = 0;
    Highscores::SubmitScore(Board("1-1"), "ann", 1, [&] { ++sent; });
    // The world goes before a frame has delivered the reply, and the client object goes with it.
    // The frames of the new world show that the reply is not handed on to the next client.
    world.reset();
    world = std::make_unique<engine::World>();
    Frames(2);
    EXPECT_EQ(sent, 0);
}

TEST_F(ScoresFixture, ALoadedListIsPaddedWithPlaceholdersAndNamed) {
    // The profile is fresh, so Ann's score for this level is below the 5 sent for the other
    // player, and she comes second in the check at the end.
    SocialMotor::SubmitScore(config->GetLevelByID(1, 1), {}); // the configured board of 1-1
    Highscores::SubmitScore(*config->GetLeaderboard("1-1"), "someone-else", 5, {});
    Frames(1);
    struct Case {
        const char* board;
        int count;
        size_t fromBoard;
    };
    // The board holds two entries. Asking for 5 gives those two and three placeholders, asking for
    // 1 gives only the first, and a board that is not configured gives three placeholders.
    for (const Case c : {Case{"1-1", 5, 2}, Case{"1-1", 1, 1}, Case{"no-such-board", 3, 0}}) {
        // The list starts with seven entries to show that loading replaces what is there and does
        // not append. It is shared because it is filled in a later frame, after the call has
        // returned.
        auto list = std::make_shared<SocialMotor::ScoreList>(7); // emptied first
        bool done = false;
        SocialMotor::LoadScores(c.board, list, c.count, [&] { done = true; });
        Frames(1);
        ASSERT_TRUE(done) << c.board;
        ASSERT_EQ(list->size(), static_cast<size_t>(c.count)) << c.board;
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& e = (*list)[i];
            if (i < c.fromBoard) {
                EXPECT_EQ(e.rank, static_cast<int>(i) + 1) << c.board;
                EXPECT_FALSE(e.userId.empty()) << c.board;
            } else {
                // A placeholder is known by its empty user id and rank 0, as real entries are
                // ranked from 1.
                EXPECT_TRUE(e.userId.empty()) << c.board << " " << i;
                EXPECT_EQ(e.nickname, "-") << c.board;
                EXPECT_EQ(e.score, 0) << c.board;
                EXPECT_EQ(e.rank, 0) << c.board;
            }
        }
    }
    auto list = std::make_shared<SocialMotor::ScoreList>();
    SocialMotor::LoadScores("1-1", list, 3, {});
    Frames(1);
    EXPECT_EQ((*list)[0].userId, "someone-else");
    EXPECT_EQ((*list)[0].nickname, "") << "a name the services do not know stays empty";
    EXPECT_EQ((*list)[1].userId, SocialMotor::userId());
    EXPECT_EQ((*list)[1].nickname, "Ann");
}

TEST_F(ScoresFixture, NothingIsSentWhileSignedOutAndTheLevelCompletionRunsAtOnce) {
    cloud->SignOut();
    bool done = false;
    SocialMotor::SubmitScore(config->GetLevelByID(1, 1), [&] { done = true; });
    // No frame has run, so the completion came inside the call. A caller that waits for its score
    // to be sent is therefore not held up when nothing can be sent.
    EXPECT_TRUE(done);
    SocialMotor::SubmitTotalScore();
    // The total score takes no completion, so the request count is what shows that it was not
    // sent.
    EXPECT_EQ(Highscores::RequestsSent(), 0);

    cloud->SignIn();
    done = false;
    // Signed in but without a board for the level, the outcome is the same: the completion runs at
    // once and no request is made.
    Level unboarded(9, 9); // no board in the configuration
    SocialMotor::SubmitScore(unboarded, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(Highscores::RequestsSent(), 0);
}

TEST_F(ScoresFixture, RateUsOpensTheGamesStorePage) {
    SocialMotor::RateUs();
    EXPECT_EQ(engine::Application::LastOpenedURL(), GameLinks::rateUrl);
}

TEST_F(ScoresFixture, TheTotalScoreGoesToTopPlayersAndToTheServicesBoard) {
    DataManager::PlayerData()->expaPoints = 40;
    DataManager::PlayerData()->collectedCoins = 2;
    // Read before the submission, so the board and the cloud are both compared with the total as
    // it stood when it was sent.
    const std::int64_t total = DataManager::PlayerData()->totalScore();
    SocialMotor::SubmitTotalScore();
    Frames(1);
    // The boards in memory are looked up by their public code, not by the id used in the
    // configuration.
    const auto board = Highscores::LocalBoard(config->GetLeaderboard("TopPlayers")->publicCode);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].userID, SocialMotor::userId());
    EXPECT_EQ(board[0].value, total);
    EXPECT_EQ(cloud->TotalScore(), total);
}

TEST_F(ScoresFixture, ABoardFromAServerThatIsSlowOrBrokenIsAllPlaceholders) {
    using engine::test::HttpReply;
    Highscores::SetTimeouts(0.3, 0.5);
    // The three servers fail in different ways: one never answers, one sends a line without a
    // score after a good one, and one returns an error status. Ann's good line must not appear in
    // the list either.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>(), std::optional<std::string>(HttpReply("200 OK", "ann|1\nbob\n")),
          std::optional<std::string>(HttpReply("503 Service Unavailable", ""))}) {
        engine::test::HttpTestServer server(reply);
        Highscores::SetBaseUrl(server.Url("/lb/"));
        auto list = std::make_shared<SocialMotor::ScoreList>();
        bool done = false;
        SocialMotor::LoadScores("1-1", list, 4, [&] { done = true; });
        // Over HTTP a frame alone brings no reply, so the web client is pumped as well. The loop
        // allows at least three seconds, well beyond the short timeouts set above.
        for (int i = 0; i < 3000 && !done; ++i) {
            engine::WebClient::Instance().Pump();
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done) << (reply ? *reply : "silent");
        // The caller is not told of the failure: the completion runs and the list has the size
        // asked for, just as with an empty board.
        ASSERT_EQ(list->size(), 4u);
        for (const auto& e : *list) {
            EXPECT_TRUE(e.userId.empty());
            EXPECT_EQ(e.nickname, "-");
        }
    }
    engine::WebClient::Instance().CancelAll();
}

// The completed level's score through the real client: sent once, the completed window's board loads
// once it is in, and a reply that arrives after the level was replaced is ignored.
class ScoreHandOff : public testing::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-handoff-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        Highscores::Reset();
        cloud = std::make_unique<platform::CloudServices>(dir, "Ann");
        cloud->Initialize(false, true, false);
        cloud->Pump();
        DataManager::SetCloud(cloud.get());
        // Installed before a test loads its level, so the level's completion goes through the real
        // SocialMotor.
        SocialMotor::Install();
    }
    void TearDown() override {
        // The level goes first, while the cloud it can reach through DataManager still exists. The
        // folder is removed once the cloud is gone.
        LevelScene::TearDown();
        cloud.reset();
        Highscores::Reset();
        std::filesystem::remove_all(dir);
    }
    std::vector<HighScore> LevelBoard() {
        // Without a configuration there is no public code to look up, so the board counts as empty
        // and the size check of the test fails instead of a null pointer being used.
        const Configuration* c = DataManager::GetConguration();
        return c ? Highscores::LocalBoard(c->GetLeaderboard("1-1")->publicCode) : std::vector<HighScore>{};
    }
    std::filesystem::path dir;
    std::unique_ptr<platform::CloudServices> cloud;
};

TEST_F(ScoreHandOff, ACompletedLevelSendsItsScoreOnceThenLoadsTheBoard) {
    Load("1-1");
    Frames(3);
    gm->CoinGet(true);
    gm->LevelComplete();
    gm->LevelComplete(); // a second exit touch sends nothing more
    // Replies from the boards in memory come in a later frame, so nothing can have loaded right
    // after the calls.
    EXPECT_EQ(ui.scoresLoaded, 0) << "the board waits for the score";
    EXPECT_EQ(Highscores::RequestsSent(), 2) << "the level's board and the total";
    Frames(1);
    EXPECT_EQ(ui.scoresLoaded, 1);
    const auto board = LevelBoard();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].userID, SocialMotor::userId());
    EXPECT_EQ(board[0].value, DataManager::PlayerData()->GetLevelByID(1, 1).score());
    // Further frames show that the reply is used once: no second load of the board and no further
    // request.
    Frames(10);
    EXPECT_EQ(ui.scoresLoaded, 1);
    EXPECT_EQ(Highscores::RequestsSent(), 2);
}

TEST_F(ScoreHandOff, AReplyForALevelThatWasReplacedIsIgnored) {
    Load("1-1");
    Frames(3);
    gm->LevelComplete();
    // The level opens again before the upload reports back.
    w.LoadSceneNow("1-1");
    ASSERT_NE(GameMaster::Instance, nullptr);
    // The new level gets its own recorder, so a late reply can be told apart: it would count in ui
    // if it reached the old level and in second if it reached the new one.
    testing::RecordingUi second;
    GameMaster::Instance->SetUi(&second);
    Frames(3);
    EXPECT_EQ(ui.scoresLoaded, 0);
    EXPECT_EQ(second.scoresLoaded, 0);
    EXPECT_EQ(LevelBoard().size(), 1u) << "the score itself did arrive";
}

} // namespace
} // namespace game
