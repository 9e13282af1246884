#pragma once
// The acid-spitting plant: stands still, opens its mouth every timeBetweenDrop seconds (time counted
// only while it is switched on) and, when its attack animation calls Spit, spits an acid blob that
// falls onto the hero. Killed, it pops up and falls out of the level, and goes when switched off.
#include "engine/core/Templates.hpp"
#include "game/enemies/EnemyCollision.hpp"
#include "game/sound/Sound.hpp"

namespace game {

class AcidplantEnemyAI : public EnemyCollision {
public:
    // --- authored
    engine::TemplateRef blobPrefab;              ///< the AcidplantBlob spat
    engine::Vec3 launchPosition{0, -2, 0};       ///< the blob's start, from the plant (world axes)
    float timeBetweenDrop = 3;
    float gravity = -30;                         ///< of the dead plant, units/s²
    float startFallingSpeed = 10;                ///< the dead plant's pop upwards, units/s
    Sound spitSound;

    // --- runtime
    float timeElapsed = 0;
    engine::Vec2 velocity;

    /// Opens the mouth (animator 1); only while alive.
    void Attack();
    /// Spits a blob (the attack animation calls it at the spit); only while alive.
    void Spit();

    void Start() override;
    void Update() override;

private:
    void FallingDown();
};

} // namespace game
