/*
 * Awake collects the sprite renderers once, and the coroutine then drives them with one white
 * colour whose alpha falls with game time, reporting the end through the callback if one is set.
 */
#include "game/effects/FadeOuterMultipleSprites.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(FadeOuterMultipleSprites) { t.Field("fadeOutSpeed", &FadeOuterMultipleSprites::fadeOutSpeed); }

void FadeOuterMultipleSprites::Awake() {
    std::vector<engine::SpriteRenderer*> found;
    object().GetComponentsInChildren(found, true);
    for (auto* s : found) sprites_.emplace_back(s);
}

engine::Routine FadeOuterMultipleSprites::FadeOut() {
    engine::Color c = engine::Color::White();
    for (;;) {
        c.a = std::clamp(c.a - fadeOutSpeed * engine::Time::Delta(), 0.f, 1.f);
        for (auto& h : sprites_)
            if (auto* s = h.Get()) s->color = c;
        // The test follows the write, so the sprites hold alpha 0 before the callback runs, with
        // no extra frame in between.
        if (c.a <= 0) break;
        co_await engine::NextFrame();
    }
    if (OnComplete) OnComplete();
}

} // namespace game
