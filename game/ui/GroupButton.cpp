/*
 * Mirrors a button's pressed and normal colours onto a list of graphics. Awake hooks the button's
 * down and up events, and pressed_ remembers whether the children hold the pressed tint.
 * LateUpdate compares that with the button's real state and undoes the tint if the release event
 * did not come.
 */
#include "game/ui/GroupButton.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

SB_COMPONENT(GroupButton) {
    t.Field("childrenImages", &GroupButton::childrenImages);
    t.Method("PointerDown", &GroupButton::PointerDown);
    t.Method("PointerUp", &GroupButton::PointerUp);
}

engine::Button* GroupButton::OwnButton() const {
    return GetComponent<engine::Button>();
}

void GroupButton::Awake() {
    if (engine::Button* b = OwnButton()) {
        b->onPointerDownHandler = [this] { PointerDown(); };
        b->onPointerUpHandler = [this] { PointerUp(); };
    }
}

void GroupButton::PointerDown() {
    engine::Button* b = OwnButton();
    // A button that takes no touches leaves pressed_ false, so the matching release does nothing
    // either.
    if (!b || !b->IsInteractable()) return;
    pressed_ = true;
    SetColorToChildren(b->pressedColor);
}

void GroupButton::PointerUp() {
    engine::Button* b = OwnButton();
    // Interactability is not asked here, since a button switched off while held must still get its
    // normal colour back.
    if (!b || !pressed_) return;
    pressed_ = false;
    SetColorToChildren(b->normalColor);
}

void GroupButton::LateUpdate() {
    // Switched off (or let go without a release reaching us) while held: back to normal.
    engine::Button* b = OwnButton();
    // PointerUp clears pressed_, so this restores the colour once and not every frame.
    if (pressed_ && b && (!b->IsInteractable() || !b->IsPressed())) PointerUp();
}

void GroupButton::SetColorToChildren(engine::Color color) {
    for (auto& h : childrenImages)
        if (engine::Graphic* g = h.Get()) g->SetTint(color);
}

} // namespace game
