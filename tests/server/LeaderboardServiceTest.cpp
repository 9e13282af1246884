// The service's answers over a real SQLite store in a temporary folder: what adds and reads do, which
// requests are refused and why, and that nothing secret reaches the log.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "server/Boards.hpp"
#include "server/LeaderboardService.hpp"
#include "server/SqliteStore.hpp"
#include "tests/server/ServerFixture.hpp"

namespace server {
namespace {

class Service : public testing::TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        ASSERT_TRUE(boards.Add("1-1", "priv-a", "pub-a"));
        ASSERT_TRUE(boards.Add("TopPlayers", "priv-top", "pub-top"));
        Open();
    }
    void Open(ServiceLimits limits = {.rate = {.perSecond = 0}}) {
        service.reset();
        store.reset();
        std::string error;
        store = SqliteStore::Open(dir / "scores.db", error);
        ASSERT_TRUE(store) << error;
        service = std::make_unique<LeaderboardService>(boards, *store, limits);
    }
    ServiceReply Get(const std::string& target, const std::string& from = "127.0.0.1", bool secure = false) {
        ServiceReply r = service->Handle({"GET", target, from, secure});
        logs.push_back(r.log);
        return r;
    }
    Boards boards;
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<LeaderboardService> service;
    std::vector<std::string> logs;
};

TEST_F(Service, EachPlayerKeepsTheBestScoreRankedHighToLowWithEarlierTiesFirst) {
    for (const char* add : {"ann/300", "bob/500", "ann/100", "cy/300", "dee%20lee/50", "bob/400"})
        ASSERT_EQ(Get(std::string("/lb/priv-a/add/") + add).status, 200) << add;
    EXPECT_EQ(Get("/lb/pub-a/pipe/10").body, "bob|500\nann|300\ncy|300\ndee lee|50\n");
    EXPECT_EQ(Get("/lb/pub-a/pipe/2").body, "bob|500\nann|300\n");
    EXPECT_EQ(Get("/lb/pub-a/pipe/0").body, "");
    // Boards are separate.
    EXPECT_EQ(Get("/lb/pub-top/pipe/10").body, "");
    // Scores are kept in the file, not in this process.
    Open();
    EXPECT_EQ(Get("/lb/pub-a/pipe/1").body, "bob|500\n");
}

TEST_F(Service, RequestsOutsideTheTwoFormsAreRefused) {
    struct Case {
        const char* method;
        std::string target;
        int status;
    };
    const std::vector<Case> cases = {
        {"POST", "/lb/priv-a/add/ann/1", 405},
        {"GET", "/lb/priv-a/add/" + std::string(600, 'x') + "/1", 414},
        {"GET", "/other/priv-a/add/ann/1", 404},
        {"GET", "/lb/priv-a/delete/ann", 404},
        {"GET", "/lb/priv-a/add/ann", 404},
        {"GET", "/lb/nope/add/ann/1", 404},
        {"GET", "/lb/pub-a/add/ann/1", 404}, // a read code cannot write
        {"GET", "/lb/priv-a/pipe/10", 404},  // nor a write code read
        {"GET", "/lb/priv-a/add//1", 400},
        {"GET", "/lb/priv-a/add/an%2/1", 400},
        {"GET", "/lb/priv-a/add/a%7Cb/1", 400}, // '|' would split the reply's fields
        {"GET", "/lb/priv-a/add/a%0Ab/1", 400}, // a line feed its entries
        {"GET", "/lb/priv-a/add/" + std::string(129, 'p') + "/1", 400},
        {"GET", "/lb/priv-a/add/ann/12x", 400},
        {"GET", "/lb/priv-a/add/ann/", 400},
        {"GET", "/lb/priv-a/add/ann/99999999999999999999", 400},
        {"GET", "/lb/pub-a/pipe/-1", 400},
        {"GET", "/lb/pub-a/pipe/ten", 400},
    };
    for (const Case& c : cases) {
        const ServiceReply r = service->Handle({c.method, c.target, "127.0.0.1", false});
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.target;
    }
    EXPECT_EQ(Get("/lb/pub-a/pipe/10").body, "") << "no refused add was stored";
    // The edges that are taken: negative scores, the longest id, 64-bit scores.
    EXPECT_EQ(Get("/lb/priv-a/add/neg/-5").status, 200);
    EXPECT_EQ(Get("/lb/priv-a/add/" + std::string(128, 'p') + "/9223372036854775807").status, 200);
    EXPECT_EQ(Get("/lb/pub-a/pipe/10").body, std::string(128, 'p') + "|9223372036854775807\nneg|-5\n");
}

TEST_F(Service, AReadTakesAtMostTheCapAndIgnoresAQuery) {
    Open({.maxCount = 3, .rate = {.perSecond = 0}});
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Get("/lb/priv-a/add/p" + std::to_string(i) + "/" + std::to_string(i)).status, 200);
    EXPECT_EQ(Get("/lb/pub-a/pipe/100?x=1").body, "p4|4\np3|3\np2|2\n");
}

TEST_F(Service, APrivateCodeIsTakenOnlyOverHttpsOrFromThisMachine) {
    struct Case {
        const char* from;
        bool secure;
        int addStatus;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", false, 200},        {"127.8.9.10", false, 200},  {"::1", false, 200},
        {"::ffff:127.0.0.1", false, 200}, {"10.1.2.3", false, 403},    {"192.168.1.4", false, 403},
        {"::ffff:10.0.0.1", false, 403},  {"2001:db8::1", false, 403}, {"10.1.2.3", true, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get("/lb/priv-a/add/ann/1", c.from, c.secure).status, c.addStatus) << c.from;
        // Refused before the code is looked at: an unknown code gets the same answer.
        if (c.addStatus == 403) {
            EXPECT_EQ(Get("/lb/guess/add/ann/1", c.from, c.secure).status, 403) << c.from;
        }
        EXPECT_EQ(Get("/lb/pub-a/pipe/1", c.from, c.secure).status, 200) << "reads are public: " << c.from;
    }
}

TEST_F(Service, TheLogNamesBoardsButNeverCodesPlayersOrAddresses) {
    Get("/lb/priv-a/add/secret-player/7");
    Get("/lb/priv-a/add/secret-player/7", "10.9.9.9");
    Get("/lb/priv-a/add/secret-player/x");
    Get("/lb/pub-a/pipe/5");
    Get("/lb/nope/pipe/5");
    ASSERT_EQ(logs.front(), "add 1-1");
    for (const std::string& line : logs)
        for (const char* secret : {"priv-a", "pub-a", "secret-player", "10.9.9.9", "nope", "/lb/"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(Service, EachClientIsHeldToItsRate) {
    Open({.rate = {.perSecond = 2, .burst = 3}});
    const auto t0 = RateLimiter::Clock::now();
    auto status = [&](const char* from, double seconds) {
        const auto at = t0 + std::chrono::duration_cast<RateLimiter::Clock::duration>(
                                 std::chrono::duration<double>(seconds));
        return service->Handle({"GET", "/lb/pub-a/pipe/1", from, false}, at).status;
    };
    std::vector<int> got;
    for (int i = 0; i < 4; ++i)
        got.push_back(status("10.0.0.1", 0));
    EXPECT_EQ(got, (std::vector<int>{200, 200, 200, 429})) << "a burst of 3";
    EXPECT_EQ(status("10.0.0.2", 0), 200) << "another client has its own bucket";
    EXPECT_EQ(status("10.0.0.1", 0.25), 429) << "half a token back";
    EXPECT_EQ(status("10.0.0.1", 0.5), 200) << "one token back";
    EXPECT_EQ(status("10.0.0.1", 0.5), 429);
    EXPECT_EQ(status("10.0.0.1", 100), 200) << "refilled";
}

TEST(RateLimiterTable, ClientsIdleLongEnoughAreForgotten) {
    RateLimiter limiter({.perSecond = 10, .burst = 10});
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(limiter.Allow("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256), t0));
    EXPECT_EQ(limiter.Clients(), 5000u);
    EXPECT_TRUE(limiter.Allow("10.99.0.1", t0 + std::chrono::seconds(2)));
    EXPECT_EQ(limiter.Clients(), 1u);
}

TEST_F(Service, BoardFilesThatCannotBeUsedSayWhereAndWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"{", "not JSON"},
        {R"({"other": []})", "no \"leaderboards\" array"},
        {R"({"leaderboards": [1]})", "leaderboards[0]: not an object"},
        {R"({"leaderboards": [{"id": "a", "privateCode": "x"}]})",
         "leaderboards[0]: \"publicCode\" is missing"},
        {R"({"leaderboards": [{"id": "a", "privateCode": "x", "publicCode": "y"},
                              {"id": "b", "privateCode": "y", "publicCode": "z"}]})",
         "leaderboards[1] (\"b\")"},
        {R"({"leaderboards": [{"id": "a", "privateCode": "x/1", "publicCode": "y"}]})", "leaderboards[0]"},
    };
    for (const Case& c : cases) {
        const auto file = dir / "boards.json";
        std::ofstream(file) << c.text;
        Boards b;
        std::string error;
        EXPECT_FALSE(b.Load(file, error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    Boards game;
    std::string error;
    ASSERT_TRUE(game.Load(std::filesystem::path(SB_SOURCE_DIR) / "assets/configuration.json", error))
        << error;
    ASSERT_TRUE(game.ByPublicCode("local-1-1-public"));
    EXPECT_EQ(*game.ByPublicCode("local-1-1-public"), "1-1");
}

} // namespace
} // namespace server
