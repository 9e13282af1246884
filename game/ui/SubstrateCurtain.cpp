/*
 * Runs at most one alpha fade at a time as a routine on unscaled time, so it also moves while the
 * game is paused. Fading stops the old routine through routine_ before it starts a new one; two
 * together would write different alphas to the same image.
 */
#include "game/ui/SubstrateCurtain.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"

namespace game {

SB_COMPONENT(SubstrateCurtain) {}

engine::Image* SubstrateCurtain::GetImage() {
    if (!image_) image_ = GetComponent<engine::Image>();
    return image_.Get();
}

float SubstrateCurtain::Alpha() {
    engine::Image* img = GetImage();
    return img ? img->color.a : 0;
}

void SubstrateCurtain::Fading(float a0, float a1, float duration) {
    // Stopped before the equality test, so a call with equal alphas still cancels a running fade.
    if (routine_) StopRoutine(routine_), routine_ = 0;
    if (a0 == a1) return;
    routine_ = StartRoutine(Fade(a0, a1, duration));
}

engine::Routine SubstrateCurtain::Fade(float a0, float a1, float duration) {
    const double start = engine::Time::UnscaledNow();
    float alpha = a0;
    if (engine::Image* img = GetImage()) img->color.a = alpha;
    while (alpha != a1) {
        co_await engine::NextFrame();
        const float t = duration > 0
                            ? engine::Mathf::Clamp01(static_cast<float>(engine::Time::UnscaledNow() - start) / duration)
                            : 1;
        // At t = 1 this form gives exactly a1, which the loop's != test needs in order to end.
        // From 0 to 0.5 over 2 s, the alpha after 1 s is 0.25.
        alpha = (1 - t) * a0 + t * a1;
        if (engine::Image* img = GetImage()) img->color.a = alpha;
    }
    routine_ = 0;
}

} // namespace game
