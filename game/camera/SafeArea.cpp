/*
 * Finds the on-screen buttons once at Start and scales the bottom band by them.
 */
#include "game/camera/SafeArea.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/hero/TouchControlsVisibility.hpp"

namespace game {

SB_COMPONENT(SafeArea) {
    t.Field("top", &SafeArea::top);
    t.Field("bottom", &SafeArea::bottom);
}

void SafeArea::Start() {
    buttons = world().FindObjectOfType<TouchControlsVisibility>(true);
}

float SafeArea::Bottom() const {
    const TouchControlsVisibility* controls = buttons.Get();
    // Without controls the band is zero; Fade() 0.5 and Scale() 1 give 0.17.
    return controls ? bottom * controls->Fade() * controls->Scale() : 0.0f;
}

} // namespace game
