// The server program itself: the game's recorded run of 1-1 read back from it, and scores that
// survive the server being killed while it writes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/HttpTestServer.hpp"
#include "tests/game/ProgramRun.hpp"
#include "tests/server/ServerFixture.hpp"
#include "tests/server/ServerProcess.hpp"

namespace server {
namespace {

using testing::ServerProcess;

class GameAgainstServer : public game::testing::ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        AcceptPrivacy();
    }
    void TearDown() override {
        unsetenv("SCROLLBOUND_LEADERBOARD_URL");
        ProgramRun::TearDown();
    }
    static std::string Recorded() {
        std::stringstream s;
        s << std::ifstream(Source("tests/levels/1-1.input")).rdbuf();
        return s.str();
    }
};

TEST_F(GameAgainstServer, TheRecordedRunOf1_1IsReadBackFromTheLevelsBoardAndTopPlayers) {
    ServerProcess server(dir);
    ASSERT_GT(server.Port(), 0) << server.Log();
    setenv("SCROLLBOUND_LEADERBOARD_URL", server.BaseUrl().c_str(), 1);
    // Frames past the exit give the uploads (and the completed window's read) time to end.
    const nlohmann::json r = Run(1800, Recorded(), "--scene 1-1");
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["level"]["state"], "completed");
    const std::int64_t score = r["level"]["score"].get<std::int64_t>();
    ASSERT_GT(score, 0);
    const std::string line = "local-player|" + std::to_string(score) + "\n";
    EXPECT_EQ(server.Get("/lb/local-1-1-public/pipe/10"), std::pair(200, line)) << server.Log();
    // The total score as the profile has it once the level is done.
    const nlohmann::json& p = r["profile"];
    const std::int64_t total = p["expaPoints"].get<std::int64_t>() + p["collectedCoins"].get<std::int64_t>() +
                               p["brokenBricks"].get<std::int64_t>() +
                               p["killedEnemies"].get<std::int64_t>() +
                               p["timeInGame"].get<std::int64_t>() / 6;
    ASSERT_GT(total, 0);
    EXPECT_EQ(server.Get("/lb/local-TopPlayers-public/pipe/10"),
              std::pair(200, "local-player|" + std::to_string(total) + "\n"));
    EXPECT_EQ(server.Get("/lb/local-1-2-public/pipe/10"), std::pair(200, std::string()));
}

TEST_F(GameAgainstServer, AServerThatIsStoppedSlowOrBrokenNeverHoldsTheGameUp) {
    using engine::test::HttpReply;
    using engine::test::HttpTestServer;
    struct Case {
        const char* name;
        std::optional<std::string> reply; // none: accepts connections and never answers
        bool stopped = false;
    };
    const std::vector<Case> cases = {
        {"stopped", std::string(), true},
        {"silent", std::nullopt},
        {"garbage", HttpReply("200 OK", "<html>\x01|\n")},
    };
    for (const Case& c : cases) {
        std::unique_ptr<HttpTestServer> fake;
        std::string url = "http://127.0.0.1:1/lb/"; // nothing listens on port 1
        if (!c.stopped) {
            fake = std::make_unique<HttpTestServer>(c.reply);
            url = fake->Url("/lb/");
        }
        setenv("SCROLLBOUND_LEADERBOARD_URL", url.c_str(), 1);
        const nlohmann::json r = Run(1400, Recorded(), "--scene 1-1");
        ASSERT_TRUE(r.is_object()) << c.name;
        EXPECT_EQ(r["level"]["state"], "completed") << c.name;
        EXPECT_EQ(r["profile"]["worlds"][0]["levels"][0]["completed"], true)
            << c.name << ": the profile has the run";
    }
}

class ServerKill : public testing::TempFolder {};

TEST_F(ServerKill, EveryAcknowledgedScoreSurvivesAKillDuringWrites) {
    auto server = std::make_unique<ServerProcess>(dir, std::vector<std::string>{"--rate", "0"});
    ASSERT_GT(server->Port(), 0) << server->Log();
    const int port = server->Port();
    // Writers raise the scores of a few players on two boards, each remembering what was acknowledged.
    const char* boards[2] = {"local-1-1", "local-TopPlayers"};
    std::mutex mutex;
    std::map<std::pair<int, std::string>, std::int64_t> acknowledged;
    std::atomic<int> acks{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(1);
            client.set_read_timeout(2);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int i = 1; i <= 20000 && !stop && std::chrono::steady_clock::now() < until; ++i) {
                const int board = i % 2;
                const std::string player = "w" + std::to_string(t) + "-" + std::to_string(i % 25);
                const std::string path =
                    std::string("/lb/") + boards[board] + "-private/add/" + player + "/" + std::to_string(i);
                auto r = client.Get(path.c_str());
                if (!r) continue; // the server is gone: no answer, nothing promised
                if (r->status != 200 || r->body != "OK\n") continue;
                std::lock_guard lock(mutex);
                auto& best = acknowledged[{board, player}];
                best = std::max<std::int64_t>(best, i);
                ++acks;
            }
        });
    for (int i = 0; i < 1000 && acks < 300; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int status = server->Stop(SIGKILL);
    stop = true;
    for (std::thread& w : writers)
        w.join();
    EXPECT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acks.load(), 300) << "the writers did not get going";

    server = std::make_unique<ServerProcess>(dir);
    ASSERT_GT(server->Port(), 0) << server->Log();
    std::map<std::pair<int, std::string>, std::int64_t> stored;
    for (int board = 0; board < 2; ++board) {
        const auto [code, body] = server->Get(std::string("/lb/") + boards[board] + "-public/pipe/1000");
        ASSERT_EQ(code, 200);
        std::istringstream lines(body);
        for (std::string line; std::getline(lines, line);) {
            const size_t bar = line.find('|');
            ASSERT_NE(bar, std::string::npos) << line;
            stored[{board, line.substr(0, bar)}] = std::stoll(line.substr(bar + 1));
        }
    }
    for (const auto& [key, score] : acknowledged) {
        ASSERT_TRUE(stored.count(key)) << key.second << " on board " << key.first << " is lost";
        // A write in flight at the kill may have been kept without its answer: never less, maybe more.
        EXPECT_GE(stored[key], score) << key.second << " on board " << key.first;
    }
}

} // namespace
} // namespace server
