#pragma once
// The player profile: the whole persistent state of a player, stored as compact JSON (keys in
// declaration order) encoded as standard Base64 in the cloud variable "profile".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Configuration.hpp"

namespace game {

/// Progress through one quest list.
struct AchievmentState {
    int level = 0;                      ///< next quest to test, 0 .. list length - 1
    std::vector<std::uint8_t> rewarded; ///< per quest: 0 not met, 1 met and not collected, 2 collected

    AchievmentState() = default;
    explicit AchievmentState(size_t quests) : rewarded(quests, 0) {}
    bool operator==(const AchievmentState&) const = default;
};

/// Progress through the six quest lists, in the order of the configuration's lists.
struct AchievmentsData {
    static constexpr std::array<std::string_view, Configuration::kQuestLists> kKeys = {
        "main", "mobs", "coins", "time", "bricks", "levels"};

    AchievmentState main, mobs, coins, time, bricks, levels;

    AchievmentsData() = default;
    /// Every state at step 0, `rewarded` as long as its list.
    explicit AchievmentsData(const Configuration& config);

    /// State by list index (0 main ... 5 levels); indices outside clamp.
    AchievmentState& ByIndex(int index);
    const AchievmentState& ByIndex(int index) const;
    bool operator==(const AchievmentsData&) const = default;
};

class PlayerData {
public:
    /// Format version of the record type; not written into the document.
    static constexpr std::uint16_t version = 1;
    static constexpr std::string_view kDefaultHero = "rufo";

    std::string heroId = std::string(kDefaultHero);
    std::vector<std::uint8_t> ownedHeroCodes;
    std::uint16_t level = 1;
    int expaPoints = 0;
    std::uint16_t spHealthPoints = 0;
    std::uint16_t spProjectiles = 0;
    std::uint16_t spAttackSpeed = 0;
    std::uint16_t spJumpForce = 0;
    std::uint16_t spMoveSpeed = 0;
    int coins = 0;
    std::uint16_t crystals = 2;
    std::uint8_t currentWorldId = 1;
    int brokenBricks = 0;
    int killedEnemies = 0;
    int collectedCoins = 0;
    int launchedProjectiles = 0;
    int deaths = 0;
    int timeInGame = 0;
    std::vector<std::uint8_t> bag = {1, 1, 1};
    AchievmentsData achievments;
    std::vector<World> worlds;
    bool firstLaunch = true;
    std::string language;
    bool soundMute = false;
    std::uint8_t cinematic = 0;
    float sensitivity01 = 1.0f;
    std::uint64_t saveTime = 0;

    /// Field defaults only: no worlds, no owned hero, empty quest progress, no language.
    PlayerData() = default;
    /// A new profile: the defaults, the device language, one blank World per configured world (with
    /// its keyName), the hero "rufo" owned, quest progress sized to the quest lists.
    explicit PlayerData(const Configuration& config);

    /// Completes a profile for `config` keeping every result: missing worlds, levels and quest steps
    /// are added, a short bag is filled up to three, quest steps and the current world are clamped,
    /// a profile owning no hero gets "rufo". Run on every profile that was loaded.
    void FitTo(const Configuration& config);

    void LevelUp();
    /// The profile's own record of that level (1-based ids, clamped), changed in place by play.
    Level& GetLevelByID(int worldId, int levelId);
    /// The profile's world (1-based, clamped). The profile must have a world (FitTo gives it one).
    World& GetWorldById(int worldId);

    /// expaPoints + collectedCoins + brokenBricks + killedEnemies + timeInGame / 6 (saturating).
    int totalScore() const;
    /// Derived hero values for the selected hero, through DataManager::GetConguration() (the
    /// built-in defaults without one), or through the configuration given.
    int healthPoints() const;
    int initialPprojectiles() const;
    float attackSpeed() const;
    float jumpForce() const;
    float moveSpeed() const;
    int healthPoints(const Configuration& config) const;
    int initialPprojectiles(const Configuration& config) const;
    float attackSpeed(const Configuration& config) const;
    float jumpForce(const Configuration& config) const;
    float moveSpeed(const Configuration& config) const;
    /// Sum of the five skill-point fields.
    int skillPointsSpent() const;
    /// Free points: level - 1 - skillPointsSpent.
    int skillPoints() const;

    /// Appends the hero's ownedCode (duplicates allowed).
    void OwnHero(const Hero& hero);
    bool IsOwned(const Hero& hero) const;

    /// The stored document: every key, in declaration order.
    nlohmann::ordered_json ToJson() const;
    /// Compact JSON text of ToJson.
    std::string ToJsonText() const;
    /// Base64 of ToJsonText: the value of the cloud variable "profile".
    std::string Encode() const;

    /// Reads a document: missing keys keep the values of a new profile (of `config` when given, else
    /// the field defaults), unknown keys are ignored, a short bag is completed. A key of the wrong
    /// type or range throws engine::LoadError naming `file` and the JSON path.
    static PlayerData FromJson(const nlohmann::json& doc, const Configuration* config = nullptr,
                               const std::string& file = "profile");
    /// Base64 (surrounding white space ignored) -> UTF-8 JSON -> FromJson; throws engine::LoadError
    /// for text that is not Base64, not JSON, or not a valid profile.
    static PlayerData Decode(std::string_view text, const Configuration* config = nullptr,
                             const std::string& file = "profile");

    bool operator==(const PlayerData&) const = default;
};

} // namespace game
