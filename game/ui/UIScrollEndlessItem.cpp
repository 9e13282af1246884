/*
 * Fills one leaderboard row and shortens a name that does not fit. PrintData writes the texts at
 * once but only flags the name for fitting, since its column may have no width yet. LateUpdate
 * waits for a width, then measures and cuts once per flag.
 */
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
    // Indexes count from 0, so 0 to 2 are ranks 1 to 3.
    const bool best = index < 3;
    if (auto* cup = imageCup.Get()) cup->object().SetActive(best);
    if (auto* rank = textRank.Get()) {
        rank->SetText(std::to_string(index + 1));
        rank->color = color;
        rank->outlineWidth = best ? 2.f : 0.f;
    }
    if (!data) return;
    if (auto* name = textNickName.Get()) {
        name->SetText(data->nickname.empty() ? "-" : data->nickname);
        fitName_ = true;
    }
    if (auto* score = textTotalScore.Get()) score->SetText(Utils::FormatNumber(data->score, " "));
}

void UIScrollEndlessItem::LateUpdate() {
    if (!fitName_) return;
    engine::Text* name = textNickName.Get();
    auto* rect = name ? name->object().GetComponent<engine::RectTransform>() : nullptr;
    const float width = rect ? rect->Size().x : 0;
    if (width <= 0) return; // not laid out yet
    // Cleared before measuring, so the name is not measured again each frame until PrintData
    // writes a new one.
    fitName_ = false;
    if (name->PreferredWidth() <= width) return;
    std::string cut = name->text;
    while (!cut.empty()) {
        // Back to the start of the last character (UTF-8), then drop it and any space before it.
        size_t at = cut.size() - 1;
        // Bytes of the form 10xxxxxx continue a character. For "é" (C3 A9) the index steps back
        // from A9 to C3, and both bytes are erased.
        while (at > 0 && (static_cast<unsigned char>(cut[at]) & 0xC0) == 0x80)
            --at;
        cut.erase(at);
        // "Ann B" loses the B and then the space, giving "Ann..." rather than "Ann ...".
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
        name->SetText(cut + "...");
        // If no shorter form fits, the loop ends with the name as "..." alone.
        if (name->PreferredWidth() <= width) return;
    }
}

engine::RectTransform* UIScrollEndlessItem::Rect() {
    return object().GetComponent<engine::RectTransform>();
}

} // namespace game
