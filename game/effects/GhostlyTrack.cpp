/*
 * Start hides the track's sprites, Stamp poses them on the hero's parts by index and launches the
 * fade, and the coroutine ends by freeing or destroying the object. Stamp clears the free flag but
 * does not test it, so the caller has to pick a free track.
 */
#include "game/effects/GhostlyTrack.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(GhostlyTrack) { t.Field("sprites", &GhostlyTrack::sprites); }

void GhostlyTrack::Start() {
    for (auto& h : sprites)
        if (auto* s = h.Get()) s->color = engine::Color::White().WithAlpha(0);
}

bool GhostlyTrack::Stamp(std::span<engine::SpriteRenderer* const> heroSprites, float fadeOutDuration) {
    if (heroSprites.size() != sprites.size()) {
        engine::Log("GhostlyTrack '" + object().name() + "': " + std::to_string(heroSprites.size()) +
                    " hero parts for " + std::to_string(sprites.size()) + " track parts");
        return false;
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        auto* part = sprites[i].Get();
        auto* hero = heroSprites[i];
        if (!part || !hero) continue;
        engine::Vec3 p = hero->object().Position();
        part->object().SetPosition(engine::Vec3(p.x, p.y, p.z + 0.1f));
        part->object().SetRotation(hero->object().Rotation());
        // The hero's world scale goes into a local scale, so the two sizes agree only while the
        // track's parents are unscaled.
        part->object().SetLocalScale(hero->object().LossyScale());
    }
    free = false;
    StartRoutine(FadeOut(fadeOutDuration));
    return true;
}

engine::Routine GhostlyTrack::FadeOut(float fadeOutDuration) {
    engine::Color c = engine::Color::White();
    float elapsed = 0;
    while (c.a != 0) {
        elapsed += engine::Time::Delta();
        // Elapsed time sets the alpha directly: with a duration of 0.4, 0.1 s gives 0.75. The max
        // stops it at exactly 0, which the loop's != test needs in order to end.
        c.a = fadeOutDuration > 0 ? std::max(1 - elapsed / fadeOutDuration, 0.f) : 0.f;
        for (auto& h : sprites)
            if (auto* s = h.Get()) s->color = c;
        co_await engine::NextFrame();
    }
    if (canBeDestroyed) world().Destroy(&object());
    else free = true;
}

} // namespace game
