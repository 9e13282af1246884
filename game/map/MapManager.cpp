/*
 * Runs a world map from the player's profile and the configuration: the static functions decide
 * what is unlocked or collectable, and the Refresh methods push those answers to the signs and to
 * MapUI. Awake must come first, since it loads the configuration and initializes the data manager
 * that Start and the reward methods read. Quest rewards and hero level-ups change the profile
 * first and the screen afterwards, because the screen is derived from the profile.
 */
#include "game/map/MapManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "game/core/Boot.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/ExpaSystem.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/map/LevelSign.hpp"
#include "game/map/MapUI.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

SB_COMPONENT(MapManager) {
    t.Field("configuration", &MapManager::configuration);
    t.Field("world", &MapManager::world);
    t.Field("music", &MapManager::music);
    t.Method("StartLevel", &MapManager::StartLevel);
    t.Method("SwitchWorld", &MapManager::SwitchWorld);
}

// Progress comes from the profile and the number of levels from the configuration. A world or
// level the profile has no entry for counts as not completed, so a fresh profile opens just the
// first level of world 1.
bool MapManager::LevelUnlocked(const PlayerData& profile, const Configuration& config, int world, int level,
                               bool bonusOpen) {
    const int worlds = static_cast<int>(config.worlds.size());
    if (world < 1 || world > worlds || level < 1) return false;
    auto completed = [&](int w, int l) {
        if (w < 1 || w > static_cast<int>(profile.worlds.size())) return false;
        const World& pw = profile.worlds[static_cast<size_t>(w - 1)];
        if (l < 1 || l > static_cast<int>(pw.levels.size())) return false;
        return pw.levels[static_cast<size_t>(l - 1)].completed;
    };
    if (level > 1) return completed(world, level - 1);
    // The order of these cases matters: the bonus world must be caught before the rule about the
    // previous world, and world 1 before the index world - 2 would go below zero. For world 3 the
    // last line reads worlds[1].levelsCount and asks whether that level of world 2 is completed.
    if (world == kBonusWorld) return bonusOpen;
    if (world == 1) return true;
    return completed(world - 1, config.worlds[static_cast<size_t>(world - 2)].levelsCount);
}

// In the rewarded lists 1 means reached with the reward still waiting and 2 means collected, so
// reaching the quest is not enough to open the bonus world.
bool MapManager::BonusOpen(const PlayerData& profile) {
    const auto& rewarded = profile.achievments.levels.rewarded;
    return !rewarded.empty() && rewarded[0] == 2;
}

bool MapManager::CompletedAndUncollected(const PlayerData& profile) {
    for (int i = 0; i < static_cast<int>(AchievmentsData::kKeys.size()); ++i)
        for (std::uint8_t r : profile.achievments.ByIndex(i).rewarded)
            if (r == 1) return true;
    return false;
}

std::string MapManager::LevelSceneName(int world, int level) {
    return std::to_string(world) + "-" + std::to_string(level);
}

// The upper bound is raised to at least 1 because std::clamp needs its low bound not to exceed its
// high one. At world 6 of 6 a step of 1 gives 6 again, which SwitchWorld takes as nothing to do.
int MapManager::SwitchTarget(int world, int dir, int worlds) {
    return std::clamp(world + dir, 1, std::max(worlds, 1));
}

bool MapManager::IsBossLevel(const Configuration& config, int world, int level) {
    return config.IsBossLevel(world, level);
}

void MapManager::Awake() {
    Instance.Set(*this);
    config_ = Boot::LoadConfiguration(configuration.path);
    if (config_) {
        // The map's windows (the shop, the statistics) read the configuration the map runs with.
        auto config = config_;
        // The provider captures its own shared pointer, so the configuration it hands out stays
        // alive even after this map is destroyed.
        DataManager::SetConfigurationProvider([config] { return config.get(); });
        DataManager::Initialize(*config_);
        // The quest manager gets a raw pointer; config_ is declared before quests_ and is
        // therefore destroyed after it. The print callback looks MapUI up when it is called, so
        // MapUI need not exist yet.
        quests_ = std::make_unique<AchievementManager>(config_.get(), [](const std::string& text) {
            if (MapUI* ui = MapUI::Instance) ui->OneShotPrint(text);
        });
    }
    if (PlayerData* p = DataManager::PlayerData()) SoundPlayer::Initialize(p->soundMute);
    Sounds::Ensure();
}

void MapManager::RefreshSigns() {
    PlayerData* profile = DataManager::PlayerData();
    if (!profile || !config_) return;
    const bool bonusOpen = BonusOpen(*profile);
    MapUI* ui = MapUI::Instance;
    bool noticeNeeded = false;
    // The field named world hides the component's world() accessor, hence the qualified calls here
    // and in SwitchWorld.
    for (LevelSign* sign : Component::world().FindObjectsOfType<LevelSign>(true)) {
        const bool unlocked = LevelUnlocked(*profile, *config_, this->world, sign->level, bonusOpen);
        // Set only by a locked first sign on the bonus map; on other maps it stays false, so the
        // call after the loop hides the notice there.
        if (sign->level == 1 && this->world == kBonusWorld && !unlocked) noticeNeeded = true;
        sign->available = Component::world().SceneExists(LevelSceneName(this->world, sign->level));
        sign->Unlocked(unlocked);
        sign->ShowResult(profile->GetLevelByID(this->world, sign->level),
                         config_->GetLevelByID(this->world, sign->level),
                         IsBossLevel(*config_, this->world, sign->level));
    }
    if (ui) ui->TextLockedBonus(noticeNeeded);
}

void MapManager::RefreshQuestMark() {
    const PlayerData* profile = DataManager::PlayerData();
    if (MapUI* ui = MapUI::Instance)
        ui->QuestExclamationIconEnabled(profile && CompletedAndUncollected(*profile));
}

void MapManager::Start() {
    // The world is clamped before anything uses it, since the signs, the title and the stored
    // current world must agree: 9 in a game of six worlds becomes 6.
    if (config_ && !config_->worlds.empty())
        world = std::clamp(world, 1, static_cast<int>(config_->worlds.size()));
    RefreshSigns();
    RefreshQuestMark();
    if (MapUI* ui = MapUI::Instance)
        ui->SetWorld(world, config_ ? static_cast<int>(config_->worlds.size()) : 1);
    if (PlayerData* p = DataManager::PlayerData()) p->currentWorldId = static_cast<std::uint8_t>(world);
    if (!music.empty()) SoundPlayer::PlayMusic(music, false);
}

void MapManager::StartLevel(int level) {
    // The map's music gives way to the level's, which fades in as the level opens.
    SoundPlayer::FadeMusic(SoundPlayer::VolumeMusic(), 0, 0.5f);
    SceneTransit::LoadScene(LevelSceneName(world, level));
}

void MapManager::SwitchWorld(int dir) {
    const int worlds = config_ ? static_cast<int>(config_->worlds.size()) : DataManager::WorldsCount();
    const int target = SwitchTarget(world, dir, worlds);
    if (target == world || !config_) return;
    Component::world().LoadScene(config_->WorldMapSceneName(target));
}

// Pays a waiting reward once: the stage goes from 1 to 2, and the check at the top turns away
// every other value. A reward without resources pays nothing and prints the bonus world's message
// instead.
void MapManager::PlayerGotReward(const Achievement& achievment, AchievmentState& achievmentState,
                                 int achievmentLevel) {
    PlayerData* profile = DataManager::PlayerData();
    // Only a reached stage whose reward is still waiting pays: a second press, a stale window or a
    // stage that is not reached yet changes nothing.
    if (!profile || achievmentLevel < 0 || achievmentLevel >= static_cast<int>(achievmentState.rewarded.size()) ||
        achievmentState.rewarded[static_cast<size_t>(achievmentLevel)] != 1)
        return;
    if (achievment.Resourceable()) {
        profile->coins += achievment.coins;
        profile->expaPoints += achievment.experience;
        // The sum is made in int and clamped before narrowing to 16 bits: 65500 plus 100 gives
        // 65535, where a plain cast would wrap to 64.
        profile->crystals = static_cast<std::uint16_t>(
            std::clamp(static_cast<int>(profile->crystals) + achievment.crystals, 0, 65535));
    } else if (MapUI* ui = MapUI::Instance) {
        if (auto* loc = DataManager::Localizator()) ui->OneShotPrint(loc->GetString("open_bonus_loc"));
    }
    // The mark must be set before the save, the quest mark refresh and the BonusOpen test below,
    // which all depend on it.
    achievmentState.rewarded[static_cast<size_t>(achievmentLevel)] = 2;
    if (achievment.Resourceable())
        if (UIManager* windows = UIManager::Instance) {
            const ExpaSystem* e = DataManager::ExpaSystem();
            // The bar fills towards the points within the hero level; a full bar levels the hero up.
            windows->OnChangeValues(profile->expaPoints - (e ? e->GainedPointsUntil() : 0));
        }
    // Stored at once: the reward and its collected mark reach the disk together.
    DataManager::SavePlayerProfile();
    RefreshQuestMark();
    if (world == kBonusWorld && BonusOpen(*profile)) {
        MapUI* ui = MapUI::Instance;
        if (LevelSign* sign = ui ? ui->GetLevelSign(1) : nullptr; sign && sign->Locked())
            sign->Unlocked(true);
        if (ui) ui->TextLockedBonus(false);
    }
}

// The profile's level is raised first because the experience system is then set from the new value
// less one: reaching level 5 passes 4. The quest check comes after that too, and its callback
// refreshes both the map's mark and the quest list.
void MapManager::HeroLevelUp() {
    PlayerData* profile = DataManager::PlayerData();
    if (!profile) return;
    profile->LevelUp();
    if (ExpaSystem* e = DataManager::ExpaSystem()) e->SetPointsByLevel(profile->level - 1);
    if (MapUI* ui = MapUI::Instance)
        if (auto* loc = DataManager::Localizator()) ui->OneShotPrint(loc->GetString("level_up"));
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->levelUp);
    if (quests_)
        quests_->Levels([this] {
            RefreshQuestMark();
            if (UIManager* windows = UIManager::Instance) windows->UpdateQuestsList();
        });
    if (UIManager* windows = UIManager::Instance) windows->SkillPointsReceived();
}

void MapManager::OnApplicationQuit() {
    DataManager::SavePlayerProfile();
}

// A mobile system may end an app in the background without a quit call, so progress is stored on
// the way out; coming back needs nothing.
void MapManager::OnApplicationPause(bool paused) {
    if (paused) DataManager::SavePlayerProfile();
}

void MapManager::OnDestroy() {
    DataManager::SavePlayerProfile();
    Instance.Clear(*this);
}

} // namespace game
