#include "game/hero/TouchControlsVisibility.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {

SB_COMPONENT(TouchControlsVisibility) {
    t.Field("fadeSeconds", &TouchControlsVisibility::fadeSeconds);
}

void TouchControlsVisibility::Awake() {
    group = GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
}

void TouchControlsVisibility::Update() {
    switch (engine::Input::Of(world()).LastDevice()) {
    case engine::InputDevice::Touch: shown = true; break;
    case engine::InputDevice::Keyboard:
    case engine::InputDevice::Gamepad: shown = false; break;
    default: break; // a mouse neither shows nor hides them
    }
    const float target = shown ? 1.0f : 0.0f;
    const float step = fadeSeconds > 0 ? engine::Time::UnscaledDelta() / fadeSeconds : 1.0f;
    float& a = group->alpha;
    a = a < target ? std::min(target, a + step) : std::max(target, a - step);
}

} // namespace game
