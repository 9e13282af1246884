/*
 * Hands a boss's cues to the shared SoundPlayer, which plays nothing for an empty sound or while
 * muted. Four cues are also registered as methods that can be called by name; PlayDeath is not
 * among them.
 */
#include "game/sound/BossSounds.hpp"

#include "engine/core/Registry.hpp"
#include "game/sound/SoundPlayer.hpp"

namespace game {

SB_COMPONENT(BossSounds) {
    t.Field("fallDown", &BossSounds::fallDown);
    t.Field("death", &BossSounds::death);
    t.Field("damageTaken", &BossSounds::damageTaken);
    t.Field("attackHit", &BossSounds::attackHit);
    t.Field("attackCry", &BossSounds::attackCry);
    t.Method("PlayFallDown", &BossSounds::PlayFallDown);
    t.Method("PlayDamageTaken", &BossSounds::PlayDamageTaken);
    t.Method("PlayAttackHit", &BossSounds::PlayAttackHit);
    t.Method("PlayAttackCry", &BossSounds::PlayAttackCry);
}

void BossSounds::PlayFallDown() { SoundPlayer::PlaySound(fallDown); }
void BossSounds::PlayDamageTaken() { SoundPlayer::PlaySound(damageTaken); }
void BossSounds::PlayAttackHit() { SoundPlayer::PlaySound(attackHit); }
void BossSounds::PlayAttackCry() { SoundPlayer::PlaySound(attackCry); }

void BossSounds::PlayDeath() {
    // Comes before the check, so the music stops even for a boss without a death sound.
    SoundPlayer::StopMusic();
    if (!death.empty()) SoundPlayer::PlaySound(death);
}

} // namespace game
