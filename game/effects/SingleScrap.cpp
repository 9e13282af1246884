/*
 * Bang places the object and its body, gives the body a random spin and starts a timed wait, after
 * which the inherited Do takes over the fade and the removal.
 */
#include "game/effects/SingleScrap.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

SB_COMPONENT(SingleScrap) {
    t.Base<FadeOuter>();
    t.Field("body", &SingleScrap::body);
    t.Field("timeAlive", &SingleScrap::timeAlive);
    t.Field("torqueRange", &SingleScrap::torqueRange);
}

void SingleScrap::Bang(engine::Vec3 pos) {
    object().SetPosition(pos);
    if (auto* b = body.Get()) {
        // The body is placed as well as the object, so that physics starts from the same point.
        b->SetPosition(pos.xy());
        b->AddTorque(engine::Random::Range(-torqueRange, torqueRange), engine::ForceMode2D::Impulse);
    }
    StartRoutine(Wait());
}

engine::Routine SingleScrap::Wait() {
    co_await engine::WaitSeconds(timeAlive);
    Do();
}

} // namespace game
