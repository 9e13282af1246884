#include "game/level/GameMaster.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/core/DataManager.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

// The level controller wakes before the camera and the hero.
SB_COMPONENT(GameMaster) {
    t.Order(-200);
    t.Field("showTime", &GameMaster::showTime);
    t.Field("bottomBound", &GameMaster::bottomBound);
    t.Field("activeCamera", &GameMaster::activeCamera);
    t.Method("LevelFailed", &GameMaster::LevelFailed);
    t.Method("LevelComplete", &GameMaster::LevelComplete);
}

GameMaster* GameMaster::Instance = nullptr;

void GameMaster::Awake() {
    Instance = this;
    IdentifyLevel(world().ActiveSceneName(), worldNumber_, levelNumber_);
    if (levelNumber_ == 0) engine::Log("dev level");
    const PlayerData* profile = DataManager::PlayerData();
    SoundPlayer::Initialize(profile && profile->soundMute);
}

void GameMaster::Start() {
    // Read here: the scene's properties object announces itself when enabled, after this Awake.
    if (engine::SceneProperties* props = engine::SceneProperties::Current(); props && props->Has("cameraBottom"))
        bottomBound = props->GetFloat("cameraBottom", bottomBound);
    if (!Sounds::instance) Sounds::Ensure();
}

void GameMaster::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameMaster::IdentifyLevel(const std::string& name, int& world, int& level) {
    world = level = 0;
    size_t dash = name.find('-');
    if (dash == std::string::npos || name.find('-', dash + 1) != std::string::npos) return;
    auto number = [](std::string_view s, int& out) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v > 255) return false;
        out = static_cast<int>(v);
        return true;
    };
    int w = 0, l = 0;
    std::string_view all(name);
    if (!number(all.substr(0, dash), w) || !number(all.substr(dash + 1), l) || l == 0) return;
    world = w;
    level = l;
}

PlayerController* GameMaster::PlayerHero() {
    if (!player_) player_ = world().FindObjectOfType<PlayerController>();
    return player_.Get();
}

void GameMaster::LevelFailed() {
    PlayerController* hero = PlayerHero();
    if (!isItNormalLevel()) {
        // Development scenes bring the hero straight back where it last stood safely.
        if (hero) hero->Reborn(hero->RebornPosition(), 3);
        if (auto* follower = activeCamera.Get()) follower->SetEnabled(true);
        return;
    }
    state_ = State::Failed;
    engine::Time::SetScale(0);
}

void GameMaster::LevelComplete() {
    state_ = State::Completed;
    engine::Time::SetScale(0);
}

void GameMaster::HitPlayer(float damage) {
    PlayerController* hero = PlayerHero();
    if (!hero) return;
    Health* health = hero->health();
    if (health && health->canReceiveDamage) health->TakeDamage(damage);
}

void GameMaster::BreakTile(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy) {
    if (onBreakTile) onBreakTile(hitPoint, hitVelocity, tile, checkHitEnemy);
}

} // namespace game
