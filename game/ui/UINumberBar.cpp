/*
 * Rolls a text from one whole number to another, one step per frame. SetValue and Change both stop
 * the running roll, put the starting number in `v1` and start TweenValue, which writes through
 * Show. `shown` follows the screen, while `v1` moves to the target only when a roll ends.
 */
#include "game/ui/UINumberBar.hpp"

#include <cmath>

#include "engine/core/Maths.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Utils.hpp"

namespace game {

SB_COMPONENT(UINumberBar) {
    t.Field("duration", &UINumberBar::duration);
}

void UINumberBar::Show(int value, const char* separator) {
    shown = value;
    if (auto* text = GetComponent<engine::Text>()) text->SetText(Utils::FormatNumber(value, separator));
}

void UINumberBar::SetValue(int start, int target) {
    StopAllRoutines();
    rolling = false;
    v1 = start;
    Show(start, " ");
    if (target != -1) StartRoutine(TweenValue(target));
}

void UINumberBar::Change(int target) {
    StopAllRoutines();
    rolling = false;
    // A roll from 0 to 100 interrupted at 40 by Change(200) goes on from 40.
    v1 = shown;
    if (target == shown) {
        Show(target, ",");
        return;
    }
    StartRoutine(TweenValue(target));
}

engine::Routine UINumberBar::TweenValue(int target) {
    const int from = v1;
    rolling = true;
    float elapsed = 0, t = 0;
    // The start value shows for the frame the roll starts in.
    while (t < 1) {
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
        t = engine::Mathf::Clamp01(duration > 0 ? elapsed / duration : 1);
        // Halfway from 100 to 200 this gives 150. The target is multiplied as a double because a
        // float cannot hold every whole number above 16,777,216.
        const int value = static_cast<int>(std::floor(from * (1 - t) + t * static_cast<double>(target)));
        // The text is rewritten only when the number changes.
        if (value != shown || t >= 1) Show(value, ",");
    }
    v1 = target;
    rolling = false;
}

} // namespace game
