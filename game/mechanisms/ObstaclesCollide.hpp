#pragma once
// A hazard that hurts by touch: every physics step a body of playerLayer stays in this object's
// trigger area, OnCollide runs. The hero's own invulnerability after a hit paces the damage, so a
// hero standing in spikes is hurt once per blink.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class ObstaclesCollide : public engine::Component {
public:
    // --- authored
    engine::LayerMask playerLayer; ///< layers of the bodies this hazard hurts (the hero's)
    float damage = 1;              ///< hit points per hit

    /// What touching does: hurts the hero through the level (ignored while it is protected).
    virtual void OnCollide();

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    /// The one place a hazard's damage reaches the hero.
    void HurtHero() const;
};

} // namespace game
