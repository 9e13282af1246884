#pragma once
// The route through the game's levels, without a scene: which level a scene name is, where "next"
// leads after a level, and whether the bonus world is open. GameMaster and the maps follow it.
#include <string>

namespace game {

class Configuration;
class PlayerData;

struct LevelRoute {
    /// Parses "W-L" scene names (numbers 1..255); anything else is a development level (0, 0).
    static void IdentifyLevel(const std::string& sceneName, int& world, int& level);
    /// Where "next" leads after level `level` of world `world` (world 0 counts as 1), before any
    /// cinematic: the following level, the next world's first, the last map after the last world,
    /// or the bonus world's map while that world is still locked.
    static std::string NextLevelScene(const Configuration& config, const PlayerData* profile, int world, int level);
    /// The bonus world opens with the collected reward of the first "levels" quest.
    static bool BonusWorldOpen(const PlayerData* profile);
};

} // namespace game
