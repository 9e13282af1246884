/*
 * Runs a fade as a routine that moves the image's alpha a step each frame, then applies the end
 * action and the callback. Fade owns the routine id, which is nonzero while a fade runs, so at
 * most one fade drives the image.
 */
#include "game/ui/Curtain.hpp"

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"

namespace game {

SB_COMPONENT(Curtain) {
    t.Field("image", &Curtain::image);
}

engine::Image* Curtain::GetImage() {
    if (!image) image = GetComponent<engine::Image>();
    return image.Get();
}

void Curtain::Fade(float a0, float a1, float duration, After after, std::function<void()> onComplete) {
    a0 = engine::Mathf::Clamp01(a0);
    a1 = engine::Mathf::Clamp01(a1);
    if (!object().activeSelf()) object().SetActive(true);
    // The fade stopped here does not reach its end, so its end action and callback are dropped.
    if (routine_) StopRoutine(routine_), routine_ = 0;
    routine_ = StartRoutine(FadeRoutine(a0, a1, duration, after, std::move(onComplete)));
}

engine::Routine Curtain::FadeRoutine(float a0, float a1, float duration, After after,
                                     std::function<void()> onComplete) {
    engine::Image* img = GetImage();
    if (duration > 0 && img) {
        float elapsed = 0;
        img->color.a = a0;
        while (elapsed < duration) {
            co_await engine::NextFrame();
            elapsed += engine::Time::UnscaledDelta();
            const float t = engine::Mathf::Clamp01(elapsed / duration);
            // The image is fetched again after each wait because it may have gone meanwhile. From
            // 0 to 1 over 0.5 s, 0.2 s elapsed gives t = 0.4 and alpha 0.4; the clamp makes the
            // last step land on a1.
            if ((img = GetImage())) img->color.a = (1 - t) * a0 + t * a1;
        }
    }
    // Cleared before the callback, so a callback that starts a new fade does not stop the routine
    // it is running in.
    routine_ = 0;
    if (after == After::DESTROY) world().Destroy(&object());
    else if (after == After::DISABLE) object().SetActive(false);
    if (onComplete) onComplete();
}

} // namespace game
