/*
 * Initialization records the resting pose of the pieces, WakeUp puts them back to it, and Bang
 * moves the object and pushes the bodies outwards. From there control runs through two chained
 * coroutines, Wait and then FadeOut, which ends in Sleep. Pieces and bodies are paired by index,
 * and one colour member carries the alpha for all the pieces.
 */
#include "game/effects/Scraps.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Scraps) {
    t.Base<PooledObject>();
    t.Field("scraps", &Scraps::scraps);
    t.Field("bodies2d", &Scraps::bodies2d);
    t.Field("timeAlive", &Scraps::timeAlive);
    t.Field("fadeSpeed", &Scraps::fadeSpeed);
    t.Field("upForce", &Scraps::upForce);
    t.Field("torqueRange", &Scraps::torqueRange);
}

void Scraps::Initialization() {
    PooledObject::Initialization();
    // Emptied first so that a repeated initialization replaces the poses instead of appending to
    // them.
    scrapData.clear();
    for (auto& h : scraps)
        if (auto* s = h.Get()) scrapData.push_back({s->object().LocalPosition(), s->object().Rotation()});
}

void Scraps::WakeUp() {
    color.a = 1;
    for (size_t i = 0; i < scraps.size() && i < scrapData.size(); ++i) {
        auto* s = scraps[i].Get();
        if (!s) continue;
        s->object().SetLocalPosition(scrapData[i].pos);
        s->object().SetRotation(scrapData[i].quat);
        s->color = color;
        if (i < bodies2d.size())
            if (auto* b = bodies2d[i].Get()) {
                // The body gets the pose too, along with zero velocities, or motion from the
                // previous use would carry over into this one.
                b->SetPosition(s->object().Position2());
                b->SetRotation(scrapData[i].quat);
                b->SetVelocity({0, 0});
                b->SetAngularVelocity(0);
            }
    }
    PooledObject::WakeUp();
}

void Scraps::ForceWakeUp() {
    // A running Wait or FadeOut has to stop before the reset, or it would go on to dim the
    // restored pieces and put the object to sleep in the middle of its new life.
    StopAllRoutines();
    WakeUp();
}

void Scraps::Bang(engine::Vec3 pos, engine::Vec2 hitPoint, engine::Vec2 hitVelocity) {
    object().SetPosition(pos);
    engine::Vec2 v = hitVelocity.Normalized();
    for (size_t i = 0; i < bodies2d.size(); ++i) {
        auto* b = bodies2d[i].Get();
        if (!b) continue;
        // The bodies still stand where the object was: put each on its piece's new place first, so
        // the push away from the hit point is measured from where the piece now is.
        engine::Vec2 at = i < scraps.size() && scraps[i] ? scraps[i]->object().Position2() : b->object().Position2();
        b->SetPosition(at);
        engine::Vec2 away = (at - hitPoint).Normalized();
        // Only the direction of hitVelocity counts, so it adds at most 1 to a push of length
        // upForce. With upForce 2, a piece straight above the hit point and a hit moving right
        // give an impulse of (1, 2).
        b->AddForce(away * upForce + v, engine::ForceMode2D::Impulse);
        b->AddTorque(engine::Random::Range(-torqueRange, torqueRange), engine::ForceMode2D::Impulse);
    }
    StartRoutine(Wait());
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->BrickBreak());
}

engine::Routine Scraps::Wait() {
    co_await engine::WaitSeconds(timeAlive);
    StartRoutine(FadeOut());
}

engine::Routine Scraps::FadeOut() {
    while (color.a > 0) {
        // At the default 0.1 per second an opaque piece takes about 10 s to vanish.
        color.a = std::clamp(color.a - fadeSpeed * engine::Time::FixedDelta(), 0.f, 1.f);
        for (size_t i = scraps.size(); i-- > 0;)
            if (auto* s = scraps[i].Get()) s->color = color;
        co_await engine::NextFixedStep();
    }
    Sleep();
}

} // namespace game
