/*
 * Turns its object by speed every frame and, if asked, mirrors it once at Start to suit the
 * direction of the spin.
 */
#include "game/mechanisms/Sword.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"

namespace game {

SB_COMPONENT(Sword) {
    t.Base<ObstaclesCollide>();
    t.Field("speed", &Sword::speed);
    t.Field("faceOnSpin", &Sword::faceOnSpin);
}

void Sword::Start() {
    if (!faceOnSpin) return;
    engine::Vec2 s = object().LocalScale();
    // Taking the absolute value first makes the result independent of the authored sign: a
    // positive speed gives a negative x scale.
    s.x = speed > 0 ? -std::fabs(s.x) : std::fabs(s.x);
    object().SetLocalScale(s);
}

void Sword::Update() { object().SetLocalRotation(object().LocalRotation() + speed * engine::Time::Delta()); }

} // namespace game
