#pragma once
// One row of a recycling leaderboard list: rank, name and score, and a cup for the first three.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Maths.hpp"
#include "game/services/SocialMotor.hpp"

namespace engine {
class Image;
class Text;
class RectTransform;
} // namespace engine

namespace game {

class UIScrollEndlessItem : public engine::Component {
public:
    engine::Handle<engine::Image> imageCup;
    engine::Handle<engine::Text> textRank, textNickName, textTotalScore;

    /// The rank index shown (from 0).
    int logicIndex = 0;
    /// The neighbouring rows in the list's chain.
    UIScrollEndlessItem *top = nullptr, *bottom = nullptr;

    /// Shows rank index + 1 in `color` (the cup and the rank's outline only for the first three), and
    /// the entry's name and score when one is given.
    void PrintData(int index, engine::Color color, const SocialMotor::ScoreData* scoreData);
    engine::RectTransform* Rect();

    /// A name wider than its column, once the row is laid out, is cut to whole characters ending in
    /// "...".
    void LateUpdate() override;

private:
    bool fitName_ = false;
};

} // namespace game
