/*
 * Runs a level from loading to leaving: it places the hero and the shared effects, counts what
 * happens in the run, and decides on completion, failure, rebirth and the next scene. Events
 * arrive as method calls and are passed on to the run, the player's profile, the quests and the
 * screen, which may be absent and are checked before use. The state guards the end of a level
 * against being handled twice, and the game clock stops while a result shows. The static report
 * methods answer from the current instance, or from a copy kept at quit.
 */
#include "game/level/GameMaster.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/Boot.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/GameSetup.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/core/PlayAt.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/BestRunGhost.hpp"
#include "game/level/Bricks.hpp"
#include "game/level/Checkpoint.hpp"
#include "game/level/LevelUi.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/physics/CharacterController2D.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

// The level controller wakes before the camera and the hero.
SB_COMPONENT(GameMaster) {
    t.Order(-200);
    t.Field("configuration", &GameMaster::configuration);
    t.Field("forceUpFromBreak", &GameMaster::forceUpFromBreak);
    t.Field("damageFromBreak", &GameMaster::damageFromBreak);
    t.Field("damageFromCrush", &GameMaster::damageFromCrush);
    t.Field("enemy_dz", &GameMaster::enemy_dz);
    t.Field("showTime", &GameMaster::showTime);
    t.Field("coinPrefab", &GameMaster::coinPrefab);
    t.Field("healthVitalPrefab", &GameMaster::healthVitalPrefab);
    t.Field("weightPrefab", &GameMaster::weightPrefab);
    t.Field("shieldPrefab", &GameMaster::shieldPrefab);
    t.Field("speedsPrefab", &GameMaster::speedsPrefab);
    t.Field("magnetPrefab", &GameMaster::magnetPrefab);
    t.Field("checkpointPrefab", &GameMaster::checkpointPrefab);
    t.Field("psAxeHit", &GameMaster::psAxeHit);
    t.Field("psCollect1", &GameMaster::psCollect1);
    t.Field("psCollect2", &GameMaster::psCollect2);
    t.Field("psHealing", &GameMaster::psHealing);
    t.Field("psHammers", &GameMaster::psHammers);
    t.Field("fadeDuration", &GameMaster::fadeDuration);
    t.Field("music", &GameMaster::music);
    t.Field("bottomBound", &GameMaster::bottomBound);
    t.Field("activeCamera", &GameMaster::activeCamera);
    t.Method("LevelFailed", &GameMaster::LevelFailed);
    t.Method("LevelComplete", &GameMaster::LevelComplete);
    t.Method("Restart", &GameMaster::Restart);
    t.Method("LoadNextLevel", &GameMaster::LoadNextLevel);
    t.Method("RebornAtTheNearestPoint", &GameMaster::RebornAtTheNearestPoint);
    t.Method("RebornAtCheckpoint", &GameMaster::RebornAtCheckpoint);
}

namespace {
constexpr float kPlayTimeFlush = 5; ///< seconds of play gathered before they reach the profile
// Hit points given when the hero is reborn on the spot. A rebirth at a checkpoint gives the hero's
// maximum instead.
constexpr float kNearestPointHealth = 3;

// What the report shows of the level after it has closed at quit (the report is written last).
struct LastReport {
    bool valid = false;
    nlohmann::ordered_json level, hero;
};
// The static object outlives the worlds, which lets the report still be read after the level
// object is gone.
LastReport& Last() {
    static LastReport r;
    return r;
}

const char* StateName(GameMaster::State s) {
    switch (s) {
        case GameMaster::State::Completed: return "completed";
        case GameMaster::State::Failed: return "failed";
        default: return "playing";
    }
}

void RegisterReportSections() {
    // The sections are registered once per process. The lambdas hold no pointer to a level and go
    // through static methods, so they stay usable when one GameMaster replaces another.
    static bool done = false;
    if (done) return;
    done = true;
    GameSetup::SetReportSection("level", [] { return GameMaster::LevelReport(); });
    GameSetup::SetReportSection("hero", [] { return GameMaster::HeroReport(); });
    GameSetup::SetScriptSubject([] { return GameMaster::HeroSubject(); });
}
} // namespace

// ---------------------------------------------------------------- creation

void GameMaster::Awake() {
    Instance.Set(*this);
    // A copy kept from an earlier level must not be reported as this one.
    Last().valid = false;
    RegisterReportSections();
    config_ = Boot::LoadConfiguration(configuration.path);
    if (config_) {
        // The provider captures its own copy of the owning pointer, so the configuration stays
        // alive for DataManager after this object is destroyed.
        auto config = config_;
        DataManager::SetConfigurationProvider([config] { return config.get(); });
        DataManager::Initialize(*config_);
        quests_ = std::make_unique<AchievementManager>(config_.get(), [this](const std::string& text) {
            if (LevelUi* ui = Ui()) ui->Print(text);
        });
    }
    // The numbers must be known before the level kind is asked for below. Level number 0 marks a
    // scene outside the numbered levels.
    IdentifyLevel(world().ActiveSceneName(), worldNumber_, levelNumber_);
    if (levelNumber_ == 0) engine::DebugLog("dev level");
    // The hero comes before the effects, because two of them are attached to it as children.
    CreateHero();
    CreateEffects();
    // A numbered level keeps its best run and shows it as a ghost.
    if (isItNormalLevel()) object().AddComponent<BestRunGhost>();
    // The main camera's follower follows the hero (given before the camera's own creation step).
    CameraFollow* follow = nullptr;
    if (engine::Object* cam = world().FindWithTag("MainCamera")) follow = cam->GetComponent<CameraFollow>();
    if (!follow) follow = world().FindObjectOfType<CameraFollow>(true);
    if (follow) {
        activeCamera = follow;
        if (PlayerController* hero = PlayerHero()) follow->SetTarget(&hero->object());
    }
    // A screen handed over through SetUi() before this point is kept; the search is only the
    // fallback.
    if (!ui_) SetUi(world().FindObjectOfType<LevelUi>(true));
    const PlayerData* profile = DataManager::PlayerData();
    SoundPlayer::Initialize(profile && profile->soundMute);
}

// The scene marks the starting place with an object tagged "Player", which is swapped here for the
// chosen hero's prefab. Without a placeholder or a configured hero player_ stays as it was, so
// callers must be ready for no hero.
void GameMaster::CreateHero() {
    engine::Object* placeholder = world().FindWithTag("Player");
    if (!placeholder) return;
    // A scene that places a ready hero (development scenes) keeps it.
    if (auto* ready = placeholder->GetComponent<PlayerController>()) {
        player_ = ready;
        return;
    }
    if (!config_ || config_->playerHeroes.empty()) return;
    const PlayerData* profile = DataManager::PlayerData();
    const Hero& hero = config_->GetHero(profile ? profile->heroId : std::string(PlayerData::kDefaultHero));
    // The position is read before the placeholder is given up for destruction.
    const Vec3 at = placeholder->Position();
    world().Destroy(placeholder);
    engine::Object* made = world().Instantiate(engine::TemplateRef{hero.playerPrefab}, at);
    if (made) player_ = made->GetComponent<PlayerController>();
    // The id is stored only when the prefab really carries a PlayerController. A hero placed ready
    // in the scene returns earlier and leaves heroId_ untouched, which is what HeroReport() then
    // shows.
    if (player_) heroId_ = hero.id;
}

void GameMaster::CreateEffects() {
    engine::Object* heroObject = PlayerHero() ? &PlayerHero()->object() : nullptr;
    // Returns an empty handle when the template path is empty, the object cannot be made or it has
    // no ParticleSystem, so an effect has to be checked before it is played. With a null parent
    // the effect stands free in the world.
    auto make = [this](const engine::TemplateRef& tmpl, engine::Object* parent, Vec3 local) {
        engine::Handle<engine::ParticleSystem> made;
        if (tmpl.path.empty()) return made;
        engine::Object* o = world().Instantiate(tmpl, parent);
        if (o) o->SetLocalPosition(local);
        engine::ParticleSystem* ps = o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
        if (o && !ps) engine::Log("GameMaster: effect " + tmpl.path + " has no ParticleSystem");
        made = ps;
        return made;
    };
    axeHit_ = make(psAxeHit, nullptr, Vec3{});
    collect1_ = make(psCollect1, nullptr, Vec3{});
    collect2_ = make(psCollect2, nullptr, Vec3{});
    // Around the hero's middle rather than at its feet.
    healing_ = make(psHealing, heroObject, Vec3(0, 0.8f, 0));
    hammers_ = make(psHammers, heroObject, Vec3(0, 0.8f, 0));
}

void GameMaster::Start() {
    // Read here: the scene's properties object announces itself when enabled, after this Awake.
    if (engine::SceneProperties* props = engine::SceneProperties::Current(); props && props->Has("cameraBottom"))
        bottomBound = props->GetFloat("cameraBottom", bottomBound);
    if (!Sounds::instance) Sounds::Ensure();
    if (LevelUi* ui = Ui())
        if (const PlayerData* p = DataManager::PlayerData()) ui->SetCoins(p->coins);
    // The launcher may have reported its axes before the screen was found.
    if (LevelUi* ui = Ui()) ui->SetProjectiles(projectiles_);
    if (!music.empty()) SoundPlayer::PlayMusic(music, 0, true, fadeDuration);
    LevelUi* ui = Ui();
    // The fade may end after this level is gone, so the callback holds a handle and looks the
    // object up again instead of using `this`.
    engine::Handle<GameMaster> self(this);
    if (!ui || !ui->Fade(false, fadeDuration, [self] {
            if (GameMaster* gm = self.Get())
                if (LevelUi* u = gm->Ui()) u->OnLevelStart();
        }))
        if (ui) ui->OnLevelStart();
}

LevelUi* GameMaster::Ui() const {
    if (!ui_) return nullptr;
    if (uiIsComponent_) return uiOwner_.Get() ? ui_ : nullptr; // a destroyed screen is never touched
    // A screen that is not an engine component has no handle to tell whether it still exists, so
    // it must outlive this object or be replaced through SetUi().
    return ui_;
}

void GameMaster::SetUi(LevelUi* ui) {
    ui_ = ui;
    // LevelUi need not be a component. The cast then gives null, as it does for a null `ui`, and
    // the flag below tells Ui() to skip the handle check.
    uiOwner_ = dynamic_cast<engine::Component*>(ui);
    uiIsComponent_ = uiOwner_.Get() != nullptr;
}

// ---------------------------------------------------------------- queries

float GameMaster::cameraBottomBound() const {
    // Once a follower is in use its own lower limit wins, and bottomBound serves only without one.
    if (CameraFollow* cam = Camera()) return cam->minBounds.y;
    return bottomBound;
}

bool GameMaster::isItBossLevel() const {
    return config_ && config_->IsBossLevel(worldNumber_, levelNumber_);
}

PlayerController* GameMaster::PlayerHero() {
    // Looked up again whenever the handle is empty, so a hero that appears after Awake() is still
    // found. The result can be null.
    if (!player_) player_ = world().FindObjectOfType<PlayerController>();
    return player_.Get();
}

// The field can hold other kinds of component; anything but a CameraFollow gives null here.
CameraFollow* GameMaster::Camera() const { return dynamic_cast<CameraFollow*>(activeCamera.Get()); }

// For a numbered level this is a reference into the profile, so writing through it changes what
// gets saved. Other scenes, or a profile without worlds, write to devLevel_ instead and leave the
// saved records alone.
Level& GameMaster::LevelRecord() {
    if (isItNormalLevel())
        if (PlayerData* p = DataManager::PlayerData(); p && !p->worlds.empty())
            return p->GetLevelByID(worldNumber_, levelNumber_);
    return devLevel_;
}

// ---------------------------------------------------------------- per frame

void GameMaster::Update() {
    const float dt = engine::Time::Delta();
    timeInGame_ += dt;
    if (timeInGame_ > kPlayTimeFlush) {
        // The fraction left at each flush is dropped.
        if (PlayerData* p = DataManager::PlayerData()) p->timeInGame += static_cast<int>(std::floor(timeInGame_));
        timeInGame_ = 0;
        if (quests_) quests_->Time();
    }
    run_.time += dt;
}

// ---------------------------------------------------------------- counters

void GameMaster::OnEnemyDead(int expaPoints) {
    // The check comes before the decrement, so a count of 1 means that this enemy is the last one.
    if (run_.enemiesLeft == 1) engine::DebugLog("All enemies have been killed!");
    --run_.enemiesLeft;
    ++run_.kills;
    GainExpa(expaPoints);
    if (PlayerData* p = DataManager::PlayerData()) ++p->killedEnemies;
    if (quests_) quests_->Mobs();
}

void GameMaster::HitPlayer(float damage) {
    PlayerController* hero = PlayerHero();
    if (!hero) return;
    Health* health = hero->health();
    // Damage is dropped whole while the hero is shielded or cannot receive it, and the screen is
    // not refreshed.
    if (!health || !health->canReceiveDamage || hero->IsShielded()) return;
    health->TakeDamage(damage);
    if (LevelUi* ui = Ui()) ui->HealthChanged(*health);
}

void GameMaster::HealPlayer(float value) {
    PlayerController* hero = PlayerHero();
    Health* health = hero ? hero->health() : nullptr;
    // At full health nothing happens at all, so neither the effect nor the screen reacts.
    if (!health || health->isCompletelyHealthy()) return;
    health->Heal(value);
    if (engine::ParticleSystem* ps = HealingEffect()) Utils::PlayAt(ps, ps->object().Position2(), true);
    if (LevelUi* ui = Ui()) ui->HealthChanged(*health);
}

void GameMaster::CoinGet(bool statistical) {
    if (PlayerData* p = DataManager::PlayerData()) {
        ++p->coins;
        ++p->collectedCoins;
        if (LevelUi* ui = Ui()) ui->SetCoins(p->coins);
    }
    // A coin with `statistical` false still goes to the profile and the quests, but does not raise
    // the run's own count.
    if (statistical) ++run_.coins;
    if (quests_) quests_->Coins();
}

void GameMaster::CountBrokenBrick() {
    if (PlayerData* p = DataManager::PlayerData()) ++p->brokenBricks;
    if (quests_) quests_->Bricks();
}

void GameMaster::ChestGet() {
    ++run_.chests;
    // The chest is recorded as soon as it is taken and not at completion, so failing the level
    // afterwards does not undo it.
    run_.RecordChests(LevelRecord());
}

bool GameMaster::IsChestOpenInThisLevel() {
    // Outside numbered levels a chest counts as unopened, even though ChestGet() has written to
    // devLevel_.
    if (worldNumber_ == 0 || levelNumber_ == 0) return false;
    return LevelRecord().chests >= 1;
}

void GameMaster::ProjectilesSetQuantity(int value) {
    // The number is kept even when there is no screen yet; Start() shows it later.
    projectiles_ = value;
    if (LevelUi* ui = Ui()) ui->SetProjectiles(value);
}

void GameMaster::ProjectileCollect(int count) {
    PlayerController* hero = PlayerHero();
    if (!hero) return;
    hero->ProjectileCollect(count);
    if (engine::ParticleSystem* ps = HammersEffect()) Utils::PlayAt(ps, ps->object().Position2(), true);
}

engine::Object* GameMaster::CreateBonusItem(BonusType type) {
    const engine::TemplateRef* t = BonusTemplate(*this, type);
    if (!t || t->empty()) return nullptr;
    // The item is made at the default position, so the caller has to place it. A bonus without a
    // template gives null.
    return world().Instantiate(*t, Vec3{});
}

void GameMaster::GainExpa(int expaPoints) {
    run_.expa += expaPoints;
    if (PlayerData* p = DataManager::PlayerData()) {
        p->expaPoints += expaPoints;
        if (LevelUi* ui = Ui()) {
            const ExpaSystem* expa = DataManager::ExpaSystem();
            // The screen gets the points gained within the current level: with 130 in the profile
            // and 100 from GainedPointsUntil() it shows 30. Without an ExpaSystem it gets the full
            // total.
            ui->ExperienceChanged(p->expaPoints - (expa ? expa->GainedPointsUntil() : 0));
        }
    }
    LevelRecord().AddExpaPoints(expaPoints);
}

void GameMaster::HeroLevelUp() {
    PlayerData* p = DataManager::PlayerData();
    if (!p) return;
    p->LevelUp();
    // The level is read after LevelUp() has run. If that leaves the hero at level 5, the value
    // passed is 4.
    if (ExpaSystem* expa = DataManager::ExpaSystem()) expa->SetPointsByLevel(p->level - 1);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->levelUp);
    if (LevelUi* ui = Ui()) ui->Message("level_up");
    if (quests_) quests_->Levels();
}

// ---------------------------------------------------------------- the end of a level

void GameMaster::LevelComplete() {
    // The exit may report the hero more than once; after the first time the state is no longer
    // Playing and the call ends here.
    if (state_ != State::Playing) return;
    // A hero that died on its way out (during its fade) does not finish the level.
    if (PlayerController* hero = PlayerHero(); hero && !hero->IsAlive()) return;
    state_ = State::Completed;
    // Scenes outside the numbered levels have no result to show, so they go straight to the first
    // world map, or to the boot scene when no map is configured.
    if (!isItNormalLevel()) {
        if (LevelUi* ui = Ui()) ui->SetTouchRouting(false);
        LoadScene(config_ && !config_->worldMapSceneNames.empty() ? config_->worldMapSceneNames.front()
                                                                  : std::string(SceneTransit::kBootScene),
                  true);
        return;
    }
    Level& record = LevelRecord();
    // The run is written into the record before the profile is saved and the record is uploaded,
    // since both use the updated values.
    run_.RecordCompletion(record);
    const bool lastOfWorld =
        config_ && worldNumber_ <= static_cast<int>(config_->worlds.size()) &&
        levelNumber_ == config_->worlds[static_cast<size_t>(worldNumber_ - 1)].levelsCount;
    // The world's quest is announced above the result window that is about to open.
    if (lastOfWorld && quests_ && quests_->MainCompleted(worldNumber_))
        if (LevelUi* ui = Ui()) ui->SetOverlapMessanger();
    // A crash or kill while the result window shows must not lose the level.
    DataManager::SavePlayerProfile();
    // Score loading stays blocked until the upload reports back through `done`, which allows it
    // again. Without an uploader `done` runs at once.
    if (LevelUi* ui = Ui()) ui->AllowLoadScores(false);
    // The upload may end after the level was left, or in another run of it: only this run acts.
    engine::Handle<GameMaster> self(this);
    const int scene = world().ActiveSceneId();
    auto done = [self, scene] {
        GameMaster* gm = self.Get();
        if (!gm || gm != Instance || gm->object().IsDestroying() || gm->world().ActiveSceneId() != scene) return;
        gm->LoadScoresOnCompletedLevel();
    };
    if (auto& upload = Uploads(world()).scoreUploader) upload(record, done);
    else done();
    engine::Time::SetScale(0);
    if (LevelUi* ui = Ui()) ui->OnLevelCompleted(worldNumber_, levelNumber_);
    if (auto& upload = Uploads(world()).totalScoreUploader) upload();
}

void GameMaster::LoadScoresOnCompletedLevel() {
    if (LevelUi* ui = Ui()) {
        ui->AllowLoadScores(true);
        ui->LoadScores();
    }
}

void GameMaster::LevelFailed() {
    // Outside numbered levels the hero is simply reborn, with no death counted and no failure
    // screen.
    if (!isItNormalLevel()) {
        RebornAtTheNearestPoint();
        return;
    }
    // This check stands before the counter, so a second report of the same failure adds no second
    // death.
    if (state_ != State::Playing) return;
    if (PlayerData* p = DataManager::PlayerData()) ++p->deaths;
    state_ = State::Failed;
    engine::Time::SetScale(0);
    if (LevelUi* ui = Ui()) ui->OnLevelFailed();
    if (auto& upload = Uploads(world()).totalScoreUploader) upload();
}

// Returns true when a cinematic takes the place of the next scene. On false `sceneName` is left as
// it was, so callers fill in their normal target first.
bool GameMaster::CheckCutScenes(std::string& sceneName) {
    PlayerData* p = DataManager::PlayerData();
    if (!config_ || !p) return false;
    const CinematicPremiere* premiere = config_->CinematicPremiereShowing(LevelRecord(), p->cinematic);
    // A cinematic the game does not have yet is not shown, so it is not counted as seen either: the
    // player meets it once it exists.
    if (!premiere || !world().SceneExists(premiere->sceneName)) return false;
    premiere->GetTicket(*p, sceneName);
    return true;
}

void GameMaster::LoadNextLevel() {
    if (!config_) return;
    // World 0 would give the index -1 below, so such a scene goes on as if it were in world 1.
    if (worldNumber_ == 0) worldNumber_ = 1;
    std::string target = NextLevelScene(*config_, DataManager::PlayerData(), worldNumber_, levelNumber_);
    // After a world's last level the way on is its cinematic, or else the map of the world it opened.
    const bool worldDone = worldNumber_ <= static_cast<int>(config_->worlds.size()) &&
                           levelNumber_ >= config_->worlds[static_cast<size_t>(worldNumber_ - 1)].levelsCount;
    if (!CheckCutScenes(target) && worldDone) {
        // The map is chosen by the target's world, not the current one: if the target is a level
        // of world 2, the map of world 2 opens. A target with level number 0 is not a numbered
        // level and is kept.
        int world = 0, level = 0;
        IdentifyLevel(target, world, level);
        if (level != 0) target = config_->WorldMapSceneName(world);
    }
    LoadScene(target, true);
}

void GameMaster::ReturnToMap(bool levelCompleted) {
    if (!config_) return;
    if (worldNumber_ == 0) worldNumber_ = 1;
    std::string target = config_->WorldMapSceneName(worldNumber_);
    // The map is the default way back; a cinematic that is due replaces it, but only after a
    // completed level.
    if (levelCompleted) CheckCutScenes(target);
    LoadScene(target, true);
}

// The music is not faded, since the same scene loads again.
void GameMaster::Restart() { LoadScene(world().ActiveSceneName(), false); }

void GameMaster::LoadScene(const std::string& sceneName, bool fadeMusic) {
    if (!leavingFor_.empty() || sceneName.empty()) return; // one way out
    // Remembering the target makes later requests return at the top, so a second button press
    // during the fade cannot change where the game goes.
    leavingFor_ = sceneName;
    if (fadeMusic && !music.empty()) SoundPlayer::FadeMusic(SoundPlayer::VolumeMusic(), 0, fadeDuration);
    std::string target = sceneName;
    LevelUi* ui = Ui();
    // The callback carries only the scene name, so it does not depend on this object still
    // existing when the curtain has closed.
    if (ui && ui->Fade(true, fadeDuration, [target] { SceneTransit::LoadScene(target); })) return;
    // No curtain: wait as long as it would have taken (real time: the game's clock may be stopped).
    StartRoutine([](float seconds, std::string name) -> engine::Routine {
        co_await engine::WaitRealSeconds(seconds);
        SceneTransit::LoadScene(name);
    }(fadeDuration, target));
}

void GameMaster::Paused(bool paused) {
    // Resuming sets the scale to exactly 1, whatever it was before the pause.
    engine::Time::SetScale(paused ? 0.0f : 1.0f);
    // The music and a wall-slide loop hold with the game and go on where they were.
    if (paused) {
        SoundPlayer::PauseAll();
    } else {
        SoundPlayer::ResumeAll();
        if (LevelUi* ui = Ui()) ui->ResumeGame();
    }
}

void GameMaster::MusicAfterUnmute() {
    if (music.empty() || state_ != State::Playing) return;
    SoundPlayer::PlayMusic(music, true);
    // Sound can be switched on while the clock is stopped. The music is started first and then
    // paused with the rest, so that it waits for ResumeAll().
    if (engine::Time::Scale() == 0) SoundPlayer::PauseAll();
}

void GameMaster::BreakTile(Vec2 hitPoint, Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy) {
    // A handler in onBreakTile replaces the normal breaking entirely. With neither a handler nor a
    // Bricks instance the hit has no effect.
    if (onBreakTile) onBreakTile(hitPoint, hitVelocity, tile, checkHitEnemy);
    else if (Bricks::Instance) Bricks::Instance->BreakTile(hitPoint, hitVelocity, tile, checkHitEnemy);
}

// ---------------------------------------------------------------- reborn

void GameMaster::RebornAtTheNearestPoint() {
    PlayerController* hero = PlayerHero();
    if (!hero) return;
    Reborn(hero->RebornPosition(), kNearestPointHealth);
}

void GameMaster::RebornAtCheckpoint() {
    PlayerController* hero = PlayerHero();
    // Without a living checkpoint the whole level starts over. Exists() also guarantees that the
    // tracker used below is not null.
    if (!CheckpointTracker::Exists() || !hero) {
        Restart();
        return;
    }
    Health* health = hero->health();
    Reborn(CheckpointTracker::Instance()->GetActiveCheckpointPosition(), health ? health->MaxHitPoints() : 3.0f);
}

void GameMaster::Reborn(Vec2 position, float hp) {
    PlayerController* hero = PlayerHero();
    if (!hero) return;
    // The clock stands still after a failure, so it is started again here, and the state returns
    // to Playing so that the level can be completed or failed once more. The run's counters are
    // kept.
    engine::Time::SetScale(1);
    state_ = State::Playing;
    hero->Reborn(position, hp);
    ++run_.reborns;
    if (LevelUi* ui = Ui()) {
        if (Health* h = hero->health()) ui->HealthChanged(*h);
        ui->OnLevelContinue();
    }
    if (engine::Component* follower = activeCamera.Get()) follower->SetEnabled(true);
    // A velocity so large that the next smoothing step lands on the hero.
    if (CameraFollow* cam = Camera()) {
        const Vec3 clamped = cam->ClampPosition(Vec3(position, 0));
        // With the camera 2 units short of the clamped position the velocity becomes 2000 units a
        // second. The clamped position is used so that the jump stays within the camera's limits.
        cam->smoothDampVelocity = (clamped - cam->object().Position()) * 1000.0f;
    }
    if (!music.empty() && isItNormalLevel()) SoundPlayer::PlayMusic(music, 0, true, fadeDuration);
    // Both reborn paths wake whoever froze at the hero's death (a boss).
    for (HeroRebornListener* l : world().FindObjectsOfType<HeroRebornListener>()) l->OnHeroReborn();
}

bool GameMaster::PutCheckpoint() {
    PlayerController* hero = PlayerHero();
    // A checkpoint is put down only under a living hero on solid ground, so a later rebirth there
    // does not start in mid-air.
    if (!hero || !hero->IsAlive() || !hero->isOnSolidGround() || checkpointPrefab.empty()) return false;
    world().Instantiate(checkpointPrefab, Vec3(hero->object().Position2(), 0));
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->axeHit);
    return true;
}

bool GameMaster::UseSavePointBoost() {
    if (BoostItems::GetQuantityInPlayerBag(BoostItems::Type::Savepoint) <= 0) return false;
    // The boost is taken from the bag only after the checkpoint was placed, so a try in mid-air
    // costs nothing.
    if (!PutCheckpoint()) return false;
    BoostItems::AddQuantityInPlayerBag(BoostItems::Type::Savepoint, -1);
    return true;
}

// ---------------------------------------------------------------- leaving

void GameMaster::OnApplicationQuit() {
    DataManager::SavePlayerProfile();
    // The report is written after the world has shut down: keep what it would show now.
    Last().level = LevelReport();
    Last().hero = HeroReport();
    Last().valid = true;
}

void GameMaster::OnApplicationPause(bool paused) {
    // A phone may end a paused app without further notice, so the profile is saved on the way into
    // the pause and not on the return.
    if (paused) DataManager::SavePlayerProfile();
}

void GameMaster::OnDestroy() {
    DataManager::SavePlayerProfile();
    Instance.Clear(*this);
    // The time scale is shared by the whole game. Left at 0 by a result window or a pause, it
    // would freeze the next scene.
    engine::Time::SetScale(1);
}

// ---------------------------------------------------------------- report

nlohmann::ordered_json GameMaster::LevelReport() {
    GameMaster* gm = Instance;
    if (!gm) return Last().valid ? Last().level : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json j;
    j["state"] = StateName(gm->state_);
    gm->run_.Report(j, gm->worldNumber_, gm->levelNumber_);
    j["axes"] = gm->projectiles_;
    return j;
}

nlohmann::ordered_json GameMaster::HeroReport() {
    GameMaster* gm = Instance;
    if (!gm) return Last().valid ? Last().hero : nlohmann::ordered_json(nullptr);
    PlayerController* hero = gm->PlayerHero();
    // The report then holds a JSON null rather than an object with made-up values.
    if (!hero) return nullptr;
    nlohmann::ordered_json j;
    const Vec2 p = hero->object().Position2();
    j["x"] = p.x;
    j["y"] = p.y;
    j["health"] = hero->health() ? hero->health()->HitPoints() : 0.0f;
    j["alive"] = hero->IsAlive();
    j["id"] = gm->heroId_;
    j["moveSpeed"] = hero->MoveSpeed();
    j["jumpForce"] = hero->JumpForce();
    return j;
}

std::optional<engine::InputScript::Subject> GameMaster::HeroSubject() {
    PlayerController* hero = Instance ? Instance->PlayerHero() : nullptr;
    if (!hero) return std::nullopt;
    engine::InputScript::Subject s;
    s.position = hero->object().Position2();
    s.grounded = hero->Controller() && hero->Controller()->isBelow();
    s.onPlatform = hero->ElevatorOwner() != nullptr;
    // Safe to read through Instance here, because a hero was found through it above.
    s.kills = Instance->EnemiesKilled();
    // The nearest enemy shot on its way to the hero, as a player watching the screen sees it come.
    for (Arrow* shot : Instance->world().FindObjectsOfType<Arrow>()) {
        const engine::Rigidbody2D* body = shot->body2d.Get();
        // Without a body there is no velocity to tell where the shot is heading.
        if (!body) continue;
        const float dx = shot->object().Position().x - s.position.x;
        // Opposite signs mean that the shot is closing in: 4 units to the right with a speed of -6
        // gives -24 and counts with distance 4. One flying away gives a positive product, and a
        // still one gives 0. Only the horizontal distance is compared, and the smallest is kept.
        if (dx * body->Velocity().x < 0) s.shot = std::min(s.shot, std::fabs(dx));
    }
    return s;
}


} // namespace game
