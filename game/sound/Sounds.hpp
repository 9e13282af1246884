#pragma once
// The bank of named effect clips, made from a template by the first map or level and kept for the
// process (Sounds::instance). The list getters draw one entry at random (an empty sound for an
// empty list).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/sound/Sound.hpp"

namespace game {

class Sounds : public engine::Component {
public:
    static inline engine::SceneInstance<Sounds> instance;
    /// The bank template under assets/.
    static constexpr const char* kTemplate = "templates/sound/sounds.json";
    /// The bank, made from kTemplate (kept across scenes) when there is none yet; null if the
    /// template cannot be built.
    static Sounds* Ensure();

    Sound axe_get, chest_open, onGround, powerup, wallSliding, heroDamage, axeHit, levelUp;
    std::vector<Sound> coin_get, axeThrow, brickBreak, jump, crumbles;
    Sound coinsEmission, plantAttack, arrowLaunch, levelComplete, levelFailed;
    std::vector<Sound> buttonClick;
    /// A jump in the air, a bonus block knocked open, a window opening and closing, an enemy hurt
    /// and an enemy dying.
    Sound airJump, bonusBlock, windowOpen, windowClose, enemyHurt, enemyDeath;

    const Sound& AxeThrow() const { return Pick(axeThrow); }
    const Sound& BrickBreak() const { return Pick(brickBreak); }
    const Sound& CoinGet() const { return Pick(coin_get); }
    const Sound& Jump() const { return Pick(jump); }
    const Sound& ButtonClick() const { return Pick(buttonClick); }
    const Sound& Crumbles() const { return Pick(crumbles); }
    /// Plays a button click if there is a bank.
    static void PlayButtonSound();

    void Awake() override;
    void OnDestroy() override;

private:
    static const Sound& Pick(const std::vector<Sound>& list);
};

} // namespace game
