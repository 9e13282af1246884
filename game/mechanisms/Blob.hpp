#pragma once
// A blob of something harmful that falls under its own gravity and bursts on the hero.
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"
#include "game/mechanisms/ObstaclesCollide.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Blob : public ObstaclesCollide {
public:
    // --- authored
    engine::Handle<engine::Rigidbody2D> body2d;
    float gravity = -9.8f;           ///< units per second squared
    engine::TemplateRef splashPrefab; ///< an EffectPlayer made where the blob splashes
    engine::Vec2 forceGravity;        ///< (0, gravity), set at creation

    /// Hurts the hero, then bursts.
    void OnCollide() override;
    /// Ends the blob.
    virtual void Flop();

    void Awake() override;
    void FixedUpdate() override;
};

} // namespace game
