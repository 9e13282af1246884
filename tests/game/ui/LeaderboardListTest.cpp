// The recycling leaderboard list on its real template: a handful of rows show 100 ranks as the
// content scrolls, both ways with their names and scores; each list keeps its own download state, and
// only its latest request is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Utils.hpp"
#include "game/services/Highscores.hpp"
#include "game/services/SocialMotor.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIScrollEndlessList.hpp"
#include "game/ui/UIWindowLeaders.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/ui/SignedInFixture.hpp"

namespace game {
namespace {

class LeaderboardList : public testing::SignedInFixture {
protected:
    void SetUp() override {
        SignedInFixture::SetUp();
        canvas = world->Instantiate(engine::TemplateRef{"templates/ui/canvas.json"});
        list = Board();
        Frames(2);
    }
    UIScrollEndlessList* Board() {
        engine::Object* board =
            world->Instantiate(engine::TemplateRef{"templates/ui/leaderboard_board.json"}, canvas);
        return board->Find("List/Content")->GetComponent<UIScrollEndlessList>();
    }
    /// 100 players "p1".."p100" with scores 1000, 990, ... on the board of 1-1.
    void FillBoard() {
        const Leaderboard& b = *config->GetLeaderboard("1-1");
        for (int i = 1; i <= 100; ++i)
            Highscores::SubmitScore(b, "p" + std::to_string(i), 1010 - 10 * i, {});
        Frames(1);
    }
    struct Row {
        int rank;
        std::string rankText, name, score;
        bool cup;
    };
    /// The rows top to bottom, as shown.
    std::vector<Row> Rows(UIScrollEndlessList* l) {
        std::vector<std::pair<float, Row>> rows;
        for (auto& h : l->items) {
            UIScrollEndlessItem* item = h.Get();
            rows.push_back({-item->Rect()->anchoredPosition.y,
                            {item->logicIndex + 1, item->textRank->text, item->textNickName->text,
                             item->textTotalScore->text, item->imageCup->object().activeSelf()}});
        }
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<Row> out;
        for (auto& r : rows)
            out.push_back(r.second);
        return out;
    }
    /// Moves the content towards `y` by `step` a frame, as a drag would, until the list holds it
    /// (it clamps at its ends); bounded.
    void ScrollTo(UIScrollEndlessList* l, float y, float step) {
        auto* content = l->object().GetComponent<engine::RectTransform>();
        for (int i = 0; i < 2000; ++i) {
            const float at = content->anchoredPosition.y;
            const float next = y > at ? std::min(y, at + step) : std::max(y, at - step);
            content->anchoredPosition.y = next;
            Frames(1);
            if (content->anchoredPosition.y != next || next == y) break; // held at an end, or there
        }
        Frames(1);
    }
    engine::Object* canvas = nullptr;
    UIScrollEndlessList* list = nullptr;
};

TEST_F(LeaderboardList, AHandfulOfRowsShowAHundredRanksBothWaysWithTheirNamesAndScores) {
    FillBoard();
    bool loaded = false;
    list->leaderboardID = "1-1";
    list->LoadDataFromServer([&] { loaded = true; });
    Frames(1);
    ASSERT_TRUE(loaded);
    list->DisplayItemsData();
    auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rows[i].rankText, std::to_string(i + 1));
        EXPECT_EQ(rows[i].cup, i < 3) << "cups for the first three";
        EXPECT_EQ(rows[i].name, "-") << "names the cloud layer does not know";
    }
    EXPECT_EQ(rows[0].score, "1 000");
    EXPECT_EQ(list->items[0]->textRank->color, list->colorBest);
    EXPECT_EQ(list->items[3]->textRank->color, list->colorRest);

    // Down to the end: it stops with rank 100 in the last row, its score there.
    ScrollTo(list, 1e6f, 37);
    rows = Rows(list);
    EXPECT_EQ(rows.back().rankText, "100");
    EXPECT_EQ(rows.back().score, "10");
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].rank, rows[i - 1].rank + 1);

    // And back up: every row that comes back on top shows its own score again.
    ScrollTo(list, 0, 29);
    rows = Rows(list);
    EXPECT_EQ(rows.front().rankText, "1");
    EXPECT_TRUE(rows.front().cup);
    for (const Row& r : rows)
        EXPECT_EQ(r.score, Utils::FormatNumber(1010 - 10 * r.rank, " ")) << "rank " << r.rank;
}

// A long display name and an eight-digit score keep to their columns, on one line, in the narrowest
// board the windows use (the map's level window: 440 wide).
TEST_F(LeaderboardList, LongNamesAndScoresKeepToTheirColumns) {
    list->object().Parent()->Parent()->GetComponent<engine::RectTransform>()->sizeDelta = {440, 336};
    auto scores = std::make_shared<SocialMotor::ScoreList>();
    scores->push_back({"u1", "Александра Константинопольская", 12345678, 1});
    scores->push_back({"u2", "Bartholomew-Maximilian Worthington", 9876543, 2});
    scores->resize(100, {"", "-", 0, 0});
    list->SetScores(scores);
    list->DisplayItemsData();
    Frames(1);
    for (auto& h : list->items) {
        UIScrollEndlessItem* row = h.Get();
        if (row->logicIndex > 1) continue;
        for (engine::Text* t : {row->textNickName.Get(), row->textTotalScore.Get()}) {
            const engine::Vec2 box = t->object().GetComponent<engine::RectTransform>()->Size();
            EXPECT_LE(t->PreferredWidth(), box.x + 0.5f) << t->text;
            EXPECT_LE(t->PreferredHeight(), box.y + 0.5f) << t->text;
            EXPECT_GE(t->ShownSize(), 14) << t->text << ": still readable";
        }
        const std::string name = row->textNickName->text, start = row->logicIndex == 0 ? "Алекс" : "Barth";
        EXPECT_EQ(name.rfind(start, 0), 0u) << name << ": cut at its end";
        EXPECT_TRUE(name.size() > 3 && name.ends_with("...")) << name;
    }
}

TEST_F(LeaderboardList, EachListKeepsItsOwnStateAndShowsOnlyItsLatestRequest) {
    FillBoard();
    Highscores::SubmitScore(*config->GetLeaderboard("1-2"), SocialMotor::userId(), 5, {});
    Frames(1);
    UIScrollEndlessList* other = Board();
    Frames(2);
    int firstDone = 0, otherDone = 0;
    list->leaderboardID = "1-1";
    other->leaderboardID = "1-1";
    list->LoadDataFromServer([&] { ++firstDone; });
    other->LoadDataFromServer([&] { ++otherDone; });
    other->AbortOnlive(); // that window closed: only its own download is dropped
    Frames(1);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(otherDone, 0);
    EXPECT_TRUE(list->HasScores());
    EXPECT_FALSE(other->HasScores());

    // Two requests in a row: only the later one's result is taken.
    int early = 0, late = 0;
    list->LoadDataFromServer([&] { ++early; });
    list->leaderboardID = "1-2";
    list->LoadDataFromServer([&] { ++late; });
    Frames(2);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(list->Requests(), 3u);
    EXPECT_EQ(list->GetHeroRank(), "1") << "the player's entry on 1-2";
    EXPECT_EQ(list->GetHeroScore(), 5);
    EXPECT_EQ(other->GetHeroRank(), "-");
}

// The map's leaders window: loading circle until the total-score board is in, then the list with the
// player's place; a board that arrives after the window closed is dropped.
TEST_F(LeaderboardList, TheLeadersWindowShowsTheTotalScoreBoardAndThePlayersPlace) {
    Highscores::SubmitScore(*config->GetLeaderboard("TopPlayers"), "someone", 900, {});
    Highscores::SubmitScore(*config->GetLeaderboard("TopPlayers"), SocialMotor::userId(), 40, {});
    Frames(1);
    world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"});
    Frames(1);
    ASSERT_NE(UIManager::Instance, nullptr);
    UIManager::Instance->object().Find("ButtonLeaders")->GetComponent<engine::Button>()->Click();
    auto* window = dynamic_cast<UIWindowLeaders*>(UIManager::Instance->FindWindow("leaders"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Opened());
    EXPECT_TRUE(window->loadingCircle->activeSelf());
    EXPECT_FALSE(window->scrollList->object().activeInHierarchy()) << "hidden while loading";
    EXPECT_EQ(window->textHeroRank->text, "-");
    Frames(2);
    EXPECT_FALSE(window->loadingCircle->activeSelf());
    EXPECT_TRUE(window->scrollList->object().activeInHierarchy());
    EXPECT_EQ(window->textHeroRank->text, "2");
    auto rows = Rows(window->scrollList.Get());
    EXPECT_EQ(rows[0].score, "900");
    EXPECT_EQ(rows[1].name, "Ann");
    EXPECT_EQ(rows[2].name, "-") << "a placeholder";

    // Closed before the board arrives: nothing is shown when it does.
    Seconds(1);
    UIManager::Instance->CloseWindow("leaders");
    Seconds(1);
    UIManager::Instance->OpenWindow("leaders");
    UIManager::Instance->CloseWindow("leaders");
    Frames(3);
    EXPECT_EQ(window->textHeroRank->text, "-");
    EXPECT_FALSE(window->Opened());
}

} // namespace
} // namespace game
