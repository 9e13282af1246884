#pragma once
// The pieces of a broken brick: a pooled object whose sprite pieces each have a body. Bang throws
// them apart from the hit point; they lie `timeAlive` s, fade and the object goes back to its pool.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "game/core/PooledObject.hpp"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
} // namespace engine

namespace game {

class Scraps : public PooledObject {
public:
    /// The resting pose of one piece, taken when the pool makes the object.
    struct Scrap {
        engine::Vec3 pos;  ///< local position
        float quat = 0;    ///< world rotation, degrees
    };

    std::vector<engine::Handle<engine::SpriteRenderer>> scraps;
    /// The pieces' bodies, same count and order as `scraps`.
    std::vector<engine::Handle<engine::Rigidbody2D>> bodies2d;
    float timeAlive = 5;
    /// Alpha lost per second of physics time.
    float fadeSpeed = 0.1f;
    float upForce = 2;
    float torqueRange = 1;
    engine::Color color = engine::Color::White();
    std::vector<Scrap> scrapData;

    void Initialization() override;
    /// Back to the resting pose, opaque and still.
    void WakeUp() override;
    /// A busy object reused: its life so far is cut short.
    void ForceWakeUp() override;
    /// Moves the object to `pos` and throws each piece away from `hitPoint` and along `hitVelocity`.
    void Bang(engine::Vec3 pos, engine::Vec2 hitPoint, engine::Vec2 hitVelocity);

private:
    engine::Routine Wait();
    engine::Routine FadeOut();
};

} // namespace game
