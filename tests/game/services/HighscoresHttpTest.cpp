// The leaderboard client against a service over HTTP (a one-thread server on 127.0.0.1): the two
// requests it sends and what it makes of the replies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/web/WebClient.hpp"
#include "game/core/Configuration.hpp"
#include "game/services/Highscores.hpp"
#include "tests/HttpTestServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace game {
namespace {

using engine::test::HttpReply;
using engine::test::HttpTestServer;

// Runs each test with a reset client and a fresh world. A test starts its own server and points
// the client at it with SetBaseUrl, then waits in Until, which drives both the transfers and the
// world's frames.
class HighscoresHttp : public ::testing::Test {
protected:
    void SetUp() override {
        Highscores::Reset();
        world = std::make_unique<engine::World>();
    }
    // The callbacks of these tests capture locals of the test body, which are gone by now. The
    // world is destroyed and the open requests are cancelled, so none of them can complete into a
    // later test.
    void TearDown() override {
        world.reset();
        engine::WebClient::Instance().CancelAll();
        Highscores::Reset();
    }
    /// Frames (with the web client pumped, as the main loop does) until `done`, bounded.
    template <class Done> bool Until(Done done) {
        // With a sleep of one millisecond a round, the wait is bounded at no less than about five
        // seconds. The result is false when the condition did not come true, so a request that
        // hangs fails its test instead of blocking the run.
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
    // The space in the name must arrive as %20. Matching on to " HTTP" pins the end of the path,
    // so anything after the score would fail.
    EXPECT_NE(server.Requests().find("GET /lb/priv-1-1/add/Ann%20Lee/42 HTTP"), std::string::npos)
        << server.Requests();
}

TEST_F(HighscoresHttp, AnUploadThatFailsStillCompletes) {
    HttpTestServer server(HttpReply("500 Internal Server Error", "no"));
    Highscores::SetBaseUrl(server.Url("/lb/"));
    bool done = false;
    // The completion carries no result, so the caller learns that the upload is over, not whether
    // it was accepted.
    Highscores::SubmitScore(board, "ann", 1, [&] { done = true; });
    EXPECT_TRUE(Until([&] { return done; }));
}

TEST_F(HighscoresHttp, ABoardIsReadWithTheCountOnThePublicCode) {
    // The field scores says whether a board is expected at all and count how many entries it has.
    // An empty body is a valid board with no entries, while an error status gives none even though
    // its body would parse.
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
            // The list stays unset on a null pointer, which keeps a failed read apart from an
            // empty board in the checks below.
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
    // Waits until the transfer itself is over, so the reply has had its chance to arrive. The
    // extra pumps after it would deliver a completion that was merely late.
    Until([] { return engine::WebClient::Instance().InFlight() == 0; });
    for (int i = 0; i < 10; ++i)
        engine::WebClient::Instance().Pump();
    EXPECT_FALSE(done);
}

/// A loopback port with nothing listening on it: a server that is stopped.
int StoppedPort() {
    // The address has port 0, so bind picks a free port and getsockname reads back which one. The
    // socket never listens and is closed before the return, so a connection to that port is
    // refused. The port is returned in host byte order.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

TEST_F(HighscoresHttp, AServerThatIsStoppedSlowOrBrokenFailsBothRequestsInBoundedTime) {
    // Short limits let the server that never answers fail well inside the bound of Until.
    Highscores::SetTimeouts(0.3, 0.5);
    std::vector<std::string> log;
    // The sink writes to a local of this test, so the previous one must be put back before the
    // test returns. The checks in the loop are EXPECT ones, which do not return early and skip
    // that.
    auto previous = engine::SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    struct Case {
        const char* name;
        std::optional<std::string> reply; // none: accepts and never answers
        bool stopped = false;
    };
    // The last reply is one byte over the limit and holds only line feeds. Empty lines are skipped
    // when parsing, so without the limit on size it would pass as an empty board.
    const std::vector<Case> cases = {
        {"stopped", std::string(), true},
        {"silent", std::nullopt},
        {"garbage", HttpReply("200 OK", "\x01\x02 nonsense\n|||\n")},
        {"too long", HttpReply("200 OK", std::string(Highscores::kMaxReplyBytes + 1, '\n'))},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HttpTestServer> server;
        if (c.stopped) {
            Highscores::SetBaseUrl("http://127.0.0.1:" + std::to_string(StoppedPort()) + "/lb/");
        } else {
            server = std::make_unique<HttpTestServer>(c.reply);
            Highscores::SetBaseUrl(server->Url("/lb/"));
        }
        bool added = false, read = false;
        // Starts as true so that a read which never completes is not mistaken for one that gave no
        // board.
        bool gotBoard = true;
        Highscores::SubmitScore(board, "ann", 1, [&] { added = true; });
        Highscores::LoadScores(board, 10, [&](const std::vector<HighScore>* s) {
            read = true;
            gotBoard = s != nullptr;
        });
        EXPECT_TRUE(Until([&] { return added && read; })) << c.name;
        EXPECT_FALSE(gotBoard) << c.name << ": a failed read gives no board";
    }
    engine::SetLogSink(previous);
    // The log may report the failures but must not carry the codes, the host or the path of the
    // service.
    for (const std::string& line : log)
        for (const char* secret : {"priv-1-1", "pub-1-1", "127.0.0.1", "/lb/"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(HighscoresHttp, ReadingStopsAtTheCountWanted) {
    // The fourth line would make the whole reply invalid if it were read. With a count of 2 the
    // parsing ends after bob, so neither it nor the third entry matters.
    HttpTestServer server(HttpReply("200 OK", "ann|5\nbob|4\ncy|3\nnot a line\n"));
    Highscores::SetBaseUrl(server.Url("/lb/"));
    std::optional<std::vector<HighScore>> got;
    // A failed read stores a list whose size is not 2, so the wait still ends and the size check
    // fails.
    Highscores::LoadScores(board, 2, [&](const std::vector<HighScore>* s) { got = s ? *s : std::vector<HighScore>{99}; });
    ASSERT_TRUE(Until([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ((*got)[1].userID, "bob");
}

TEST_F(HighscoresHttp, APrivateCodeGoesOnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://scores.example/lb/", true},  {"HTTPS://scores.example/lb/", true},
        {"http://127.0.0.1:8080/lb/", true},   {"http://127.1.2.3/lb/", true},
        {"http://localhost:80/lb/", true},     {"http://[::1]:8080/lb/", true},
        {"http://scores.example/lb/", false},  {"http://127.0.0.1.example/lb/", false},
        {"http://10.0.0.1/lb/", false},        {"http://127.0.0.1@scores.example/lb/", false},
        {"http://[::2]/lb/", false},           {"http://127.0.0.256/lb/", false},
        {"ftp://127.0.0.1/lb/", false},        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Highscores::MaySendPrivateCode(c.url), c.allowed) << c.url;
}

} // namespace
} // namespace game
