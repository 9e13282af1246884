/*
 * Turns an enemy's death into one sound and one call to the level, with a flag that lets only the
 * first report through.
 */
#include "game/enemies/EnemyDeath.hpp"

#include "engine/core/Registry.hpp"
#include "game/level/GameMaster.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(EnemyDeath) {}

bool EnemyDeath::Report(int expaPoints) {
    if (reported_) return false;
    // Set before the calls below, so a report made from inside them is refused.
    reported_ = true;
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->enemyDeath);
    if (GameMaster* gm = GameMaster::Instance) gm->OnEnemyDead(expaPoints);
    return true;
}

} // namespace game
