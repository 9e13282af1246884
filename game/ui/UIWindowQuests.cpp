/*
 * Shows one quest stage in detail and hands out its reward. ShowData is the way in, for the first
 * button after sorting or for a chosen one: it stores the type and stage, then fills the pane.
 * CurrentAchievment and CurrentState look that pair up afresh in the map's configuration and in
 * the profile, and PrintDesc and OnButtonGet work on what they return. The stage's entry in the
 * profile's rewarded list steers the collect button: 1 is waiting to be collected, 2 is collected,
 * and other values cannot be collected.
 */
#include "game/ui/UIWindowQuests.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/map/MapManager.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/ButtonQuestList.hpp"
#include "game/ui/ProgressBar.hpp"
#include "game/ui/QuestSorter.hpp"

namespace game {

// The authored members are registered here; the selection, the shown stage and the language token
// are run-time state and stay out.
SB_COMPONENT(UIWindowQuests) {
    t.Base<UIWindow>();
    t.Field("imageQuest", &UIWindowQuests::imageQuest);
    t.Field("textTitle", &UIWindowQuests::textTitle);
    t.Field("textDesc", &UIWindowQuests::textDesc);
    t.Field("textCoins", &UIWindowQuests::textCoins);
    t.Field("textExpa", &UIWindowQuests::textExpa);
    t.Field("textCrystals", &UIWindowQuests::textCrystals);
    t.Field("rewardsResourceable", &UIWindowQuests::rewardsResourceable);
    t.Field("textReward", &UIWindowQuests::textReward);
    t.Field("keyRewardText", &UIWindowQuests::keyRewardText);
    t.Field("progressBar", &UIWindowQuests::progressBar);
    t.Field("textProgress", &UIWindowQuests::textProgress);
    t.Field("imageButtonGet", &UIWindowQuests::imageButtonGet);
    t.Field("textGetButton", &UIWindowQuests::textGetButton);
    t.Field("keyGetText", &UIWindowQuests::keyGetText);
    t.Field("keyRecdText", &UIWindowQuests::keyRecdText);
    t.Field("selectedListButtonSprite", &UIWindowQuests::selectedListButtonSprite);
    t.Field("questSorter", &UIWindowQuests::questSorter);
    t.Method("OnButtonGet", &UIWindowQuests::OnButtonGet);
}

namespace {

// Null where no map is running; the window then shows no stage and pays nothing.
const Configuration* MapConfig() {
    return MapManager::Instance ? MapManager::Instance->Config() : nullptr;
}

} // namespace

// The stage matters for the main list alone. The other lists return one running total, so all
// their stages share it: with 120 enemies killed, a stage of 100 is full while a stage of 500
// stands at 120.
int UIWindowQuests::StageProgress(const PlayerData& profile, const Configuration& config, int type, int stage) {
    switch (type) {
    case ButtonQuestList::Main: {
        if (stage < 0 || stage >= static_cast<int>(config.worlds.size()) ||
            stage >= static_cast<int>(profile.worlds.size()))
            return 0;
        // A world counts as done when its last level is completed; earlier levels are not looked
        // at. With levelsCount 12 the test reads levels[11], and a profile holding fewer than 12
        // levels gives 0 instead of reading past the end.
        const int last = config.worlds[static_cast<size_t>(stage)].levelsCount;
        const auto& levels = profile.worlds[static_cast<size_t>(stage)].levels;
        return last > 0 && last <= static_cast<int>(levels.size()) && levels[static_cast<size_t>(last - 1)].completed
                   ? 1
                   : 0;
    }
    case ButtonQuestList::Mobs: return profile.killedEnemies;
    case ButtonQuestList::Coins: return profile.collectedCoins;
    case ButtonQuestList::Time: return profile.timeInGame;
    case ButtonQuestList::Bricks: return profile.brokenBricks;
    // Any type not named above is measured by the player's level.
    default: return profile.level;
    }
}

std::string UIWindowQuests::ProgressText(int type, int value, int max) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp needs ordered
    // bounds. A value of 750 against 500 prints "500/500".
    const int shown = std::clamp(value, 0, std::max(max, 0));
    if (type == ButtonQuestList::Time)
        return Utils::FormatTime(shown, false, true) + "/" + Utils::FormatTime(max, false, true);
    return std::to_string(shown) + "/" + std::to_string(max);
}

std::string UIWindowQuests::FillDescription(const std::string& text, int threshold) {
    if (text.find('*') == std::string::npos) return text;
    // The threshold is formatted once and put in during a single pass: with 1500, "Break * bricks"
    // becomes "Break 1,500 bricks". Text without a star returned above unchanged.
    const std::string number = Utils::FormatNumber(threshold, ",");
    std::string out;
    out.reserve(text.size() + number.size());
    for (char c : text)
        if (c == '*') out += number;
        else out += c;
    return out;
}

void UIWindowQuests::Start() {
    // A language switch rewrites the description (the other texts are localised by key).
    if (Localizator* loc = DataManager::Localizator())
        languageToken_ = loc->Subscribe([this, life = LifeToken()] {
            // The callback holds a bare this, so the life token is checked first: a notification
            // arriving after the window is gone must not touch it.
            if (!life.expired()) PrintDesc();
        });
}

void UIWindowQuests::OnDestroy() {
    // A token of -1 means no subscription. Resetting it afterwards keeps a second call from
    // unsubscribing twice.
    if (Localizator* loc = DataManager::Localizator(); loc && languageToken_ >= 0) loc->Unsubscribe(languageToken_);
    languageToken_ = -1;
    UIWindow::OnDestroy();
}

void UIWindowQuests::OnOpen() {
    QuestSorter* sorter = questSorter.Get();
    if (!sorter) return;
    sorter->SortAndMark();
    // First is asked after sorting because the order decides it. The stage chosen at an earlier
    // opening is not restored, and an empty list leaves the pane as it was.
    if (ButtonQuestList* first = sorter->First()) ShowData(*first);
}

ButtonQuestList* UIWindowQuests::Selected() const {
    return selected_.Get();
}

// Both indices start at -1, so the range checks also cover the time before a stage is chosen. The
// pointer leads into the configuration's own list and is fetched anew for each use, not stored.
const Achievement* UIWindowQuests::CurrentAchievment() const {
    const Configuration* config = MapConfig();
    if (!config || currentType_ < 0 || currentType_ >= Configuration::kQuestLists) return nullptr;
    const std::vector<Achievement>& list = config->AchievementList(currentType_);
    return currentLevel_ >= 0 && currentLevel_ < static_cast<int>(list.size()) ? &list[static_cast<size_t>(currentLevel_)]
                                                                                : nullptr;
}

AchievmentState* UIWindowQuests::CurrentState() const {
    PlayerData* profile = DataManager::PlayerData();
    if (!profile || currentType_ < 0 || currentType_ >= Configuration::kQuestLists) return nullptr;
    AchievmentState& state = profile->achievments.ByIndex(currentType_);
    // The rewarded list is checked by its own size, which may differ from the configuration's. A
    // non-null result therefore promises that rewarded[currentLevel_] exists, and callers index it
    // without another check.
    return currentLevel_ >= 0 && currentLevel_ < static_cast<int>(state.rewarded.size()) ? &state : nullptr;
}

void UIWindowQuests::ShowData(ButtonQuestList& button) {
    const Configuration* config = MapConfig();
    const PlayerData* profile = DataManager::PlayerData();
    const int type = button.achievmentType, stage = button.achievmentLevel;
    if (!config || !profile || type < 0 || type >= Configuration::kQuestLists) return;
    const std::vector<Achievement>& list = config->AchievementList(type);
    // A button for a stage the configuration does not have shows nothing.
    if (stage < 0 || stage >= static_cast<int>(list.size())) return;
    const Achievement& quest = list[static_cast<size_t>(stage)];
    // Stored after all the checks, so a button that fails them leaves the previous stage in place.
    // It must precede CurrentState and PrintDesc below, which read this pair.
    currentType_ = type;
    currentLevel_ = stage;

    if (engine::Image* picture = imageQuest.Get()) {
        picture->object().SetActive(!button.questSprite.empty());
        if (!button.questSprite.empty()) picture->SetSprite(button.questSprite);
    }
    if (LocalizedText* title = textTitle.Get()) title->SetText(quest.keyName);
    // The two kinds of reward exclude each other: either the amounts are shown or the single
    // reward text, and the other is hidden in case the previous stage used it.
    const bool resources = quest.Resourceable();
    for (auto& h : rewardsResourceable)
        if (engine::Object* o = h.Get()) o->SetActive(resources);
    if (LocalizedText* other = textReward.Get()) {
        other->object().SetActive(!resources);
        if (!resources) other->SetText(keyRewardText);
    }
    if (resources) {
        if (engine::Text* t = textCoins.Get()) t->SetText(std::to_string(quest.coins));
        if (engine::Text* t = textExpa.Get()) t->SetText(std::to_string(quest.experience));
        if (engine::Text* t = textCrystals.Get()) t->SetText(std::to_string(quest.crystals));
    }
    // StageProgress gives 0 or 1 for the main list, so its maximum is 1 whatever the configuration
    // holds.
    const int max = type == ButtonQuestList::Main ? 1 : quest.quantifiableConditional;
    const int value = StageProgress(*profile, *config, type, stage);
    // The bar gets a maximum of at least 1, so a threshold of 0 cannot give it an empty range; the
    // text below still prints the real threshold.
    if (ProgressBar* bar = progressBar.Get()) bar->Set(static_cast<float>(value), static_cast<float>(std::max(max, 1)));
    if (engine::Text* t = textProgress.Get()) t->SetText(ProgressText(type, value, max));

    // Pressing the selected button again must not clear its highlight, hence the comparison.
    if (ButtonQuestList* previous = selected_.Get(); previous && previous != &button) previous->SetSprite(nullptr);
    button.SetSprite(&selectedListButtonSprite);
    selected_ = &button;

    const AchievmentState* state = CurrentState();
    // A stage without a profile entry counts as 0. Both 0 and 2 grey the button, but just 2
    // changes the caption to received.
    const int mark = state ? state->rewarded[static_cast<size_t>(stage)] : 0;
    if (engine::Image* face = imageButtonGet.Get()) face->SetGreyscale(mark != 1);
    if (LocalizedText* caption = textGetButton.Get()) caption->SetText(mark == 2 ? keyRecdText : keyGetText);
    PrintDesc();
}

void UIWindowQuests::PrintDesc() {
    LocalizedText* desc = textDesc.Get();
    const Achievement* quest = CurrentAchievment();
    if (!desc || !quest) return;
    const Localizator* loc = DataManager::Localizator();
    // The finished string is set directly because it holds a number and is no longer a plain key;
    // that is why a language switch has to call this method again. Without a Localizator the key
    // itself is shown.
    desc->SetTextDirect(FillDescription(loc ? loc->GetString(quest->keyDescription) : quest->keyDescription,
                                        quest->quantifiableConditional));
}

void UIWindowQuests::OnButtonGet() {
    Sounds::PlayButtonSound();
    AchievmentState* state = CurrentState();
    const Achievement* quest = CurrentAchievment();
    MapManager* map = MapManager::Instance;
    // Only a reached stage whose reward waits pays; the greyed button still takes the tap.
    if (!state || !quest || !map || state->rewarded[static_cast<size_t>(currentLevel_)] != 1) return;
    // Payment comes before sorting, so the list is ordered by the state after collecting. The
    // button is updated here without ShowData, and the pane stays on the collected stage even if
    // its list button moves.
    map->PlayerGotReward(*quest, *state, currentLevel_);
    if (engine::Image* face = imageButtonGet.Get()) face->SetGreyscale(true);
    if (LocalizedText* caption = textGetButton.Get()) caption->SetText(keyRecdText);
    if (QuestSorter* sorter = questSorter.Get()) sorter->SortAndMark();
    if (Sounds::instance) {
        SoundPlayer::PlaySound(Sounds::instance->axe_get);
        SoundPlayer::PlaySound(Sounds::instance->CoinGet());
    }
}

} // namespace game
