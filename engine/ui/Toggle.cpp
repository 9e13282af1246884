/*
 * Flips a state on a click and keeps the graphic's enabled flag equal to it. Clicks go through
 * SetIsOn, which notifies; Awake and SetIsOnWithoutNotify only bring the graphic in line.
 */
#include "engine/ui/Toggle.hpp"

namespace engine {

void Toggle::Apply() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // State and graphic are updated before the targets run, so they see the new state.
    isOn = on;
    Apply();
    onValueChanged.Invoke(Json(isOn));
    if (onValueChangedHandler) onValueChangedHandler(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    Apply();
}

void Toggle::OnPointerUp(const UiPointerEvent&, bool click) {
    if (click && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Awake() {
    Apply();
}

SB_COMPONENT(Toggle) {
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
    t.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

} // namespace engine
