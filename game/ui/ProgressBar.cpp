/*
 * Sizes a bar and its percent label from a ratio; Awake has to measure the full width before Set
 * is called.
 */
#include "game/ui/ProgressBar.hpp"

#include <cmath>
#include <string>

#include "engine/core/Maths.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace game {

SB_COMPONENT(ProgressBar) {
    t.Field("bar", &ProgressBar::bar);
    t.Field("text", &ProgressBar::text);
}

void ProgressBar::Awake() {
    if (auto* r = bar.Get()) maxWidth = r->sizeDelta.x;
}

void ProgressBar::Set(float current, float max) {
    const float f = engine::Mathf::Clamp01(max > 0 ? current / max : 0);
    if (auto* r = bar.Get()) r->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, f * maxWidth);
    // The small addition keeps rounding error from losing a percent: 28.99999 reads 29, while 45.7
    // still reads 45.
    if (auto* label = text.Get()) label->SetText(std::to_string(static_cast<int>(std::floor(f * 100 + 1e-4f))) + "%");
}

} // namespace game
