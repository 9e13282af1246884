#pragma once
// The world map's quests window: a list with one button per stage of every quest list (kept in order
// by its QuestSorter: rewards waiting first, collected last) and a detail pane for the stage chosen:
// its picture, title, description with the threshold, rewards, progress and a collect button that
// pays a reached stage once through the map.
#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Handle.hpp"
#include "engine/render/Sprite.hpp"
#include "game/core/Configuration.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Image;
class Object;
class Text;
} // namespace engine

namespace game {

class ButtonQuestList;
class LocalizedText;
class ProgressBar;
class QuestSorter;
struct AchievmentState;

class UIWindowQuests : public UIWindow {
public:
    // --- authored
    engine::Handle<engine::Image> imageQuest;
    engine::Handle<LocalizedText> textTitle, textDesc;
    engine::Handle<engine::Text> textCoins, textExpa, textCrystals;
    /// Shown for a stage that pays coins, experience or crystals.
    std::vector<engine::Handle<engine::Object>> rewardsResourceable;
    /// Shown instead for a stage whose reward is something else (the bonus world).
    engine::Handle<LocalizedText> textReward;
    std::string keyRewardText = "reward_bonus_world";
    engine::Handle<ProgressBar> progressBar;
    engine::Handle<engine::Text> textProgress;
    engine::Handle<engine::Image> imageButtonGet;
    engine::Handle<LocalizedText> textGetButton;
    std::string keyGetText = "get", keyRecdText = "received";
    engine::AssetRef<engine::Sprite> selectedListButtonSprite;
    engine::Handle<QuestSorter> questSorter;

    /// Shows the stage of `button` in the detail pane and marks the button selected.
    void ShowData(ButtonQuestList& button);
    /// The collect button: pays the stage shown when it is reached and not collected, then greys
    /// the button and re-sorts the list; anything else only plays the button sound.
    void OnButtonGet();
    /// Writes the shown stage's description, the threshold in place of each "*".
    void PrintDesc();

    ButtonQuestList* Selected() const;
    /// The stage shown in the detail pane (null before one is chosen).
    const Achievement* CurrentAchievment() const;
    int CurrentAchievmentLevel() const { return currentLevel_; }
    int CurrentAchievmentType() const { return currentType_; }

    /// The statistic a stage is measured against (the main list: 1 when the stage's world is done).
    static int StageProgress(const PlayerData& profile, const Configuration& config, int type, int stage);
    /// "value/max" with the value clamped into 0..max; play time in hours and minutes.
    static std::string ProgressText(int type, int value, int max);
    /// The description with every "*" replaced by the threshold, thousands grouped by ",".
    static std::string FillDescription(const std::string& text, int threshold);

    /// Every opening sorts the list and shows the stage now at its top.
    void OnOpen() override;
    void Start() override;
    void OnDestroy() override;

private:
    AchievmentState* CurrentState() const;
    engine::Handle<ButtonQuestList> selected_;
    int currentType_ = -1, currentLevel_ = -1;
    int languageToken_ = -1;
};

} // namespace game
