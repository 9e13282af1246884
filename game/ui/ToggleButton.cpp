/*
 * Stores a selected flag and mirrors it in a sprite and an optional checkmark; the flag is kept
 * even when there is no image to show it.
 */
#include "game/ui/ToggleButton.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"

namespace game {

SB_COMPONENT(ToggleButton) {
    t.Field("image", &ToggleButton::image);
    t.Field("selectedImage", &ToggleButton::selectedImage);
    t.Field("normalImage", &ToggleButton::normalImage);
    t.Field("checkmark", &ToggleButton::checkmark);
}

void ToggleButton::SetSelected(bool value) {
    selected = value;
    // Without an authored image the button's own shows the state.
    if (!image) image = GetComponent<engine::Image>();
    if (engine::Image* i = image.Get()) {
        // A state without an authored sprite leaves the image as it is, so a button may rely on
        // its checkmark alone.
        const auto& look = value ? selectedImage : normalImage;
        if (!look.empty()) i->SetSprite(look);
    }
    if (engine::Image* c = checkmark.Get()) c->object().SetActive(value);
}

} // namespace game
