/*
 * Turns the last used input device into a fade value and multiplies that by the player's opacity
 * to get the canvas group's alpha. Awake records the authored position and scale of the child
 * buttons before LoadStyle first runs. LoadStyle works from those records, not from the current
 * layout, so running it again does not compound the scale. Update then moves the fade a step per
 * frame.
 */
#include "game/hero/TouchControlsVisibility.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DataManager.hpp"

namespace game {

SB_COMPONENT(TouchControlsVisibility) {
    t.Field("fadeSeconds", &TouchControlsVisibility::fadeSeconds);
}

float TouchControlsVisibility::ScaleOf(float size01) {
    return 0.8f + 0.4f * std::clamp(size01, 0.0f, 1.0f);
}

float TouchControlsVisibility::AlphaOf(float opacity01) {
    return 0.35f + 0.65f * std::clamp(opacity01, 0.0f, 1.0f);
}

void TouchControlsVisibility::Awake() {
    group = GetComponent<engine::CanvasGroup>();
    if (!group) group = object().AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    for (engine::Object* child : object().Children())
        if (auto* rt = child->GetComponent<engine::RectTransform>())
            placed.push_back({rt, rt->anchoredPosition, child->LocalScale()});
    LoadStyle();
}

void TouchControlsVisibility::LoadStyle() {
    const engine::Settings* settings = DataManager::DeviceSettings();
    scale = ScaleOf(settings ? settings->GetFloat(kSizeKey, kDefaultSize01) : kDefaultSize01);
    alpha = AlphaOf(settings ? settings->GetFloat(kOpacityKey, kDefaultOpacity01) : kDefaultOpacity01);
    // Each button grows about its own corner, and so does its distance from it: they never overlap.
    for (const Placed& p : placed) {
        // At size 1 the scale is 1.2, so a button authored at (100, 50) moves to (120, 60) and
        // grows by the same factor.
        p.rect->anchoredPosition = p.position * scale;
        p.rect->object().SetLocalScale(p.scale * scale);
    }
    if (group) group->alpha = fade * alpha;
}

void TouchControlsVisibility::Restyle(engine::World& world) {
    if (auto* controls = world.FindObjectOfType<TouchControlsVisibility>(true)) controls->LoadStyle();
}

void TouchControlsVisibility::Update() {
    switch (engine::Input::Of(world()).LastDevice()) {
    case engine::InputDevice::Touch: shown = true; break;
    case engine::InputDevice::Keyboard:
    case engine::InputDevice::Gamepad: shown = false; break;
    default: break; // a mouse neither shows nor hides them
    }
    const float target = shown ? 1.0f : 0.0f;
    // Unscaled time lets the fade run while game time is slowed or stopped. With 0.2 seconds and a
    // 0.05 second frame the step is 0.25, so a full fade takes four frames; a fadeSeconds of 0 or
    // less finishes in one.
    const float step = fadeSeconds > 0 ? engine::Time::UnscaledDelta() / fadeSeconds : 1.0f;
    fade = fade < target ? std::min(target, fade + step) : std::max(target, fade - step);
    group->alpha = fade * alpha;
}

} // namespace game
