#include "game/ui/QuestSorter.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "game/ui/ButtonQuestList.hpp"

namespace game {

SB_COMPONENT(QuestSorter) {
    t.Field("colorCompleted", &QuestSorter::colorCompleted);
    t.Field("colorRewarded", &QuestSorter::colorRewarded);
    t.Field("colorPending", &QuestSorter::colorPending);
    t.Method("SortAndMark", &QuestSorter::SortAndMark);
}

std::vector<ButtonQuestList*> QuestSorter::Buttons() {
    std::vector<ButtonQuestList*> out;
    if (!found_) {
        found_ = true;
        for (engine::Object* child : object().Children())
            if (auto* b = child->GetComponent<ButtonQuestList>()) buttons_.emplace_back(b);
    }
    for (auto& h : buttons_)
        if (ButtonQuestList* b = h.Get()) out.push_back(b);
    return out;
}

void QuestSorter::SortAndMark() {
    const std::vector<ButtonQuestList*> list = Buttons();
    // Moving each to the top from the last to the first keeps the waiting ones in authored order;
    // moving each to the bottom from the first to the last does the same for the collected ones.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->GetAchievmentState() == 1) {
            (*it)->object().SetAsFirstSibling();
            (*it)->SetColor(colorCompleted);
        }
    for (ButtonQuestList* b : list) {
        const auto state = b->GetAchievmentState();
        if (state == 2) {
            b->object().SetAsLastSibling();
            b->SetColor(colorRewarded);
        } else if (state == 0) {
            b->SetColor(colorPending);
        }
    }
}

ButtonQuestList* QuestSorter::First() const {
    for (engine::Object* child : object().Children())
        if (auto* b = child->GetComponent<ButtonQuestList>()) return b;
    return nullptr;
}

} // namespace game
