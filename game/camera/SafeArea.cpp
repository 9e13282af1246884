#include "game/camera/SafeArea.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/hero/TouchControlsVisibility.hpp"

namespace game {

SB_COMPONENT(SafeArea) {
    t.Field("top", &SafeArea::top);
    t.Field("bottom", &SafeArea::bottom);
}

void SafeArea::Start() {
    if (auto* controls = world().FindObjectOfType<TouchControlsVisibility>(true))
        buttons = controls->GetComponent<engine::CanvasGroup>();
}

float SafeArea::Bottom() const {
    const engine::CanvasGroup* group = buttons.Get();
    return group ? bottom * group->alpha : 0.0f;
}

} // namespace game
