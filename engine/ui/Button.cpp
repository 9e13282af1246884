/*
 * Counts how many sources hold the button, so a pointer and the bound control can overlap and it
 * stays pressed until the last one lets go. Pointer events, the control and Click all pass through
 * Down and Up, which change the count, then the tint, then call the listeners. Disabling the
 * button releases its holds without a click.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::UpdateTint() {
    // The disabled colour wins over the pressed one, even while the button is held.
    if (Graphic* g = TargetGraphic())
        g->SetTint(!IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor);
}

void Button::Down() {
    ++holds_;
    UpdateTint();
    onPointerDown.Invoke();
    if (onPointerDownHandler) onPointerDownHandler();
}

void Button::Up(bool click) {
    // A down handler may already have released every hold by disabling the button, so the count is
    // kept from going below zero.
    if (holds_ > 0) --holds_;
    UpdateTint();
    onPointerUp.Invoke();
    if (onPointerUpHandler) onPointerUpHandler();
    // A handler above may have switched the button off: the click needs it still interactable.
    if (click && IsInteractable()) {
        onClick.Invoke();
        if (onClickHandler) onClickHandler();
    }
}

void Button::Click() {
    if (!IsInteractable()) return;
    Down();
    Up(true);
}

void Button::OnPointerDown(const UiPointerEvent&) {
    if (IsInteractable()) Down();
}

void Button::OnPointerUp(const UiPointerEvent&, bool click) {
    // After ReleaseAll a late pointer up finds no hold and is dropped, so listeners do not hear a
    // second release.
    if (holds_ > 0) Up(click);
}

void Button::ControlDown() {
    if (controlHeld_ || !IsInteractable()) return;
    controlHeld_ = true;
    Down();
}

void Button::ControlUp() {
    if (!controlHeld_) return;
    controlHeld_ = false;
    if (holds_ > 0) Up(true);
}

void Button::ReleaseAll() {
    // Cleared first, so a later ControlUp does nothing. Each remaining hold then gets its own up
    // event.
    controlHeld_ = false;
    while (holds_ > 0)
        Up(false);
}

int Button::ControlIndex(const Input& input) {
    // Looked up again only when the name changes, not when another Input is passed. An unknown
    // result is kept too.
    if (!resolved_ || resolvedControl_ != control) {
        resolvedControl_ = control;
        controlIndex_ = control.empty() ? -1 : input.ControlIndex(control);
        resolved_ = true;
    }
    return controlIndex_;
}

void Button::OnEnable() {
    UiSystem::Of(world()).Add(this);
    UpdateTint();
}

void Button::OnDisable() {
    if (auto* ui = UiSystem::Find(world())) {
        ui->Forget(*this);
        ui->Remove(this);
    }
    if (world().TearingDown()) {
        // The scene is going: nothing to tell, its listeners may be gone already.
        holds_ = 0;
        controlHeld_ = false;
        return;
    }
    ReleaseAll();
    // Needed even after ReleaseAll, which leaves the tint alone when nothing was held.
    UpdateTint();
}

SB_COMPONENT(Button) {
    t.Base<Selectable>();
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("control", &Button::control);
    t.Field("onClick", &Button::onClick);
    t.Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
    t.Method("Click", &Button::Click);
}

} // namespace engine
