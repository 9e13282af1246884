#pragma once
// A leaderboard list of up to maxLogicIndex ranks in a scroll view that holds only a few row
// objects: the row that leaves one edge moves to the other and shows its new rank, name and score.
// Each list keeps its own download state; only the result of its latest request is shown, and none
// after the list was told to stop waiting (AbortOnlive) or went inactive.
//
// On the scroll view's content. Rows hang from the content's top edge, one itemHeight apart.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Maths.hpp"
#include "game/services/SocialMotor.hpp"
#include "game/ui/UIScrollEndlessItem.hpp"

namespace engine {
class ScrollRect;
class RectTransform;
} // namespace engine

namespace game {

class UIScrollEndlessList : public engine::Component {
public:
    float itemHeight = 60;
    float minY = 0;
    int maxLogicIndex = 100;
    std::string leaderboardID;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Color colorBest = engine::Color::White(), colorRest = engine::Color::White();
    std::vector<engine::Handle<UIScrollEndlessItem>> items;

    /// Downloads maxLogicIndex entries of leaderboardID; `onComplete` runs once they are in, unless a
    /// newer request was made or the list stopped waiting meanwhile.
    void LoadDataFromServer(std::function<void()> onComplete);
    /// Takes entries downloaded by someone else (the level window) as this list's data.
    void SetScores(std::shared_ptr<const SocialMotor::ScoreList> scores);
    /// Writes the data into the rows.
    void DisplayItemsData();
    /// Back to rank 1 at the top.
    void ToBegin();
    /// The player's rank in decimal, or "-"; their score, or -1.
    std::string GetHeroRank() const;
    std::int64_t GetHeroScore() const;
    /// A download in progress is ignored when it arrives.
    void AbortOnlive() { onlive_ = false; }
    bool Onlive() const { return onlive_; }
    bool HasScores() const { return scores_ != nullptr; }
    /// Requests made by this list so far (each is tagged with its number).
    std::uint64_t Requests() const { return requestTag_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetUp();
    void Show(UIScrollEndlessItem& row, int index);
    engine::RectTransform* Content();
    float ContentY();

    bool ready_ = false;
    float maxY_ = 0, prevY_ = 0;
    UIScrollEndlessItem *topItem_ = nullptr, *bottomItem_ = nullptr;
    std::shared_ptr<const SocialMotor::ScoreList> scores_;
    int heroScoreDataIdx_ = -1;
    bool onlive_ = false;
    std::uint64_t requestTag_ = 0;
};

} // namespace game
