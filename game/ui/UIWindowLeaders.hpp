#pragma once
// The world map's leaders window: the "TopPlayers" board in a recycling list, the player's place on
// it and their total score. The board downloads as the window opens (a loading circle meanwhile) and
// is shown only while the window is still open.
#include <string>

#include "engine/core/Handle.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class UIScrollEndlessList;

class UIWindowLeaders : public UIWindow {
public:
    engine::Handle<engine::Text> textHeroRank, textHeroTotalScore;
    engine::Handle<UIScrollEndlessList> scrollList;
    engine::Handle<engine::Object> loadingCircle;
    /// The board the list shows.
    std::string leaderboardID = "TopPlayers";

    bool Opened() const { return opened_; }

    void OnOpen() override;
    void OnClose() override;
    void OnDisable() override;

private:
    void OnLoaded();
    bool opened_ = false;
};

} // namespace game
