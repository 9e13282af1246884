#pragma once
// An arrow shot by archers and bosses: Launch places it at the muzzle, sends it flying and gives its
// obstacle the shooter's damage. It removes itself when switched off (its activator, off camera).
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ObstaclesCollide;

class Arrow : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Rigidbody2D> body2d;
    engine::Handle<ObstaclesCollide> obstaclesCollide;

    /// Flies from `muzzle` (its position and rotation) along `velocity` at `speed` units per second,
    /// facing `faceDir` (+1 right, -1 left), hurting by `damage`.
    void Launch(engine::Vec2 velocity, const engine::Object& muzzle, float speed, float damage, int faceDir);

    void OnDisable() override;
};

} // namespace game
