/*
 * Shows a long ranking with a few rows by moving those that leave one edge to the other. SetUp
 * places the rows and links them into a chain from `topItem_` to `bottomItem_`; LateUpdate
 * compares the content's position with `prevY_` and relinks the ends. Show fills a row from
 * `scores_`, which can arrive before or after the rows are set up. A download only stores its
 * entries and calls back; DisplayItemsData then writes them into the rows.
 */
#include "game/ui/UIScrollEndlessList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace game {

SB_COMPONENT(UIScrollEndlessList) {
    t.Field("itemHeight", &UIScrollEndlessList::itemHeight);
    t.Field("minY", &UIScrollEndlessList::minY);
    t.Field("maxLogicIndex", &UIScrollEndlessList::maxLogicIndex);
    t.Field("leaderboardID", &UIScrollEndlessList::leaderboardID);
    t.Field("scrollRect", &UIScrollEndlessList::scrollRect);
    t.Field("colorBest", &UIScrollEndlessList::colorBest);
    t.Field("colorRest", &UIScrollEndlessList::colorRest);
    t.Field("items", &UIScrollEndlessList::items);
}

engine::RectTransform* UIScrollEndlessList::Content() {
    return object().GetComponent<engine::RectTransform>();
}

float UIScrollEndlessList::ContentY() {
    engine::RectTransform* c = Content();
    return c ? c->anchoredPosition.y : 0.f;
}

void UIScrollEndlessList::Start() {
    SetUp();
}

void UIScrollEndlessList::SetUp() {
    // Both Start and DisplayItemsData call this, and the first successful call does the work. With
    // no content or no rows `ready_` stays false and a later call tries again.
    if (ready_) return;
    engine::RectTransform* content = Content();
    if (!content) return;
    int visible = 0;
    if (auto* view = scrollRect.Get())
        if (engine::RectTransform* port = view->Viewport())
            visible = static_cast<int>(std::lround(port->Size().y / std::max(1.f, itemHeight)));
    // With 100 ranks of height 60, a 600-unit viewport and minY 0, ten rows fit and the limit is
    // 60 * 90 = 5400. When all the ranks fit, the limit equals minY.
    maxY_ = minY + itemHeight * static_cast<float>(std::max(0, maxLogicIndex - visible));
    // The scroll view moves the content between its ends; the rows stay a handful.
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                       itemHeight * static_cast<float>(maxLogicIndex));
    // The starting point for telling the scroll direction, so the first LateUpdate does not take
    // the initial offset for a scroll.
    prevY_ = ContentY();
    UIScrollEndlessItem* previous = nullptr;
    int i = 0;
    for (auto& handle : items) {
        UIScrollEndlessItem* row = handle.Get();
        // Empty handles are skipped without using up an index, so ranks and positions stay
        // contiguous.
        if (!row) continue;
        if (engine::RectTransform* r = row->Rect())
            r->anchoredPosition.y = -itemHeight * static_cast<float>(i);
        Show(*row, i);
        row->top = previous;
        row->bottom = nullptr;
        if (previous) previous->bottom = row;
        if (!topItem_) topItem_ = row;
        bottomItem_ = row;
        previous = row;
        ++i;
    }
    ready_ = topItem_ != nullptr;
}

void UIScrollEndlessList::Show(UIScrollEndlessItem& row, int index) {
    // A rank beyond the downloaded entries gets null, and PrintData then leaves the name and score
    // alone.
    const bool loaded = scores_ && index >= 0 && index < static_cast<int>(scores_->size());
    row.PrintData(index, index < 3 ? colorBest : colorRest,
                  loaded ? &(*scores_)[static_cast<size_t>(index)] : nullptr);
}

void UIScrollEndlessList::LateUpdate() {
    if (!ready_) return;
    engine::RectTransform* content = Content();
    float y = content->anchoredPosition.y;
    if (y < minY || y > maxY_) {
        // Stopped as well as clamped, or the remaining speed would push the content past its end
        // again.
        if (auto* view = scrollRect.Get()) view->StopMovement();
        y = std::clamp(y, minY, maxY_);
        content->anchoredPosition.y = y;
    }
    auto rowY = [](UIScrollEndlessItem* row) { return row->Rect()->anchoredPosition.y; };
    // With twelve rows of height 60, y = 61 puts the top row (at 0) past the edge; it moves from 0
    // to -720 and shows index 12. The loop repeats because a fast scroll can pass several rows in
    // one frame. It needs two or more rows: relinking a lone row would leave `topItem_` null.
    if (y > prevY_) {
        // Scrolled down: rows that left the top come back at the bottom with the next ranks.
        while (topItem_ != bottomItem_ && y + rowY(topItem_) > itemHeight &&
               bottomItem_->logicIndex < maxLogicIndex - 1) {
            UIScrollEndlessItem* row = topItem_;
            row->Rect()->anchoredPosition.y = rowY(bottomItem_) - itemHeight;
            // The new index and position come from the old bottom row, so both are set before
            // `bottomItem_` moves on.
            Show(*row, bottomItem_->logicIndex + 1);
            // Read before the row's own `bottom` link is cleared below.
            topItem_ = row->bottom;
            topItem_->top = nullptr;
            row->top = bottomItem_;
            row->bottom = nullptr;
            bottomItem_->bottom = row;
            bottomItem_ = row;
        }
    } else if (y < prevY_) {
        // Scrolled up: rows from the bottom go back on top with the earlier ranks, names and scores.
        while (topItem_ != bottomItem_ && y + rowY(topItem_) < minY && topItem_->logicIndex > 0) {
            // The mirror case: with the top row at -720 and index 12, y = 719 brings the bottom
            // row to -660 with index 11.
            UIScrollEndlessItem* row = bottomItem_;
            row->Rect()->anchoredPosition.y = rowY(topItem_) + itemHeight;
            Show(*row, topItem_->logicIndex - 1);
            bottomItem_ = row->top;
            bottomItem_->bottom = nullptr;
            row->bottom = topItem_;
            row->top = nullptr;
            topItem_->top = row;
            topItem_ = row;
        }
    }
    prevY_ = y;
}

void UIScrollEndlessList::LoadDataFromServer(std::function<void()> onComplete) {
    // The old entries go at once, so HasScores is false and the player's rank is "-" until the
    // answer arrives.
    scores_.reset();
    heroScoreDataIdx_ = -1;
    onlive_ = true;
    // If requests 1 and 2 are both under way, the answer to 1 finds `requestTag_` at 2 and is
    // dropped, whichever arrives first.
    const std::uint64_t tag = ++requestTag_;
    auto list = std::make_shared<SocialMotor::ScoreList>();
    SocialMotor::LoadScores(leaderboardID, list, maxLogicIndex,
                            [this, life = LifeToken(), tag, list, onComplete = std::move(onComplete)] {
                                // Only this list's latest request, and only while it still waits.
                                if (life.expired() || tag != requestTag_ || !onlive_) return;
                                // Stored before the callback runs, so it can already read the
                                // player's rank or call DisplayItemsData.
                                SetScores(list);
                                if (onComplete) onComplete();
                            });
}

void UIScrollEndlessList::SetScores(std::shared_ptr<const SocialMotor::ScoreList> scores) {
    scores_ = std::move(scores);
    heroScoreDataIdx_ = -1;
    // When signed out the entries are kept but none is taken as the player's.
    if (!scores_ || !SocialMotor::IsSignedIn()) return;
    const std::string me = SocialMotor::userId();
    for (size_t i = 0; i < scores_->size(); ++i)
        if (!me.empty() && (*scores_)[i].userId == me) {
            // The first matching entry counts, and its place in the list gives the rank.
            heroScoreDataIdx_ = static_cast<int>(i);
            break;
        }
}

void UIScrollEndlessList::DisplayItemsData() {
    if (!scores_) return;
    SetUp();
    // Each row keeps its current index, so data arriving in mid-scroll fills the ranks on screen.
    for (auto& handle : items)
        if (UIScrollEndlessItem* row = handle.Get()) Show(*row, row->logicIndex);
}

void UIScrollEndlessList::ToBegin() {
    if (!ready_) return;
    engine::RectTransform* content = Content();
    content->anchoredPosition.y = minY;
    if (auto* view = scrollRect.Get()) view->StopMovement();
    // The rows go back to ranks 1, 2... from the top.
    int i = 0;
    // Follows the chain rather than `items`, because recycling changes which row is on top.
    for (UIScrollEndlessItem* row = topItem_; row; row = row->bottom, ++i) {
        row->Rect()->anchoredPosition.y = -itemHeight * static_cast<float>(i);
        Show(*row, i);
    }
    // Keeps the next LateUpdate from taking the jump for an upward scroll and moving rows again.
    prevY_ = minY;
}

std::string UIScrollEndlessList::GetHeroRank() const {
    return heroScoreDataIdx_ < 0 ? std::string("-") : std::to_string(heroScoreDataIdx_ + 1);
}

std::int64_t UIScrollEndlessList::GetHeroScore() const {
    // The index is reset whenever `scores_` is replaced, so a value of 0 or more refers to the
    // list held now.
    return heroScoreDataIdx_ < 0 ? -1 : (*scores_)[static_cast<size_t>(heroScoreDataIdx_)].score;
}

void UIScrollEndlessList::OnDisable() {
    // An answer still under way is ignored from here on; entries already held stay.
    onlive_ = false;
}

} // namespace game
