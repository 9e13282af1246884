/*
 * Turns the counters of one run into a score, an update of a stored Level and a block of JSON,
 * leaving the counters themselves unchanged.
 */
#include "game/level/RunStats.hpp"

#include <algorithm>
#include <cstdint>

#include "game/core/Configuration.hpp"

namespace game {

int RunStats::Score(int world, int level) const {
    Level run(static_cast<std::uint8_t>(world), static_cast<std::uint8_t>(level));
    // Limited before narrowing: 70000 coins become 65535, where a bare cast to 16 bits would wrap
    // to 4464.
    run.coins = static_cast<std::uint16_t>(std::clamp(coins, 0, 65535));
    run.enemies = static_cast<std::uint16_t>(std::clamp(kills, 0, 65535));
    run.chests = static_cast<std::uint8_t>(std::clamp(chests, 0, 255));
    run.AddExpaPoints(expa);
    run.time = time;
    run.completed = true;
    return run.score();
}

void RunStats::RecordCompletion(Level& record) const {
    record.coins = static_cast<std::uint16_t>(std::clamp(std::max<int>(record.coins, coins), 0, 65535));
    record.enemies = static_cast<std::uint16_t>(std::clamp(std::max<int>(record.enemies, kills), 0, 65535));
    // A stored time of 0 counts as no time yet; without this test the minimum would stay at 0 for
    // good.
    record.time = record.time > 0 ? std::min(record.time, time) : time;
    record.completed = true;
}

void RunStats::RecordChests(Level& record) const {
    record.chests = static_cast<std::uint8_t>(std::clamp(std::max<int>(record.chests, chests), 0, 255));
}

void RunStats::Report(nlohmann::ordered_json& j, int world, int levelNumber) const {
    j["time"] = time;
    j["coins"] = coins;
    j["kills"] = kills;
    // Score marks its temporary Level as completed, so this figure is the completed score whatever
    // the run's outcome.
    j["score"] = Score(world, levelNumber);
    j["enemiesLeft"] = enemiesLeft;
    j["chests"] = chests;
    j["reborns"] = reborns;
}

} // namespace game
