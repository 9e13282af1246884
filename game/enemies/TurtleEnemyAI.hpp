#pragma once
// The armoured walker: a walker that withdraws into its shell when hit and hit points remain. In the
// shell it stands still and touching it does not hurt the hero (landing on it still hurts it); after
// `timeInArmor` it heals one hit point, wakes up (`wakeupDuration`) and walks on with the animation
// it had before the first hit. A hit while waking sends it back into the shell. Killed, it leaps and
// falls through the floor, then fades out and is removed.
#include "engine/core/Routine.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/sound/Sound.hpp"

namespace game {

class TurtleEnemyAI : public EnemyAI {
public:
    // --- authored
    float timeInArmor = 5;
    float wakeupDuration = 0.9f;
    float doomJump = 5;          ///< upward speed added at death, units/s
    Sound shellCloseSound;
    Sound shellOpenSound;

    // --- runtime
    int prevAnimState = 0;
    bool isWakingUp = false;

    int PrevAnimState() const { return prevAnimState; }
    bool IsWakingUp() const { return isWakingUp; }

protected:
    void OnDamageReceived() override;
    void OnDeath() override;

private:
    engine::Routine WaitInArmor();
    engine::Routine WaitWakeUp();
    int AnimState() const;
};

} // namespace game
