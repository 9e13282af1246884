#pragma once
// A thrown axe (pooled): flies spinning; breaks what it strikes on its breakable layers, hits
// enemies that ask OnEnemyHit, then drops, fades and goes back to its pool. Leaving the camera's
// view returns it at once.
#include "engine/core/Registry.hpp"
#include "game/effects/FadeOuter.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class DamageSource;

class Axe : public FadeOuter {
public:
    float damage = 1;
    /// Share of its velocity the axe keeps, reversed, after hitting an enemy.
    float enemyBounciness = 0.5f;
    engine::LayerMask breakableLayerMask;
    float speed = 5;
    /// Degrees per second, signed by the facing.
    float rotationSpeed = 5;
    /// Seconds of flight without a hit before it vanishes.
    float lifeTime = 5;
    /// Seconds after a hit before it fades.
    float lifeTimeAfterCollision = 2;
    engine::Handle<engine::Rigidbody2D> body2D;
    bool alive = true;
    float angularDrag = 0, gravityScale = 1;

    void Awake() override;
    void Initialization() override;
    /// Ready to throw: active, opaque, upright, still, with the authored drag and gravity.
    void WakeUp() override;
    void ForceWakeUp() override;
    void OnComplete() override { Sleep(); }

    /// Throws the axe from `pos` towards sx (+1 right, -1 left).
    void Launch(engine::Vec3 pos, float sx, float damage);
    /// Asked by an enemy the axe touches: true (and the axe rebounds) while it is in flight.
    bool OnEnemyHit();
    /// The axe stops hitting, drops and fades after lifeTimeAfterCollision.
    void Stop();

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    /// Starts the wait after which a flying axe vanishes or a stopped one fades. Timers rather than
    /// routines: a throw must not allocate.
    void Wait(float seconds, bool fade);

    DamageSource* source_ = nullptr; ///< what an enemy it touches takes damage from
    float waitLeft_ = -1; ///< scaled seconds; negative when no wait runs
    bool fadeAfterWait_ = false, fading_ = false;
};

} // namespace game
