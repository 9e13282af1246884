#pragma once
// A row of radio buttons: exactly one ToggleButton is selected. A button's click calls
// OnToggleButton with its index; a change (never a click on the selected one) runs onValueChanged
// with the new index.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class ToggleButton;

class ToggleGroup : public engine::Component {
public:
    /// The selected index; the authored value is the first selection.
    int selectedId = 0;
    /// In index order.
    std::vector<engine::Handle<ToggleButton>> buttons;
    /// Passed the new index.
    engine::EventList onValueChanged;
    std::function<void(int)> onValueChangedHandler;

    /// The button sound; unless `id` is already selected: select it and run the change callbacks.
    void OnToggleButton(int id);
    /// Selects `id` quietly: no sound, no callbacks.
    void SetToggled(int id);

    /// Numbers the buttons and shows the authored selection (no callbacks).
    void Awake() override;

private:
    void Mark();
};

} // namespace game
