/*
 * Turns press and release events into a held state and two flags that last until ResetStates, so a
 * tap that starts and ends between two reads still shows as both Down and Up.
 */
#include "game/hero/VirtualButton.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"

namespace game {

SB_COMPONENT(VirtualButton) {
    t.Field("image", &VirtualButton::image);
    t.Field("alphaNormal", &VirtualButton::alphaNormal);
    t.Field("alphaPressed", &VirtualButton::alphaPressed);
    t.Method("OnDown", &VirtualButton::OnDown);
    t.Method("OnUp", &VirtualButton::OnUp);
}

void VirtualButton::Start() {
    SetAlpha(alphaNormal);
}

void VirtualButton::OnDown() {
    wasDown = true;
    hold = true;
    SetAlpha(alphaPressed);
}

void VirtualButton::OnUp() {
    wasUp = true;
    hold = false;
    SetAlpha(alphaNormal);
}

void VirtualButton::SetAlpha(float a) {
    // Without an image, presses are still recorded.
    if (engine::Image* img = image.Get()) img->color.a = a;
}

} // namespace game
