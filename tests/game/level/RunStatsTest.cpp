/*
 * Checks how the figures of one run become a score, a level's best record and a JSON report. The
 * tests fill RunStats by hand and load no scene. Score takes the world and level because the par
 * time depends on them. RecordCompletion and RecordChests merge the run into a Level the caller
 * owns, and Report appends to an object the caller has begun.
 */
#include "game/level/RunStats.hpp"

#include <gtest/gtest.h>

#include "game/core/Configuration.hpp"

namespace game {
namespace {

TEST(RunStats, TheScoreIsThatOfTheRunAsACompletedLevel) {
    RunStats run;
    run.coins = 7;
    run.kills = 2;
    run.chests = 1;
    run.expa = 4;
    // The fraction is dropped before subtracting: 120 - 31 gives 89 seconds and a bonus of 890,
    // where rounding down 88.4 would give 880.
    run.time = 31.6f;
    // 7*3 + 2*20 + 1*100 + 4*5, and 10 for each whole second under the par of 1-2 (120 s).
    EXPECT_EQ(run.Score(1, 2), 21 + 40 + 100 + 20 + 10 * (120 - 31));
    run.time = 500;
    EXPECT_EQ(run.Score(1, 2), 21 + 40 + 100 + 20) << "no bonus past the par";
    // Above the 16-bit maximum of 65535; a plain conversion would wrap 70000 to 4464.
    run.coins = 70000;
    EXPECT_EQ(run.Score(1, 2), 65535 * 3 + 40 + 100 + 20) << "the record's coins cap the run's";
}

TEST(RunStats, ACompletedRunLeavesItsBestFiguresInTheRecord) {
    struct Case {
        const char* what;
        int recordCoins, recordKills;
        float recordTime;
        int runCoins, runKills;
        float runTime;
        int coins, kills;
        float time;
    };
    // More coins and kills are better, but less time is.
    const Case cases[] = {
        {"a first completion takes the run", 0, 0, 0, 5, 3, 40, 5, 3, 40},
        {"a better run wins", 4, 1, 50, 6, 2, 30, 6, 2, 30},
        {"a worse run keeps the record", 6, 2, 30, 4, 1, 50, 6, 2, 30},
        {"each figure on its own", 6, 1, 50, 4, 2, 30, 6, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level record(1, 3);
        record.coins = static_cast<std::uint16_t>(c.recordCoins);
        record.enemies = static_cast<std::uint16_t>(c.recordKills);
        record.time = c.recordTime;
        // A time of 0 stands for no completion yet, so it must not win as the shortest time over
        // the run's 40.
        record.completed = c.recordTime > 0;
        RunStats run;
        run.coins = c.runCoins;
        run.kills = c.runKills;
        run.time = c.runTime;
        run.RecordCompletion(record);
        EXPECT_TRUE(record.completed);
        EXPECT_EQ(record.coins, c.coins);
        EXPECT_EQ(record.enemies, c.kills);
        EXPECT_FLOAT_EQ(record.time, c.time);
    }
}

TEST(RunStats, TheRecordKeepsTheMostChestsOfAnyRun) {
    Level record(2, 1);
    record.chests = 2;
    RunStats run;
    run.chests = 1;
    run.RecordChests(record);
    EXPECT_EQ(record.chests, 2);
    run.chests = 3;
    run.RecordChests(record);
    EXPECT_EQ(record.chests, 3);
}

// Comparing the dumped text also checks the key order, which ordered_json keeps as inserted.
TEST(RunStats, TheReportListsTheRunInItsOrder) {
    RunStats run;
    run.time = 12.5f;
    run.coins = 3;
    run.kills = 1;
    run.enemiesLeft = 4;
    run.chests = 1;
    run.reborns = 2;
    nlohmann::ordered_json j;
    j["state"] = "playing";
    run.Report(j, 1, 1);
    EXPECT_EQ(j.dump(), R"({"state":"playing","time":12.5,"coins":3,"kills":1,"score":)" +
                            std::to_string(run.Score(1, 1)) + R"(,"enemiesLeft":4,"chests":1,"reborns":2})");
}

} // namespace
} // namespace game
