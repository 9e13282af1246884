/*
 * Builds a notice from a localised template and a number taken from the configuration. Start finds
 * or adds the label, fills it once through SetText and then subscribes SetText to the localizator,
 * so later notifications take the same path and read both the template and the number afresh.
 * OnDestroy ends the subscription.
 */
#include "game/map/TextLockedBonus.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/map/MapManager.hpp"

namespace game {

SB_COMPONENT(TextLockedBonus) {
    t.Field("key", &TextLockedBonus::key);
    t.Field("achievLevelIdx", &TextLockedBonus::achievLevelIdx);
}

std::string TextLockedBonus::Fill(std::string text, int threshold) {
    const std::string n = std::to_string(threshold);
    // The search resumes after the inserted digits, so they are not scanned again: with 12, "* of
    // *" becomes "12 of *" and the search goes on from index 2.
    for (size_t at = text.find('*'); at != std::string::npos; at = text.find('*', at + n.size()))
        text.replace(at, 1, n);
    return text;
}

void TextLockedBonus::Start() {
    locText = object().GetComponentInChildren<LocalizedText>(true);
    if (!locText) locText = object().AddComponent<LocalizedText>();
    SetText();
    if (Localizator* loc = DataManager::Localizator()) token_ = loc->Subscribe([this] { SetText(); });
}

void TextLockedBonus::SetText() {
    const Localizator* loc = DataManager::Localizator();
    if (!locText || !loc) return;
    int threshold = 0;
    const MapManager* map = MapManager::Instance;
    const Configuration* config = map ? map->Config() : DataManager::GetConguration();
    // With no configuration or an index outside the list, the threshold stays 0 and each "*" is
    // shown as 0.
    if (config && achievLevelIdx >= 0 && achievLevelIdx < static_cast<int>(config->levelsAchievements.size()))
        threshold = config->levelsAchievements[static_cast<size_t>(achievLevelIdx)].quantifiableConditional;
    locText->SetTextDirect(Fill(loc->GetString(key), threshold));
}

void TextLockedBonus::OnDestroy() {
    if (Localizator* loc = DataManager::Localizator(); loc && token_ >= 0) loc->Unsubscribe(token_);
    token_ = -1;
}

} // namespace game
