#include "game/ui/UIWindowQuests.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/map/MapManager.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(UIWindowQuests) {
    t.Base<UIWindow>();
    t.Field("titles", &UIWindowQuests::titles);
    t.Field("progress", &UIWindowQuests::progress);
    t.Field("getButtons", &UIWindowQuests::getButtons);
    t.Field("getCaptions", &UIWindowQuests::getCaptions);
    t.Field("keyGetText", &UIWindowQuests::keyGetText);
    t.Field("keyRecdText", &UIWindowQuests::keyRecdText);
    t.Method("OnButtonGet", &UIWindowQuests::OnButtonGet);
}

namespace {

template <class T> T* RowPart(const std::vector<engine::Handle<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

/// The statistic a list's thresholds are measured against; the main list counts the stage's world
/// done (1) or not (0).
int StageProgress(PlayerData& profile, const Configuration& config, int type, int stage) {
    switch (type) {
    case 0: {
        if (stage < 0 || stage >= static_cast<int>(config.worlds.size())) return 0;
        const int last = config.worlds[static_cast<size_t>(stage)].levelsCount;
        return last > 0 && profile.GetLevelByID(stage + 1, last).completed ? 1 : 0;
    }
    case 1: return profile.killedEnemies;
    case 2: return profile.collectedCoins;
    case 3: return profile.timeInGame;
    case 4: return profile.brokenBricks;
    default: return profile.level;
    }
}

std::string StageProgressText(int type, int value, int max) {
    const int shown = std::clamp(value, 0, std::max(max, 0));
    if (type == 3) return Utils::FormatTime(shown, false, true) + "/" + Utils::FormatTime(max, false, true);
    return std::to_string(shown) + "/" + std::to_string(max);
}

} // namespace

int UIWindowQuests::StageShown(const AchievmentState& state) {
    const auto& r = state.rewarded;
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i] != 2) return static_cast<int>(i);
    return r.empty() ? 0 : static_cast<int>(r.size()) - 1;
}

int UIWindowQuests::Shown(int type) const {
    return type >= 0 && type < Configuration::kQuestLists ? shown_[static_cast<size_t>(type)] : 0;
}

void UIWindowQuests::OnOpen() {
    if (PlayerData* profile = DataManager::PlayerData())
        for (int type = 0; type < Configuration::kQuestLists; ++type)
            shown_[static_cast<size_t>(type)] = StageShown(profile->achievments.ByIndex(type));
    Refresh();
}

void UIWindowQuests::Refresh() {
    PlayerData* profile = DataManager::PlayerData();
    const Configuration* config = MapManager::Instance ? MapManager::Instance->Config() : nullptr;
    const Localizator* loc = DataManager::Localizator();
    for (int type = 0; type < Configuration::kQuestLists; ++type) {
        engine::Button* button = RowPart(getButtons, type);
        if (button) button->SetInteractable(false);
        if (!profile || !config) continue;
        const std::vector<Achievement>& list = config->AchievementList(type);
        const AchievmentState& state = profile->achievments.ByIndex(type);
        const int stage = Shown(type);
        // A list the configuration or the profile lacks shows nothing to collect.
        if (list.empty() || stage >= static_cast<int>(list.size()) ||
            stage >= static_cast<int>(state.rewarded.size())) {
            if (auto* t = RowPart(titles, type)) t->SetText("");
            if (auto* t = RowPart(progress, type)) t->SetText("");
            continue;
        }
        const Achievement& quest = list[static_cast<size_t>(stage)];
        const int mark = state.rewarded[static_cast<size_t>(stage)];
        if (auto* t = RowPart(titles, type)) t->SetText(loc ? loc->GetString(quest.keyName) : quest.keyName);
        const int max = type == 0 ? 1 : quest.quantifiableConditional;
        if (auto* t = RowPart(progress, type)) t->SetText(StageProgressText(type, StageProgress(*profile, *config, type, stage), max));
        if (button) button->SetInteractable(mark == 1);
        if (auto* c = RowPart(getCaptions, type)) c->SetText(mark == 2 ? keyRecdText : keyGetText);
    }
}

void UIWindowQuests::OnButtonGet(int type) {
    PlayerData* profile = DataManager::PlayerData();
    MapManager* map = MapManager::Instance;
    const Configuration* config = map ? map->Config() : nullptr;
    if (!profile || !config || type < 0 || type >= Configuration::kQuestLists) return;
    AchievmentState& state = profile->achievments.ByIndex(type);
    const int stage = Shown(type);
    const std::vector<Achievement>& list = config->AchievementList(type);
    if (stage >= static_cast<int>(list.size()) || stage >= static_cast<int>(state.rewarded.size()) ||
        state.rewarded[static_cast<size_t>(stage)] != 1)
        return;
    map->PlayerGotReward(list[static_cast<size_t>(stage)], state, stage);
    Refresh();
    if (Sounds::instance) {
        SoundPlayer::PlaySound(Sounds::instance->axe_get);
        SoundPlayer::PlaySound(Sounds::instance->CoinGet());
    }
}

} // namespace game
