#pragma once
// The game's authored tuning data (assets/configuration.json) and its plain records. World and
// Level serve both as configured totals and, inside the profile, as the player's results.
// Look-ups never fail: numeric ids are 1-based and clamped, string ids fall back to the first
// entry (heroes, skills) or to none (leaderboards).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/ExpaSystem.hpp"

namespace engine {
class JsonFields;
} // namespace engine

namespace game {

using engine::JsonFields;
class PlayerData;

struct Level {
    std::string name;             ///< "world-level", e.g. "2-5"
    std::uint8_t world = 0;       ///< 1-based; world 0 level 0 is the development level
    std::uint8_t level = 0;       ///< 1-based within the world
    std::uint16_t enemies = 0;    ///< configured: enemies held; profile: most killed in a completed run
    std::uint16_t coins = 0;      ///< configured: coins held; profile: most collected in a completed run
    std::uint8_t chests = 0;      ///< configured: chests held; profile: most opened in one run
    std::uint16_t expaPoints = 0; ///< profile: experience earned here over all runs
    float time = 0.0f;            ///< profile: best completion time, seconds
    bool completed = false;       ///< profile: completed at least once

    Level() = default;
    /// A level named "worldId-levelId" with every counter 0.
    Level(std::uint8_t worldId, std::uint8_t levelId);

    /// 0 unless completed; else coins*3 + enemies*20 + chests*100 + expaPoints*5 plus 10 per whole
    /// second under the par of world*100 + level*10 seconds.
    int score() const;
    /// Adds experience, saturating at 65535.
    void AddExpaPoints(int points);

    /// Reads the fields present in `fields`; the others keep their values.
    void Read(JsonFields& fields);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const Level&) const = default;
};

struct World {
    std::string keyName; ///< localisation key of the title
    std::uint8_t id = 0; ///< 1-based
    std::uint8_t levelsCount = 10;
    std::vector<Level> levels; ///< levels[i] is level i+1
    /// The level that holds the world's boss, 0 for none ("bossLevel" in the configuration; not part
    /// of the profile).
    std::uint8_t bossLevel = 0;

    World() = default;
    /// `levelsCount` new levels of world `id`, numbered from 1.
    World(std::uint8_t id, std::uint8_t levelsCount);

    /// Entry i, with i clamped into min(levelsCount, levels.size()). A world without levels yields a
    /// shared blank development level (world 0, level 0) so that no look-up fails.
    Level& GetLevel(int i);
    const Level& GetLevel(int i) const;

    /// Reads world number index+1: `id` defaults to index+1, levels not listed get their name and
    /// numbers from their place, `levelsCount` defaults to the number listed (10 without a list), and
    /// the list is completed up to `levelsCount` with blank levels.
    void Read(JsonFields& fields, size_t index);
    nlohmann::ordered_json ToJson() const;

    bool operator==(const World&) const = default;
};

struct Hero {
    std::string id;           ///< e.g. "rufo"
    std::string playerPrefab; ///< template of the hero object
    std::string avatar;       ///< sprite path of the portrait
    std::string head;         ///< sprite path of the HUD head
    std::uint8_t extraHealth = 0;
    std::uint8_t extraProjectiles = 0;
    float extraAttackSpeed = 0.0f;
    float extraJumpForce = 0.0f;
    float extraMoveSpeed = 0.0f;
    std::uint8_t ownedCode = 0; ///< unique per hero; stored in the profile's owned list

    /// [health, projectiles, attack speed, jump force, move speed], the order of the skill ids.
    std::array<float, 5> GetExtraSkillsAsArray() const;
};

struct Skill {
    std::string id; ///< "health_points", "initial_projectiles", "attack_speed", "jump_force", "move_speed"
    std::string keyIncrementDesc; ///< localisation key describing one increment
    float initialValue = 0.0f;    ///< value at skill level 0
    float increment = 0.0f;       ///< added per skill level
    float maxValue = 0.0f;        ///< upper bound of the value

    /// Largest n with n(n+1)/2 <= skillPoints: levels 1, 2, 3, 4 need 1, 3, 6, 10 points.
    static int GetLevel(std::uint16_t skillPoints);
    /// Points needed for the next level: GetLevel + 1.
    static int GetCostToUpgrade(std::uint16_t skillPoints);
    /// initialValue + GetLevel * increment, clamped into 0..maxValue.
    float GetCurrentValue(std::uint16_t skillPoints) const;
};

struct Achievement {
    std::string keyName;        ///< localisation key of the title
    std::string keyDescription; ///< localisation key of the description; "*" stands for the threshold
    int quantifiableConditional = 0;
    int experience = 0;
    int coins = 0;
    int crystals = 0;

    /// Any reward of experience, coins or crystals.
    bool Resourceable() const { return experience != 0 || coins != 0 || crystals != 0; }
};

/// When a cinematic is shown.
struct CinematicPremiere {
    std::string sceneName;
    std::uint8_t order = 0; ///< running number; the profile keeps the highest one shown
    std::uint8_t world = 0; ///< world of the level after which it plays; 0 = not tied to a level
    std::uint8_t level = 0;

    bool IsSeen(std::uint8_t playerOrder) const { return playerOrder >= order; }
    /// sceneName = this premiere's scene; raises the profile's `cinematic` to `order` if lower.
    void GetTicket(PlayerData& playerData, std::string& sceneName) const;
};

struct SpecificFont {
    std::string lang; ///< language code
    std::string font; ///< font resource path
};

struct EnemyData {
    std::string keyName;
    std::string picture; ///< sprite path
    std::uint8_t health = 0;
    std::uint8_t damage = 0;
    std::uint16_t expa = 0;

    /// The localised name (through DataManager's localiser; "[missing]" without one).
    std::string GetName() const;
};

/// The enemy descriptions of the information window (assets/enemies.json).
struct EnemyDataBase {
    std::vector<EnemyData> enemies;

    /// Reads the file; errors name the file and the JSON path of the bad field.
    static EnemyDataBase Load(const std::filesystem::path& file);
    /// Load of the resource `resourcePath` under the assets folder ("enemies").
    static EnemyDataBase LoadAsset(std::string_view resourcePath = "enemies");
    static EnemyDataBase FromJson(const nlohmann::json& doc, const std::string& file);
};

/// An online leaderboard: a level's name ("2-5") or "TopPlayers", with its write and read codes.
struct Leaderboard {
    std::string id;
    std::string privateCode;
    std::string publicCode;
};

/// Boosts in the profile's bag.
struct BoostItems {
    enum class Type : std::uint8_t { HealingPotion = 0, HammersPack = 1, Savepoint = 2 };
    static constexpr int kCount = 3;

    /// "boost_health_desc", "boost_hammers_desc", "boost_checkpoint_desc"; empty for other values.
    static std::string GetKeyDesc(Type type);
    /// Count of `type` in the bag of `playerData` (0 for a type outside the bag).
    static int GetQuantityInPlayerBag(const PlayerData& playerData, Type type);
    /// Adds `quantity` (may be negative); the count stays within 0..255 whatever it started at.
    static void AddQuantityInPlayerBag(PlayerData& playerData, Type type, int quantity);
    /// The same on DataManager's profile; nothing happens without one.
    static int GetQuantityInPlayerBag(Type type);
    static void AddQuantityInPlayerBag(Type type, int quantity);
};

class Configuration {
public:
    static constexpr int kQuestLists = 6;

    std::vector<World> worlds;
    /// Whether level `level` of world `world` holds a boss (its world's bossLevel).
    bool IsBossLevel(int world, int level) const {
        return world >= 1 && world <= static_cast<int>(worlds.size()) && level >= 1 &&
               level == worlds[static_cast<size_t>(world - 1)].bossLevel;
    }
    std::vector<std::string> worldMapSceneNames = {"1.GreenForest", "2.SandyDesert", "3.Winterland",
                                                   "4.MayaRuins",   "5.ElvenCastle", "6.BonusLevels"};
    std::vector<Hero> playerHeroes;
    int startBasic = 100;
    std::vector<ExpaSystem::Stage> expaStages;
    std::vector<Skill> skills;
    std::vector<Achievement> mainAchievements;
    std::vector<Achievement> mobsAchievements;
    std::vector<Achievement> coinsAchievements;
    std::vector<Achievement> timeAchievements;
    std::vector<Achievement> bricksAchievements;
    std::vector<Achievement> levelsAchievements;
    std::string supportedLanguages = "ru,en";
    std::vector<SpecificFont> specificFonts;
    float healingPower = 2.0f;
    std::uint8_t hammersPack = 10;
    std::vector<CinematicPremiere> cinematics;
    std::uint32_t secondsBetweenAd = 180;
    std::uint32_t secondsBetweenAdReborn = 180;
    std::vector<Leaderboard> leaderboards;

    /// Reads a configuration file. Missing fields keep their defaults; a field of the wrong type or
    /// range, an unknown field, or a list that must not be empty (worlds, heroes, skills, cinematics)
    /// throws engine::LoadError naming the file and the JSON path.
    static Configuration Load(const std::filesystem::path& file);
    /// Load of the resource `resourcePath` under the assets folder ("configuration").
    static Configuration LoadAsset(std::string_view resourcePath = "configuration");
    static Configuration FromJson(const nlohmann::json& doc, const std::string& file);

    /// Level levelId of world worldId, both 1-based and clamped.
    Level& GetLevelByID(int worldId, int levelId);
    const Level& GetLevelByID(int worldId, int levelId) const;
    /// First hero with this exact id, else the first hero.
    const Hero& GetHero(std::string_view id) const;
    /// First skill with this exact id, else the first skill.
    const Skill& GetSkill(std::string_view id) const;
    /// First premiere tied to `level` (world != 0, same world and level) with playerOrder < order.
    const CinematicPremiere* CinematicPremiereShowing(const Level& level, std::uint8_t playerOrder) const;
    /// First board with this id, or none.
    const Leaderboard* GetLeaderboard(std::string_view id) const;
    /// Quest list by index: 0 main, 1 mobs, 2 coins, 3 time, 4 bricks, 5 levels (empty list beyond).
    const std::vector<Achievement>& AchievementList(int index) const;
    /// The map scene of world `worldId` (1-based), clamped into the worlds and the names there are.
    const std::string& WorldMapSceneName(int worldId) const;
};

} // namespace game
