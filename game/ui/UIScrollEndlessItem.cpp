#include "game/ui/UIScrollEndlessItem.hpp"

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Utils.hpp"

namespace game {

SB_COMPONENT(UIScrollEndlessItem) {
    t.Field("imageCup", &UIScrollEndlessItem::imageCup);
    t.Field("textRank", &UIScrollEndlessItem::textRank);
    t.Field("textNickName", &UIScrollEndlessItem::textNickName);
    t.Field("textTotalScore", &UIScrollEndlessItem::textTotalScore);
}

void UIScrollEndlessItem::PrintData(int index, engine::Color color, const SocialMotor::ScoreData* data) {
    logicIndex = index;
    const bool best = index < 3;
    if (auto* cup = imageCup.Get()) cup->object().SetActive(best);
    if (auto* rank = textRank.Get()) {
        rank->SetText(std::to_string(index + 1));
        rank->color = color;
        rank->outlineWidth = best ? 2.f : 0.f;
    }
    if (!data) return;
    if (auto* name = textNickName.Get()) name->SetText(data->nickname.empty() ? "-" : data->nickname);
    if (auto* score = textTotalScore.Get()) score->SetText(Utils::FormatNumber(data->score, " "));
}

engine::RectTransform* UIScrollEndlessItem::Rect() {
    return object().GetComponent<engine::RectTransform>();
}

} // namespace game
