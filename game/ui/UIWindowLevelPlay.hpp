#pragma once
// The level window: best results of a level against its totals, a completion percentage and the
// player's score. On the map it opens from a level sign; in a level it is the completed window.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/core/Configuration.hpp"
#include "game/services/SocialMotor.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Object;
class Text;
} // namespace engine

namespace game {

class ProgressBar;
class UIScrollEndlessList;

class UIWindowLevelPlay : public UIWindow {
public:
    engine::Handle<engine::Text> levelName, yourRank, yourScore, chestRange, mobsRange, coinsRange;
    engine::Handle<ProgressBar> progressBar;
    engine::Handle<engine::Object> leadersScrollView, loadingCircle;
    /// Opening starts the leaderboard download at once (the level turns it off until its score is sent).
    bool allowLoadScores = true;
    /// This window is open (its board is wanted); each level window keeps its own.
    bool IsOpen() const { return opened_; }
    /// Some level window of the world is open.
    static bool Opened(engine::World& world);
    /// The recycling list that shows the level's board once it has loaded (under leadersScrollView).
    engine::Handle<UIScrollEndlessList> scrollList;
    /// Entries downloaded of the level's board.
    int boardSize = 100;
    /// Replaces the download of the level's board (tests); none: SocialMotor::LoadScores.
    std::function<void(const Level& level)> loadBoard;

    /// Fills the window for level `world`-`level`; `setLevelName` writes the "W-L" label.
    void SetData(int world, int level, const Configuration& configuration, bool setLevelName);
    /// The completion of `played` against `total` (chests weigh 10, enemies 60, coins 30) and its
    /// maximum: the weights of the categories the level has (0 for a level with none of them).
    static void Completion(const Level& played, const Level& total, float& current, float& maximum);
    /// Downloads the level's board while a level window is open.
    void LoadScores();
    /// The board has arrived: shown, with the player's place as the rank, only while still open.
    void OnLeaderboardLoaded(const SocialMotor::ScoreList& scores);
    const Level& CurrentPlayerLevel() const { return currentPlayerLevel; }

    void OnClose() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActuallyOnOpen();
    Level currentPlayerLevel;
    bool hasLevel = false;
    bool opened_ = false;
    // The download being waited for; a reply for any other (or after a close) is dropped.
    std::shared_ptr<SocialMotor::ScoreList> waitingFor_;
};

} // namespace game
