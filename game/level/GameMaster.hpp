#pragma once
// The controller of a running level (GameMaster::Instance while a level is open). It creates the
// selected hero in place of the scene's placeholder and points the camera at it, binds the level to
// the profile's record of it (scene "W-L"; any other name is a development level), counts the run
// (time, coins, kills, chests), ends the level (completed, failed, restart, next level, back to the
// map, always through the scene relay), brings the hero back (nearest safe point, checkpoint) and
// saves the profile when the level closes, on quit and on going to the background.
// The screen (HUD, windows, curtain) is reached through LevelUi; without one those calls are skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Vector.hpp"
#include "engine/input/InputScript.hpp"
#include "game/core/Configuration.hpp"
#include "game/items/BonusType.hpp"
#include "game/level/LevelRoute.hpp"
#include "game/level/RunStats.hpp"
#include "game/quests/AchievementManager.hpp"
#include "game/sound/Music.hpp"
#include "game/sound/Sound.hpp"

namespace engine {
class ParticleSystem;
}

namespace game {

class CameraFollow;
class LevelUi;
class PlayerController;
class PlayerData;

class GameMaster : public engine::Component {
public:
    enum class State { Playing, Completed, Failed };

    static inline engine::SceneInstance<GameMaster> Instance;

    // --- authored
    engine::AssetRef<Configuration> configuration{"configuration.json"};
    float forceUpFromBreak = 6; ///< upward speed given to an enemy over a brick hit from below
    float damageFromBreak = 2;
    float damageFromCrush = 1;  ///< damage an enemy takes when the hero lands on it
    float enemy_dz = 0.2f;      ///< depth step between registered enemies
    /// Seconds between the hero's death and LevelFailed.
    float showTime = 2;
    /// Templates of the items bonus tiles release (empty: nothing is released).
    engine::TemplateRef coinPrefab, healthVitalPrefab, weightPrefab, shieldPrefab, speedsPrefab, magnetPrefab;
    /// Template of a checkpoint placed with the save-point boost.
    engine::TemplateRef checkpointPrefab;
    /// Templates of the level's shared effects (empty: that effect plays nothing). One copy of each is
    /// made at creation and replayed for every use: the hit and pick-up ones stand free in the scene,
    /// the healing and axe-pack ones are children of the hero so that they follow it.
    engine::TemplateRef psAxeHit, psCollect1, psCollect2, psHealing, psHammers;
    /// Seconds of the fades in and out of the level.
    float fadeDuration = 0.5f;
    /// The level's music: it fades in as the level opens (and after a reborn) and out as it is left.
    Music music;
    /// The death line when there is no CameraFollow (map property "cameraBottom" overrides it).
    float bottomBound = -10;
    /// The camera follower, frozen at the hero's death and woken at the reborn (the main camera's
    /// CameraFollow when there is one).
    engine::Handle<engine::Component> activeCamera;

    /// Called for each head hit on a tile (the brick rules hook in here); none: the hit only stops.
    std::function<void(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy)>
        onBreakTile;

    /// How scores reach the leaderboard: its client installs these into the world it runs in
    /// (Uploads), so a world without one sends nothing.
    struct ScoreUploads {
        /// Sends the score of a completed level and calls `done` when the upload ends (also on
        /// failure). None: `done` runs at once (as when not signed in).
        std::function<void(const Level& level, std::function<void()> done)> scoreUploader;
        /// Sends the profile's total score; none: nothing is sent.
        std::function<void()> totalScoreUploader;
    };
    static ScoreUploads& Uploads(engine::World& world) { return world.Service<ScoreUploads>(); }

    // --- queries
    /// Falling below this y is falling out of the level: the camera's lower bound.
    float cameraBottomBound() const;
    /// A numbered level ("2-5"); development scenes are not.
    bool isItNormalLevel() const { return levelNumber_ != 0; }
    /// The level holds its world's boss (the configuration's bossLevel).
    bool isItBossLevel() const;
    int WorldNumber() const { return worldNumber_; }
    int LevelNumber() const { return levelNumber_; }
    /// The hero of this level, or null.
    PlayerController* PlayerHero();
    /// activeCamera as the level camera, or null.
    CameraFollow* Camera() const;
    State state() const { return state_; }
    /// The copies of the shared effects (null when the template is empty or the copy is gone).
    engine::ParticleSystem* AxeHitEffect() const { return axeHit_.Get(); }
    engine::ParticleSystem* CoinCollectEffect() const { return collect1_.Get(); }
    engine::ParticleSystem* AxeCollectEffect() const { return collect2_.Get(); }
    engine::ParticleSystem* HealingEffect() const { return healing_.Get(); }
    engine::ParticleSystem* HammersEffect() const { return hammers_.Get(); }
    /// The profile's record of this level (a development level has its own, not in the profile).
    Level& LevelRecord();
    const Configuration* Config() const { return config_.get(); }
    /// The screen, or null (also once a screen component has been destroyed).
    LevelUi* Ui() const;
    /// Replaces the screen found at creation (null: none).
    void SetUi(LevelUi* ui);

    int EnemiesCount() const { return run_.enemiesLeft; }
    void SetEnemiesCount(int n) { run_.enemiesLeft = n; }
    int CoinsCollected() const { return run_.coins; }
    int EnemiesKilled() const { return run_.kills; }
    int ChestsCollected() const { return run_.chests; }
    float TimeInLevel() const { return run_.time; }
    /// Reborns so far in this run (either path).
    int RebornCount() const { return run_.reborns; }
    /// What this run has counted so far.
    const RunStats& Run() const { return run_; }
    /// The score this run would make if completed now.
    int RunScore() const { return run_.Score(worldNumber_, levelNumber_); }
    /// The scene the level is leaving for (empty while it stays).
    const std::string& LeavingFor() const { return leavingFor_; }

    // --- calls from the level's objects and windows
    void OnEnemyDead(int expaPoints);
    /// Hurts the hero unless it is protected (blinking after a hit, or shielded).
    void HitPlayer(float damage);
    void HealPlayer(float value);
    /// A coin: the profile's coins; `statistical` (placed in the level) also counts for the run.
    void CoinGet(bool statistical);
    void ChestGet();
    /// At least one chest of this numbered level has been opened in some run.
    bool IsChestOpenInThisLevel();
    /// The hero's axes left (the launcher reports every change); shown on the HUD's counter.
    void ProjectilesSetQuantity(int value);
    int ProjectilesQuantity() const { return projectiles_; }
    /// More axes for the hero (the axe-pack boost), shown by the hammers effect; nothing without a hero.
    void ProjectileCollect(int count);
    /// A copy of the item template for a bonus kind; null for Random or a missing template.
    engine::Object* CreateBonusItem(BonusType type);
    void GainExpa(int expaPoints);
    void HeroLevelUp();
    /// A brick broken by the hero: the profile's lifetime count and its quests.
    void CountBrokenBrick();
    /// The quest checks of this level (none without a configuration).
    AchievementManager* Quests() { return quests_.get(); }

    /// Records the run (numbered level) and stops time; a development level goes to the first map.
    /// Ignored once the level has ended or while the hero is dead.
    void LevelComplete();
    /// A development level brings the hero back at its last safe place; a numbered one counts a
    /// death and stops time.
    void LevelFailed();
    void Restart();
    void LoadNextLevel();
    void ReturnToMap(bool levelCompleted);
    void Paused(bool paused);
    /// Sound switched back on in the level: its music starts again, held if the game is paused.
    void MusicAfterUnmute();
    /// The hero's head (or an axe) hit a tile from below.
    void BreakTile(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy);

    // --- reborn and checkpoints
    /// Back with 3 health where the hero last stood on solid ground.
    void RebornAtTheNearestPoint();
    /// Back with full health at the active checkpoint; restarts the level when there is none.
    void RebornAtCheckpoint();
    /// The common part of both: time on, hero back, camera on it at once, everyone told.
    void Reborn(engine::Vec2 position, float hp);
    /// Places a checkpoint at the hero's feet; false (nothing placed) off solid ground.
    bool PutCheckpoint();
    /// The save-point boost: a checkpoint for one boost from the bag; false when the bag has none or
    /// nothing could be placed (the boost is kept then).
    bool UseSavePointBoost();

    // --- the route through the levels (LevelRoute; kept here for the level's callers)
    static void IdentifyLevel(const std::string& sceneName, int& world, int& level) {
        LevelRoute::IdentifyLevel(sceneName, world, level);
    }
    /// LevelRoute::NextLevelScene; LoadNextLevel goes to the next world's map instead of its first
    /// level when the world's cinematic is missing.
    static std::string NextLevelScene(const Configuration& config, const PlayerData* profile, int world, int level) {
        return LevelRoute::NextLevelScene(config, profile, world, level);
    }
    static bool BonusWorldOpen(const PlayerData* profile) { return LevelRoute::BonusWorldOpen(profile); }

    /// The "level" and "hero" sections of the run report (null without a level).
    static nlohmann::ordered_json LevelReport();
    static nlohmann::ordered_json HeroReport();
    /// The hero's position, footing and ride, the run's kills and the nearest enemy shot coming at the
    /// hero, for the replay script; nullopt without a hero.
    static std::optional<engine::InputScript::Subject> HeroSubject();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

private:
    void CreateHero();
    void CreateEffects();
    /// Turns `sceneName` into the premiere due after this level, when that cinematic exists.
    bool CheckCutScenes(std::string& sceneName);
    void LoadScene(const std::string& sceneName, bool fadeMusic);
    void LoadScoresOnCompletedLevel();

    std::shared_ptr<Configuration> config_;
    std::unique_ptr<AchievementManager> quests_;
    engine::Handle<PlayerController> player_;
    std::string heroId_; ///< the configured hero the player's hero was made from (empty: the scene's own)
    engine::Handle<engine::ParticleSystem> axeHit_, collect1_, collect2_, healing_, hammers_;
    LevelUi* ui_ = nullptr;
    engine::Handle<engine::Component> uiOwner_; ///< set when the screen is a component
    bool uiIsComponent_ = false; ///< known when set: the screen may be freed before it is asked for
    Level devLevel_;
    int worldNumber_ = 0, levelNumber_ = 0;
    State state_ = State::Playing;
    RunStats run_;
    int projectiles_ = 0;
    float timeInGame_ = 0; ///< play time not yet added to the profile
    std::string leavingFor_;
};

} // namespace game
