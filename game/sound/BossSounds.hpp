#pragma once
// A boss's own small bank: its fall, death, hurt, blow and war cry. The boss behaviour plays them,
// and so do events of its animations (the component sits beside the boss's animator).
#include "engine/core/Component.hpp"
#include "game/sound/Sound.hpp"

namespace game {

class BossSounds : public engine::Component {
public:
    // --- authored
    Sound fallDown, death, damageTaken, attackHit, attackCry;

    void PlayFallDown();
    void PlayDamageTaken();
    void PlayAttackHit();
    void PlayAttackCry();
    /// Stops the level's music first, so that the death is heard alone.
    void PlayDeath();
};

} // namespace game
