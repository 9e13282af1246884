/*
 * Copies the axis and button edges from the touch controls each frame, then resets those controls;
 * readers poll the copies through a shared instance that is set from Awake to OnDestroy.
 */
#include "game/hero/InputController.hpp"

#include "engine/core/Registry.hpp"
#include "game/hero/TouchInput.hpp"

namespace game {

// Input is sampled before the hero's frame step reads it.
SB_COMPONENT(InputController) {
    t.Order(-100);
}

void InputController::Awake() {
    instance.Set(*this);
}

void InputController::OnDestroy() {
    instance.Clear(*this);
}

void InputController::Start() {
    touchInput = TouchInput::Instance.Get();
}

void InputController::Update() {
    if (!touchInput) touchInput = TouchInput::Instance.Get();
    TouchInput* touch = touchInput.Get();
    if (!touch) return;
    horizontal = touch->HorizontalAxis();
    VirtualButton* jump = touch->jump.Get();
    VirtualButton* attack = touch->attack.Get();
    jumpDown = jump && jump->Down();
    jumpUp = jump && jump->Up();
    fire = attack && attack->Down();
    // Must stay after the reads above, since a reset before them would drop the frame's edges.
    touch->ResetButtons();
}

void InputController::Sleep() {
    fire = jumpDown = jumpUp = false;
    horizontal = 0;
    SetEnabled(false);
}

} // namespace game
