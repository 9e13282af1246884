/*
 * Loads a leaderboard each time the window opens and shows it once it has arrived. OnOpen puts up
 * placeholders and the loading circle, hides the list's parent and starts the download; OnLoaded
 * swaps circle and list and fills in the rank. opened_ ties the two together, so a board that
 * arrives after closing is ignored.
 */
#include "game/ui/UIWindowLeaders.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/ui/UIScrollEndlessList.hpp"

namespace game {

SB_COMPONENT(UIWindowLeaders) {
    t.Base<UIWindow>();
    t.Field("textHeroRank", &UIWindowLeaders::textHeroRank);
    t.Field("textHeroTotalScore", &UIWindowLeaders::textHeroTotalScore);
    t.Field("scrollList", &UIWindowLeaders::scrollList);
    t.Field("loadingCircle", &UIWindowLeaders::loadingCircle);
    t.Field("leaderboardID", &UIWindowLeaders::leaderboardID);
}

namespace {
engine::Object* Holder(UIScrollEndlessList* list) {
    return list ? list->object().Parent() : nullptr;
}
} // namespace

void UIWindowLeaders::OnOpen() {
    opened_ = true;
    if (auto* t = textHeroRank.Get()) t->SetText("-");
    const PlayerData* profile = DataManager::PlayerData();
    if (auto* t = textHeroTotalScore.Get())
        t->SetText(Utils::FormatNumber(profile ? profile->totalScore() : 0, " "));
    if (auto* o = loadingCircle.Get()) o->SetActive(true);
    UIScrollEndlessList* list = scrollList.Get();
    if (engine::Object* holder = Holder(list)) holder->SetActive(false);
    // Set before the request below, so that the list knows which board to load.
    if (list) list->leaderboardID = leaderboardID;
    // The window may be destroyed before the answer comes. The callback holds a bare this, so the
    // life token is tested before anything is touched.
    if (list)
        list->LoadDataFromServer([this, life = LifeToken()] {
            if (!life.expired()) OnLoaded();
        });
}

void UIWindowLeaders::OnLoaded() {
    if (!opened_) return;
    if (auto* o = loadingCircle.Get()) o->SetActive(false);
    UIScrollEndlessList* list = scrollList.Get();
    if (engine::Object* holder = Holder(list)) holder->SetActive(true);
    if (!list) return;
    list->DisplayItemsData();
    list->ToBegin();
    if (auto* t = textHeroRank.Get()) t->SetText(list->GetHeroRank());
}

void UIWindowLeaders::OnClose() {
    if (auto* list = scrollList.Get()) list->AbortOnlive();
    opened_ = false;
}

// Covers a window that is deactivated without Close, where OnClose does not run.
void UIWindowLeaders::OnDisable() {
    UIWindow::OnDisable();
    opened_ = false;
}

} // namespace game
