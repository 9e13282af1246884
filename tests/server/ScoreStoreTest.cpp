// Both stores keep the same scores in the same order: each player's best per board, high to low,
// equal scores in the order they were reached, kept across a reopen. PostgreSQL runs in a cluster of
// the test's own (skipped where it is not installed); a server that goes away fails adds and reads
// instead of acknowledging them, and the store works again once the server is back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresStore.hpp"
#include "server/SqliteStore.hpp"
#include "tests/server/ServerFixture.hpp"
#include "tests/server/TempPostgres.hpp"

namespace server {
namespace {

class ScoreStores : public testing::TempFolder {
protected:
    void TearDown() override {
        postgres.reset(); // the server stops before its folder goes
        TempFolder::TearDown();
    }
    /// Starts this test's PostgreSQL; false (with the reason printed) when there is none.
    bool StartPostgres() {
        postgres = std::make_unique<testing::TempPostgres>(dir);
        if (postgres->Connection().empty()) {
            std::printf("PostgreSQL store not tried: %s\n", postgres->Error().c_str());
            return false;
        }
        return true;
    }
    std::unique_ptr<ScoreStore> OpenSqlite() {
        std::string error;
        std::unique_ptr<ScoreStore> s = SqliteStore::Open(dir / "scores.db", error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    std::unique_ptr<ScoreStore> OpenPostgres() {
        std::string error;
        std::unique_ptr<ScoreStore> s = PostgresStore::Open(postgres->Connection(), error);
        EXPECT_TRUE(s) << error;
        return s;
    }
    static std::string Listed(ScoreStore& store, const std::string& board, int count) {
        const auto top = store.Top(board, count);
        if (!top) return "(failed)";
        std::string out;
        for (const StoredScore& s : *top)
            out += s.player + "=" + std::to_string(s.score) + " ";
        return out;
    }

    std::unique_ptr<testing::TempPostgres> postgres;
};

TEST_F(ScoreStores, BothKeepEachPlayersBestRankedHighToLowWithEarlierTiesFirst) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<ScoreStore>()> open;
    };
    std::vector<Kind> kinds = {{"SQLite", [this] { return OpenSqlite(); }}};
    if (StartPostgres()) kinds.push_back({"PostgreSQL", [this] { return OpenPostgres(); }});
    for (const Kind& kind : kinds) {
        std::unique_ptr<ScoreStore> store = kind.open();
        ASSERT_TRUE(store) << kind.name;
        struct Add {
            const char* board;
            const char* player;
            std::int64_t score;
        };
        // "zed" reaches 300 before "amy" does: it ranks higher though its name sorts later.
        for (const Add a : {Add{"1-1", "zed", 300}, Add{"1-1", "bob", 500}, Add{"1-1", "zed", 100},
                            Add{"1-1", "amy", 300}, Add{"1-1", "bob", 400}, Add{"1-1", "low", -7},
                            Add{"TopPlayers", "amy", kMax}, Add{"1-1", "dee lee|x", 50}}) {
            ASSERT_TRUE(store->Add(a.board, a.player, a.score)) << kind.name << " " << a.player;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        const std::string all = "bob=500 zed=300 amy=300 dee lee|x=50 low=-7 ";
        EXPECT_EQ(Listed(*store, "1-1", 10), all) << kind.name;
        EXPECT_EQ(Listed(*store, "1-1", 2), "bob=500 zed=300 ") << kind.name;
        EXPECT_EQ(Listed(*store, "1-1", 0), "") << kind.name;
        EXPECT_EQ(Listed(*store, "TopPlayers", 10), "amy=" + std::to_string(kMax) + " ") << kind.name;
        EXPECT_EQ(Listed(*store, "2-1", 10), "") << kind.name << ": a board nobody played";
        // A lower score later changes nothing, not even the tie order.
        ASSERT_TRUE(store->Add("1-1", "zed", 300));
        EXPECT_EQ(Listed(*store, "1-1", 10), all) << kind.name;
        store.reset();
        store = kind.open();
        ASSERT_TRUE(store) << kind.name;
        EXPECT_EQ(Listed(*store, "1-1", 10), all) << kind.name << ": kept across a reopen";
    }
}

TEST_F(ScoreStores, APostgresServerThatGoesAwayFailsAddsAndReadsUntilItIsBack) {
    if (!StartPostgres()) GTEST_SKIP() << "PostgreSQL is not installed";
    std::unique_ptr<ScoreStore> store = OpenPostgres();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Add("1-1", "ann", 10));
    ASSERT_TRUE(postgres->Stop());
    EXPECT_FALSE(store->Add("1-1", "ann", 20)) << "never acknowledged while the server is gone";
    EXPECT_FALSE(store->Top("1-1", 10).has_value()) << "a failed read is not an empty board";
    ASSERT_TRUE(postgres->Start());
    EXPECT_TRUE(store->Add("1-1", "bob", 30)) << "the store reconnects";
    EXPECT_EQ(Listed(*store, "1-1", 10), "bob=30 ann=10 ") << "what was acknowledged survived a crash";
}

} // namespace
} // namespace server
