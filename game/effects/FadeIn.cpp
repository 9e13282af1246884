/*
 * Do starts a coroutine that derives one shared colour's alpha from elapsed physics time and
 * writes it to the sprites, resolving their handles anew at every step.
 */
#include "game/effects/FadeIn.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(FadeIn) {
    t.Field("sprites", &FadeIn::sprites);
    t.Field("duration", &FadeIn::duration);
}

void FadeIn::Do(bool colorWhite) { StartRoutine(FadeOut(colorWhite)); }

engine::Routine FadeIn::FadeOut(bool colorWhite) {
    engine::Color c = engine::Color::White();
    if (!colorWhite && !sprites.empty())
        if (auto* s = sprites.front().Get()) c = s->color;
    c.a = 0;
    float elapsed = 0;
    co_await engine::NextFixedStep();
    while (c.a < 1) {
        elapsed += engine::Time::FixedDelta();
        // With a duration of 0.5 and a fixed step of 0.02 the first step writes 0.04; a duration
        // of zero or less gives 1 at once and avoids the division.
        c.a = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
        for (auto& h : sprites)
            if (auto* s = h.Get()) s->color = c;
        if (c.a >= 1) break;
        co_await engine::NextFixedStep();
    }
}

} // namespace game
