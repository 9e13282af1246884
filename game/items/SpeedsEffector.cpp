/*
 * Runs a timed speed boost on the hero. Start raises the hero's multiplier, creates a fixed set of
 * tracks and launches Generate, which stamps one free track per interval until timeElapsed reaches
 * actionTime, then puts the multiplier back to 1 and destroys the object. Update advances the
 * clock Generate reads, so setting timeElapsed to zero prolongs a running boost.
 */
#include "game/items/SpeedsEffector.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/GhostlyTrack.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/items/PowerUps.hpp"

namespace game {

SB_COMPONENT(SpeedsEffector) {
    t.Field("speedMultiplier", &SpeedsEffector::speedMultiplier);
    t.Field("actionTime", &SpeedsEffector::actionTime);
    t.Field("frequencyGeneration", &SpeedsEffector::frequencyGeneration);
    t.Field("fadeOutDuration", &SpeedsEffector::fadeOutDuration);
}

void SpeedsEffector::Awake() {
    self.Set(*this);
    PowerUps::Add(*this, [](engine::Component& e) { static_cast<SpeedsEffector&>(e).End(); }, true);
}

void SpeedsEffector::Start() {
    PlayerController* hero = LevelCounters::PlayerHero();
    hero_ = hero;
    // With the defaults, 2 / 0.1 gives 20 tracks. A frequencyGeneration of zero or less gives
    // none, which also avoids the division by zero.
    maxTracks =
        frequencyGeneration > 0 ? static_cast<int>(std::nearbyint(fadeOutDuration / frequencyGeneration)) : 0;
    if (hero && !hero->ghostlyTrackPrefab.empty()) {
        tracks_.reserve(static_cast<size_t>(maxTracks));
        for (int i = 0; i < maxTracks; ++i)
            if (engine::Object* o = world().Instantiate(hero->ghostlyTrackPrefab, hero->object().Position()))
                if (auto* t = o->GetComponent<GhostlyTrack>()) tracks_.emplace_back(t);
    }
    if (hero) hero->MoveSpeedMultiply(speedMultiplier);
    self.Set(*this);
    PowerUps::Add(*this, [](engine::Component& e) { static_cast<SpeedsEffector&>(e).End(); }, true);
    StartRoutine(Generate());
}

void SpeedsEffector::Update() {
    timeElapsed += engine::Time::Delta();
}

void SpeedsEffector::Stamp(GhostlyTrack& track) {
    PlayerController* hero = hero_.Get();
    // When the track refuses the stamp, its pictures are left as they were.
    if (!hero || !track.Stamp(hero->Sprites(), fadeOutDuration)) return;
    // The after-image shows the frame the hero shows now.
    const auto& parts = hero->Sprites();
    // Parts are paired by index up to the end of the shorter list, and a pair with a null on
    // either side is skipped.
    for (size_t i = 0; i < parts.size() && i < track.sprites.size(); ++i)
        if (auto* part = track.sprites[i].Get(); part && parts[i]) {
            part->SetSprite(parts[i]->sprite);
            part->flipX = parts[i]->flipX;
        }
}

engine::Routine SpeedsEffector::Generate() {
    // The clock is looked at only between waits, so the boost can outlast actionTime by about one
    // interval.
    while (timeElapsed < actionTime) {
        // The first free track is used. When all are still fading, this interval passes without an
        // after-image.
        for (auto& h : tracks_)
            if (GhostlyTrack* t = h.Get(); t && t->free) {
                Stamp(*t);
                break;
            }
        co_await engine::WaitSeconds(frequencyGeneration);
    }
    if (PlayerController* hero = hero_.Get()) hero->MoveSpeedMultiply(1);
    world().Destroy(&object());
}

void SpeedsEffector::OnDestroy() {
    self.Clear(*this);
    // Resting after-images go with the effector; fading ones finish their fade first.
    for (auto& h : tracks_)
        if (GhostlyTrack* t = h.Get()) {
            if (t->free)
                world().Destroy(&t->object());
            else
                t->canBeDestroyed = true;
        }
    tracks_.clear();
}

void SpeedsEffector::End() {
    self.Clear(*this);
    // The check avoids a second destroy request for an object already on its way out.
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
