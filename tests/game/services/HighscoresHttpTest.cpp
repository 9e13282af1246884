// The leaderboard client against a service over HTTP (a one-thread server on 127.0.0.1): the two
// requests it sends and what it makes of the replies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/web/WebClient.hpp"
#include "game/core/Configuration.hpp"
#include "game/services/Highscores.hpp"
#include "tests/HttpTestServer.hpp"

namespace game {
namespace {

using engine::test::HttpReply;
using engine::test::HttpTestServer;

class HighscoresHttp : public ::testing::Test {
protected:
    void SetUp() override {
        Highscores::Reset();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        engine::WebClient::Instance().CancelAll();
        Highscores::Reset();
    }
    /// Frames (with the web client pumped, as the main loop does) until `done`, bounded.
    template <class Done> bool Until(Done done) {
        for (int i = 0; i < 5000; ++i) {
            engine::WebClient::Instance().Pump();
            world->Frame(1.0f / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::unique_ptr<engine::World> world;
    const Leaderboard board{"1-1", "priv-1-1", "pub-1-1"};
};

TEST_F(HighscoresHttp, AScoreIsAddedWithOneGetOnThePrivateCode) {
    HttpTestServer server(HttpReply("200 OK", "OK"));
    Highscores::SetBaseUrl(server.Url("/lb/"));
    bool done = false;
    Highscores::SubmitScore(board, "Ann Lee", 42, [&] { done = true; });
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_NE(server.Requests().find("GET /lb/priv-1-1/add/Ann%20Lee/42 HTTP"), std::string::npos)
        << server.Requests();
}

TEST_F(HighscoresHttp, AnUploadThatFailsStillCompletes) {
    HttpTestServer server(HttpReply("500 Internal Server Error", "no"));
    Highscores::SetBaseUrl(server.Url("/lb/"));
    bool done = false;
    Highscores::SubmitScore(board, "ann", 1, [&] { done = true; });
    EXPECT_TRUE(Until([&] { return done; }));
}

TEST_F(HighscoresHttp, ABoardIsReadWithTheCountOnThePublicCode) {
    struct Case {
        const char* name;
        std::string reply;
        bool scores;
        size_t count;
    };
    const std::vector<Case> cases = {
        {"two entries", HttpReply("200 OK", "ann|300|0||1/1/2025\nbob|200|0||1/1/2025\n"), true, 2},
        {"an empty board", HttpReply("200 OK", ""), true, 0},
        {"an error status", HttpReply("404 Not Found", "ann|300\n"), false, 0},
        {"a reply that is not a board", HttpReply("200 OK", "<html>oops</html>\n"), false, 0},
    };
    for (const Case& c : cases) {
        HttpTestServer server(c.reply);
        Highscores::SetBaseUrl(server.Url("/lb/"));
        bool done = false;
        std::optional<std::vector<HighScore>> got;
        Highscores::LoadScores(board, 10, [&](const std::vector<HighScore>* s) {
            done = true;
            if (s) got = *s;
        });
        ASSERT_TRUE(Until([&] { return done; })) << c.name;
        EXPECT_NE(server.Requests().find("GET /lb/pub-1-1/pipe/10 HTTP"), std::string::npos) << c.name;
        ASSERT_EQ(got.has_value(), c.scores) << c.name;
        if (got) {
            EXPECT_EQ(got->size(), c.count) << c.name;
        }
    }
}

TEST_F(HighscoresHttp, ARequestOfAClientThatIsGoneNeverCompletes) {
    HttpTestServer server(HttpReply("200 OK", ""));
    Highscores::SetBaseUrl(server.Url("/lb/"));
    bool done = false;
    Highscores::SubmitScore(board, "ann", 1, [&] { done = true; });
    world.reset(); // the client object goes with its world
    world = std::make_unique<engine::World>();
    Until([] { return engine::WebClient::Instance().InFlight() == 0; });
    for (int i = 0; i < 10; ++i)
        engine::WebClient::Instance().Pump();
    EXPECT_FALSE(done);
}

} // namespace
} // namespace game
