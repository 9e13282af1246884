#pragma once
// An on/off switch: a click flips isOn; the checkmark graphic shows while on. onValueChanged passes
// the new state (true / false) to targets without a constant argument.
#include <functional>

#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Toggle : public Selectable {
public:
    bool isOn = false;
    Handle<Graphic> graphic;
    EventList onValueChanged;
    std::function<void(bool)> onValueChangedHandler;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerUp(const UiPointerEvent& e, bool click) override;
    void Awake() override;

private:
    void Apply();
};

} // namespace engine
