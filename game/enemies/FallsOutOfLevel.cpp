/*
 * Kills a living enemy through its health once it is below the camera's bottom bound, tested at
 * each fixed step.
 */
#include "game/enemies/FallsOutOfLevel.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/hero/Health.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(FallsOutOfLevel) {}

void FallsOutOfLevel::Awake() {
    body_ = GetComponent<engine::Rigidbody2D>();
    health_ = GetComponent<Health>();
}

bool FallsOutOfLevel::BelowDeathLine() const {
    GameMaster* gm = GameMaster::Instance;
    // With no level there is no line to fall below.
    if (!gm) return false;
    float y = body_ ? body_->Position().y : object().Position().y;
    return y < gm->cameraBottomBound();
}

void FallsOutOfLevel::FixedUpdate() {
    // An enemy that cannot receive damage at the moment is spared, even below the line.
    if (health_ && health_->canReceiveDamage && health_->IsAlive() && BelowDeathLine()) health_->Die();
}

} // namespace game
