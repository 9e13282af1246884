#pragma once
// The archer: stands where it is placed, turns to face the hero, bends its body and arms to aim at
// the middle of the hero's body, and shoots an arrow every `timeBetweenShots` seconds (not at a hero
// touching it, nor at a dead one). The arrow leaves at the release in the shooting animation, which
// calls back through the AnimationEvent relay. A hit makes it flinch (cancelling a shot in progress)
// and shows its health bar; killed, it stops everything, waits, fades out and is removed.
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Vector.hpp"
#include "game/enemies/EnemyCollision.hpp"

namespace game {

class FadeOuterMultipleSprites;
class PlayerController;

class ArcherEnemyAI : public EnemyCollision {
public:
    // --- authored
    engine::Handle<engine::Object> healthBar;     ///< the bar over the archer (hidden until a hit)
    float animHitDuration = 0.5f;                 ///< the flinch after a hit, s
    float animAttackDuration = 1;                 ///< the shooting animation, s
    float timeDelayBeforeFade = 2;                ///< from death to the fade, s
    engine::Handle<engine::Object> muzzle;        ///< where arrows appear (its rotation is the arrow's)
    engine::Handle<engine::Object> muzzleAiming;  ///< the point the aim angle is measured from
    engine::Handle<engine::Object> handsController; ///< the arms: the rest of the aim angle
    engine::Handle<engine::Object> bodyController;  ///< the upper body: the damped aim angle
    float bodySlopeMultiplier = 0.8f;
    float bodyMaxSlopeAngle = 80;
    float bodyMinSlopeAngle = -30;
    engine::Vec2 minDistanceAiming{1, 0.3f};      ///< a hero closer than this on both axes keeps the aim
    engine::TemplateRef arrowPrefab;
    float timeBetweenShots = 2;
    float arrowSpeed = 10;

    // --- runtime
    float timeElapsed = 0;
    bool attacked = false;   ///< flinching: no shot starts
    int faceDirection = 1;   ///< +1 right, -1 left

    int FaceDirection() const { return faceDirection; }
    bool Flinching() const { return attacked; }

    /// Aims at the hero's middle: faces it and sets the body's and the arms' angles.
    void TakeAim();
    /// The release of the shooting animation: an arrow at the hero, only while alive.
    void LaunchArrow();

    void Start() override;
    void Update() override;

protected:
    void OnDamageReceived() override;
    void OnDeath() override;

private:
    engine::Routine NextAnimState(float delay, int stateAnim);
    engine::Routine WaitBeforeFade();
    void FlipFace();
    void OnFadeOutComplete();
    engine::Vec2 Target() const;
    void UpdateHealthBar();

    FadeOuterMultipleSprites* fader = nullptr;
    engine::Handle<PlayerController> hero;
    engine::Vec2 aimOffset;
};

} // namespace game
