/*
 * Keeps selectedId and the looks of the buttons in step: whatever changes the id calls Mark, which
 * sets every button again. Awake has to number the buttons before its Mark, since Mark compares
 * those numbers with selectedId.
 */
#include "game/ui/ToggleGroup.hpp"

#include "game/sound/Sounds.hpp"
#include "game/ui/ToggleButton.hpp"

namespace game {

SB_COMPONENT(ToggleGroup) {
    t.Field("selectedId", &ToggleGroup::selectedId);
    t.Field("buttons", &ToggleGroup::buttons);
    t.Field("onValueChanged", &ToggleGroup::onValueChanged);
    t.Method("OnToggleButton", &ToggleGroup::OnToggleButton);
    t.Method("SetToggled", &ToggleGroup::SetToggled);
}

void ToggleGroup::Awake() {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (ToggleButton* b = buttons[i].Get()) b->id = static_cast<int>(i);
    Mark();
}

void ToggleGroup::Mark() {
    for (auto& h : buttons)
        if (ToggleButton* b = h.Get()) b->SetSelected(b->id == selectedId);
}

void ToggleGroup::OnToggleButton(int id) {
    Sounds::PlayButtonSound();
    if (id == selectedId) return;
    selectedId = id;
    Mark();
    // The id and the looks are already updated here, so a callback sees the new selection; the
    // code handler runs before the authored events.
    if (onValueChangedHandler) onValueChangedHandler(id);
    onValueChanged.Invoke(id);
}

void ToggleGroup::SetToggled(int id) {
    selectedId = id;
    Mark();
}

} // namespace game
