/*
 * Shows a level's results beside its leaderboard. SetData fills in the texts and the progress bar
 * and stores the level; the board is then requested through ActuallyOnOpen, at once if the window
 * is active, otherwise from OnEnable. opened_ and waitingFor_ decide whether an answer still
 * counts: closing or disabling the window clears both, and a newer request replaces waitingFor_.
 */
#include "game/ui/UIWindowLevelPlay.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/ui/ProgressBar.hpp"
#include "game/ui/UIScrollEndlessList.hpp"

namespace game {

// opened_ goes false as soon as closing begins, so a window still playing its closing animation
// does not count.
bool UIWindowLevelPlay::Opened(engine::World& world) {
    for (const UIWindowLevelPlay* w : world.FindObjectsOfType<UIWindowLevelPlay>(true))
        if (w->opened_) return true;
    return false;
}

SB_COMPONENT(UIWindowLevelPlay) {
    t.Base<UIWindow>();
    t.Field("levelName", &UIWindowLevelPlay::levelName);
    t.Field("yourRank", &UIWindowLevelPlay::yourRank);
    t.Field("yourScore", &UIWindowLevelPlay::yourScore);
    t.Field("chestRange", &UIWindowLevelPlay::chestRange);
    t.Field("mobsRange", &UIWindowLevelPlay::mobsRange);
    t.Field("coinsRange", &UIWindowLevelPlay::coinsRange);
    t.Field("progressBar", &UIWindowLevelPlay::progressBar);
    t.Field("leadersScrollView", &UIWindowLevelPlay::leadersScrollView);
    t.Field("loadingCircle", &UIWindowLevelPlay::loadingCircle);
    t.Field("scrollList", &UIWindowLevelPlay::scrollList);
    t.Field("boardSize", &UIWindowLevelPlay::boardSize);
}

namespace {
void Put(engine::Handle<engine::Text>& h, std::string s) {
    if (auto* text = h.Get()) text->SetText(std::move(s));
}
} // namespace

// Chests weigh 10, enemies 60 and coins 30, each capped at its weight. With 5 of 5 chests, 10 of
// 20 enemies and a level without coins, current is 10 + 30 = 40 and maximum 70.
void UIWindowLevelPlay::Completion(const Level& p, const Level& q, float& current, float& maximum) {
    auto share = [](float got, float total, float weight) {
        return total <= 0 ? 0.f : std::clamp(got / total * weight, 0.f, weight);
    };
    const float sum =
        share(p.chests, q.chests, 10) + share(p.enemies, q.enemies, 60) + share(p.coins, q.coins, 30);
    // Only what the level has counts towards its whole: a level without chests is complete with all
    // its enemies and coins, one without coins with all its enemies and chests.
    maximum = (q.chests > 0 ? 10.f : 0.f) + (q.enemies > 0 ? 60.f : 0.f) + (q.coins > 0 ? 30.f : 0.f);
    current = std::clamp(sum, 0.f, maximum);
}

void UIWindowLevelPlay::SetData(int world, int level, const Configuration& configuration, bool setLevelName) {
    if (setLevelName) Put(levelName, std::to_string(world) + "-" + std::to_string(level));
    // Stands in when there is no profile: a level with just its numbers set here.
    Level p(static_cast<std::uint8_t>(world), static_cast<std::uint8_t>(level));
    if (PlayerData* profile = DataManager::PlayerData()) p = profile->GetLevelByID(world, level);
    const Level& q = configuration.GetLevelByID(world, level);
    Put(yourScore, Utils::FormatNumber(p.score(), ","));
    auto range = [](int a, int b) { return std::to_string(a) + "/" + std::to_string(b); };
    Put(chestRange, range(p.chests, q.chests));
    Put(mobsRange, range(p.enemies, q.enemies));
    Put(coinsRange, range(p.coins, q.coins));
    float current = 0, maximum = 100;
    Completion(p, q, current, maximum);
    if (auto* bar = progressBar.Get()) bar->Set(current, maximum);
    // Stored before ActuallyOnOpen, because LoadScores asks for the board of currentPlayerLevel.
    currentPlayerLevel = p;
    hasLevel = true;
    // An inactive window is left to OnEnable, which needs hasLevel. Calling SetData on an active
    // window starts the loading again for the new level.
    if (object().activeInHierarchy()) ActuallyOnOpen();
}

void UIWindowLevelPlay::ActuallyOnOpen() {
    opened_ = true;
    Put(yourRank, "-");
    if (auto* o = loadingCircle.Get()) o->SetActive(true);
    if (auto* o = leadersScrollView.Get()) o->SetActive(false);
    if (allowLoadScores) LoadScores();
}

void UIWindowLevelPlay::LoadScores() {
    if (!opened_) return;
    // A loadBoard function, if set, replaces the request below and is given the level.
    if (loadBoard) {
        loadBoard(currentPlayerLevel);
        return;
    }
    auto list = std::make_shared<SocialMotor::ScoreList>();
    // The list's address identifies the request. If SetData moves from level 1-1 to 1-2 before the
    // first answer, waitingFor_ points to the second list and the first answer is dropped.
    waitingFor_ = list;
    SocialMotor::LoadScores(SocialMotor::GetLBLevelId(currentPlayerLevel), list, boardSize,
                            [this, life = LifeToken(), list] {
                                if (!life.expired() && waitingFor_ == list) OnLeaderboardLoaded(*list);
                            });
}

void UIWindowLevelPlay::OnLeaderboardLoaded(const SocialMotor::ScoreList& scores) {
    // In the LoadScores path the callback still holds the list, so scores stays valid after this
    // reset.
    waitingFor_.reset();
    if (!opened_) return;
    if (auto* o = loadingCircle.Get()) o->SetActive(false);
    if (auto* o = leadersScrollView.Get()) o->SetActive(true);
    const std::string me = SocialMotor::IsSignedIn() ? SocialMotor::userId() : std::string();
    std::string rank = "-";
    // The rank is the position in the loaded list plus one: a match at index 4 gives "5". A player
    // who is signed out or not in the list keeps "-".
    for (size_t i = 0; i < scores.size() && !me.empty(); ++i)
        if (scores[i].userId == me) {
            rank = std::to_string(i + 1);
            break;
        }
    Put(yourRank, rank);
    if (auto* list = scrollList.Get()) {
        list->SetScores(std::make_shared<const SocialMotor::ScoreList>(scores));
        list->DisplayItemsData();
        list->ToBegin();
    }
}

void UIWindowLevelPlay::OnClose() {
    opened_ = false;
    waitingFor_.reset();
}

// Activating the window again after a close loads the board anew for the level last set. Before
// the first SetData there is no level, so nothing is requested.
void UIWindowLevelPlay::OnEnable() {
    if (!opened_ && hasLevel) ActuallyOnOpen();
}

void UIWindowLevelPlay::OnDisable() {
    opened_ = false;
    waitingFor_.reset();
}

} // namespace game
