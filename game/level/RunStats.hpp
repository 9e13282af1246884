#pragma once
// What one run of a level counts: its time, the coins placed in it that were taken, the kills, the
// chests, the experience and the reborns; the score they make, what a completed run leaves in the
// profile's record of the level, and the run's part of the report. GameMaster keeps one per run.
#include <nlohmann/json.hpp>

namespace game {

struct Level;

struct RunStats {
    float time = 0; ///< seconds of game time in the level
    int coins = 0;
    int kills = 0;
    int chests = 0;
    int enemiesLeft = 0;
    int expa = 0;
    int reborns = 0;

    /// The score this run makes as a completed level `level` of world `world`.
    int Score(int world, int level) const;
    /// A completed run: the record keeps its best coins and kills and its shortest time.
    void RecordCompletion(Level& record) const;
    /// A chest opened: the record keeps the most chests of any run.
    void RecordChests(Level& record) const;
    /// Adds the run's figures to the report's "level" section, in the report's order.
    void Report(nlohmann::ordered_json& level, int world, int levelNumber) const;
};

} // namespace game
