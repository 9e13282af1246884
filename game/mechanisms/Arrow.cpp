#include "game/mechanisms/Arrow.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/mechanisms/ObstaclesCollide.hpp"

namespace game {

SB_COMPONENT(Arrow) {
    t.Field("body2d", &Arrow::body2d);
    t.Field("obstaclesCollide", &Arrow::obstaclesCollide);
}

void Arrow::Launch(engine::Vec2 velocity, const engine::Object& muzzle, float speed, float damage, int faceDir) {
    object().SetPosition(muzzle.Position());
    // A mirrored shooter's muzzle turns the other way on screen; the arrow, mirrored the same way
    // below, takes the opposite angle so that it points where the muzzle points.
    const float rotation = faceDir < 0 ? -muzzle.Rotation() : muzzle.Rotation();
    object().SetRotation(rotation);
    const float len = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    const engine::Vec2 dir = len > 0 ? engine::Vec2{velocity.x / len, velocity.y / len} : engine::Vec2{};
    if (engine::Rigidbody2D* b = body2d.Get()) {
        b->SetPosition(muzzle.Position2());
        b->SetRotation(rotation);
        b->SetVelocity(dir * speed);
    }
    engine::Vec2 s = object().LocalScale();
    object().SetLocalScale({static_cast<float>(faceDir) * std::fabs(s.x), s.y});
    if (ObstaclesCollide* o = obstaclesCollide.Get()) o->damage = damage;
}

void Arrow::OnDisable() {
    if (!object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
