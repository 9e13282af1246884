/*
 * Update turns the object while Fade runs a coroutine beside it that moves the alpha of the sprite
 * renderer on the same object. Both take their frame time from deltaTime, so pauseAffects decides
 * for the rotation and the fades together.
 */
#include "game/effects/ItemRays.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(ItemRays) {
    t.Field("torque", &ItemRays::torque);
    t.Field("pauseAffects", &ItemRays::pauseAffects);
}

float ItemRays::deltaTime() const {
    return pauseAffects ? engine::Time::Delta() : engine::Time::UnscaledDelta();
}

// Converts in place, so -2 becomes -100; a value assigned to torque after Start must already be
// per second.
void ItemRays::Start() { torque /= 0.02f; }

void ItemRays::Update() { object().SetLocalRotation(object().LocalRotation() + torque * deltaTime()); }

void ItemRays::Fade(bool in, float speed) { StartRoutine(in ? CoFadeIn(speed) : CoFadeOut(speed)); }

engine::Routine ItemRays::CoFadeIn(float speed) {
    auto* s = GetComponent<engine::SpriteRenderer>();
    if (!s) co_return;
    engine::Color c = s->color.WithAlpha(0);
    s->color = c;
    while (c.a < 1) {
        co_await engine::NextFrame();
        // The renderer may have gone while the coroutine waited, so the pointer is fetched again
        // after each wait.
        if (!(s = GetComponent<engine::SpriteRenderer>())) co_return;
        c.a = std::clamp(c.a + speed * deltaTime(), 0.f, 1.f);
        s->color = c;
    }
}

engine::Routine ItemRays::CoFadeOut(float speed) {
    auto* s = GetComponent<engine::SpriteRenderer>();
    if (!s) co_return;
    // Starts from the sprite's present alpha, so a half-transparent one at speed 1 is gone in
    // about 0.5 s.
    engine::Color c = s->color;
    while (c.a > 0) {
        co_await engine::NextFrame();
        if (!(s = GetComponent<engine::SpriteRenderer>())) co_return;
        c.a = std::clamp(c.a - speed * deltaTime(), 0.f, 1.f);
        s->color = c;
    }
    world().Destroy(&object());
}

} // namespace game
