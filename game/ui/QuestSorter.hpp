#pragma once
// Keeps the quests window's list in order: stages whose reward waits come first in
// `colorCompleted`, collected ones go last in `colorRewarded`, the rest stay between in their own
// colour; each group keeps the authored order.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class ButtonQuestList;
class UIWindowQuests;

class QuestSorter : public engine::Component {
public:
    engine::Color colorCompleted{0.72f, 1.f, 0.62f, 1.f};
    engine::Color colorRewarded{0.62f, 0.62f, 0.62f, 1.f};
    /// The colour of a stage neither reached nor collected.
    engine::Color colorPending = engine::Color::White();

    /// Re-sorts and re-colours the list from the profile.
    void SortAndMark();
    /// The list buttons in the authored order (found among the children on first use).
    std::vector<ButtonQuestList*> Buttons();
    /// The button at the top of the list now.
    ButtonQuestList* First() const;

private:
    std::vector<engine::Handle<ButtonQuestList>> buttons_;
    bool found_ = false;
};

} // namespace game
