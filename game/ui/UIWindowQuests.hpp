#pragma once
// The world map's quests window: one row per quest list with the stage in play (the first whose
// reward is not collected yet, else the last), its title and progress, and a collect button that
// takes taps only while the stage is reached and its reward waits. Collecting pays through the map
// and rewrites the rows.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/core/Configuration.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class LocalizedText;
struct AchievmentState;

class UIWindowQuests : public UIWindow {
public:
    // --- authored, one entry per quest list in the configuration's order (main ... levels)
    std::vector<engine::Handle<engine::Text>> titles, progress;
    std::vector<engine::Handle<engine::Button>> getButtons;
    std::vector<engine::Handle<LocalizedText>> getCaptions;
    std::string keyGetText = "get", keyRecdText = "received";

    /// The stage a list shows: the first not collected, else the last (0 for an empty list).
    static int StageShown(const AchievmentState& state);

    /// The stage row `type` shows (chosen as the window opens, kept while it is open so a reward just
    /// collected stays in view as collected).
    int Shown(int type) const;
    /// Rewrites every row from the profile and the configuration.
    void Refresh();
    /// The collect button of list `type`: pays the shown stage once, then rewrites the rows.
    void OnButtonGet(int type);

    void OnOpen() override;

private:
    std::array<int, Configuration::kQuestLists> shown_{};
};

} // namespace game
