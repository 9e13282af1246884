#pragma once
// The controller of a world map (MapManager::Instance while a map is open): unlocks the level signs
// from the profile, records the world as the current one, starts levels through the scene relay and
// switches to the neighbouring worlds' maps. The profile is saved when the map closes, and on quit
// or background while it is open.
#include <memory>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/core/Configuration.hpp"
#include "game/quests/AchievementManager.hpp"
#include "game/sound/Music.hpp"

namespace game {

class PlayerData;
struct AchievmentState;

class MapManager : public engine::Component {
public:
    engine::AssetRef<Configuration> configuration{"configuration.json"};
    /// The world this map shows (1-based).
    int world = 1;
    /// The map's music (empty: nothing is started). Maps that share it play it on without a break.
    Music music;

    /// The open map's controller; null outside maps.
    static inline engine::SceneInstance<MapManager> Instance;

    /// The world that holds the bonus levels: its first level opens with the first "levels" quest.
    static constexpr int kBonusWorld = 6;

    /// Whether the sign of `level` on world `world` is unlocked for `profile`: level 1 of world 1
    /// always; level 1 of the bonus world when `bonusOpen`; level 1 of any other world when the last
    /// level of the previous world is completed; level n > 1 when level n-1 of the same world is.
    static bool LevelUnlocked(const PlayerData& profile, const Configuration& config, int world, int level,
                              bool bonusOpen);
    /// The reward of quest 0 of the "levels" list has been collected.
    static bool BonusOpen(const PlayerData& profile);
    /// Some quest of some list has been reached and its reward not collected (the map's quest mark).
    static bool CompletedAndUncollected(const PlayerData& profile);
    /// The scene name of a level: world, "-", level ("4-2").
    static std::string LevelSceneName(int world, int level);
    /// The level holds its world's boss (the configuration's bossLevel).
    static bool IsBossLevel(const Configuration& config, int world, int level);
    /// The world a switch by `dir` from `world` lands on, clamped into 1..worlds.
    static int SwitchTarget(int world, int dir, int worlds);

    /// Opens level `level` of this world through the relay scene.
    void StartLevel(int level);
    /// Loads the map of world clamp(world + dir) directly (no relay); nothing when it is this map.
    void SwitchWorld(int dir);
    /// Credits a collected quest reward (coins, experience, crystals, or opening the bonus world) and
    /// marks it collected; on the bonus map the first sign unlocks at once.
    void PlayerGotReward(const Achievement& achievment, AchievmentState& achievmentState,
                         int achievmentLevel);
    /// One hero level up: profile level + 1, the experience system re-armed, the level-up sound;
    /// a hero-level quest reached shows the quest mark.
    void HeroLevelUp();
    /// The quest checks of this map (none without a configuration).
    AchievementManager* Quests() { return quests_.get(); }

    /// The configuration in use (null when it could not be read).
    const Configuration* Config() const { return config_.get(); }
    /// Applies the profile to every sign of the map (run at start; again after a reward).
    void RefreshSigns();
    /// Shows the quest mark exactly when there is a reward to collect.
    void RefreshQuestMark();

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::shared_ptr<Configuration> config_;
    std::unique_ptr<AchievementManager> quests_;
};

} // namespace game
