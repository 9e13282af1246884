#pragma once
// The castle's boss, an elven archer on a fixed cycle of phases, each on its own countdown: it walks
// (with at most one surprise turn), stops and draws its bow at the hero, bending body and arms to
// aim (the drawn bow is the warning: the arrow leaves launchTime seconds later), then stands
// defenceless, bow lowered, and walks again. Axes do it no harm (they rebound); it is hurt only by
// its own arrows, sent back at it by an axe that strikes them in flight. At its death the arena's
// spikes sink. The cycle freezes while the hero is dead and goes on after the reborn with the phase
// that was due next.
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "game/enemies/BossEnemyAI.hpp"

namespace engine {
class Collider2D;
}

namespace game {

class HideSpikes;

class ElvenAI : public BossEnemyAI {
public:
    enum Phase { WALK = 0, ATTACK = 1, DEFENCELESS = 2 };

    // --- authored
    engine::Handle<engine::Object> bodyController;  ///< upper body, turned by the damped aim angle
    engine::Handle<engine::Object> handsController; ///< arms and bow, turned by the rest of it
    engine::Handle<engine::Object> muzzleAiming;    ///< where the aim angle is measured from
    float bodySlopeMultiplier = 0.5f; ///< share of the aim angle taken by the body
    float bodyMinSlopeAngle = -90;    ///< degrees
    float bodyMaxSlopeAngle = 90;     ///< degrees
    float defenselessDuration = 2;    ///< seconds of the defenceless phase
    engine::Vec2 minDistanceAiming{1, 1}; ///< a hero closer than this on both axes keeps the pose
    engine::Handle<HideSpikes> hideSpikes; ///< optional: the arena's spikes, sunk at its death
    float attackDuration = 1.667f;    ///< seconds of the draw and the shot
    float minWalkTime = 2, maxWalkTime = 6; ///< the walk's random length, seconds
    float minFlipWait = 3, maxFlipWait = 5; ///< the surprise turn's random wait into a walk, seconds

    // --- runtime
    int elvenState = WALK;         ///< the current phase
    PhaseClock clock{false, WALK}; ///< the countdown to the next phase

    void Update() override;
    /// Makes the clock's pending phase the current one and enters it.
    void ApplyState();
    /// Faces the hero and bends body and arms at it (the attack phase, every frame).
    void PointWeapon();
    /// Something tagged as a hero's projectile entered its trigger: an axe rebounds harmlessly, its
    /// own arrow sent back costs it `damage` hit points.
    void OnArrowBack(engine::Collider2D& other);

    /// The pending turn is dropped; the phase that was due next begins at once.
    void OnHeroReborn() override;

protected:
    void ResetFight() override;
    void OnEndHitted() override;
    void OnDeath() override;
    /// Only its own arrows hurt it.
    bool CanBeHurtBy(DamageKind kind) const override;

private:
    void StraightenUp();

};

} // namespace game
