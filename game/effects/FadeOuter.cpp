/*
 * The alpha lives in the color member rather than in the coroutine, so it stays at 0 after a fade,
 * and ResetFade must come before the next visible one.
 */
#include "game/effects/FadeOuter.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(FadeOuter) {
    t.Base<PooledObject>();
    t.Field("sprite", &FadeOuter::sprite);
    t.Field("fadeOutSpeed", &FadeOuter::fadeOutSpeed);
    t.Field("color", &FadeOuter::color);
}

void FadeOuter::Do() { fadeRoutine_ = StartRoutine(FadeOut()); }

void FadeOuter::OnComplete() { world().Destroy(&object()); }

engine::Routine FadeOuter::FadeOut() {
    while (color.a > 0) {
        color.a = std::clamp(color.a - fadeOutSpeed * engine::Time::FixedDelta(), 0.f, 1.f);
        if (auto* s = sprite.Get()) s->color = color;
        co_await engine::NextFixedStep();
    }
    // Cleared before OnComplete, because an override may start a new fade there, whose id must not
    // be overwritten afterwards.
    fadeRoutine_ = 0;
    OnComplete();
}

} // namespace game
