#pragma once
// The base of the world bosses: a walking enemy (EnemyAI) that is active from the start, walks to
// the hero and stands when close, attacks on its own clock (a timed attack animation, optionally a
// projectile released during it and a camera shake), flinches when hit outside an attack, freezes
// when the hero dies and fights on after the reborn. At death it stays where it fell, hides its bar a
// second later, shakes the camera, counts the kill once and drops the scroll part it guards (then
// the level-complete tune plays). Every routine ends at death: nothing is shot by a dead boss.
// The concrete bosses decide when to attack and what an attack does through the three hooks and
// ResetFight.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/level/LevelUi.hpp"

namespace game {

class BossSounds;
class PlayerController;
class ScrollPart;

class BossEnemyAI : public EnemyAI, public HeroRebornListener {
public:
    // --- authored
    float minDistanceXToFollowing = 2; ///< below this x distance to the hero it stands; at or above, it follows
    float hitDelay = 1;                ///< seconds of the flinch after a hit
    engine::Handle<ScrollPart> scrollPart; ///< optional: dropped at death (a hidden object of the level)
    engine::Vec3 spawnLocalScrollPart;     ///< where it appears from the boss (x mirrored to the facing)
    float betweenAttacks = 2;          ///< least seconds between two attacks
    float meleeAttackDuration = 1;     ///< seconds of one attack
    float animAttackShakeTime = -1;    ///< seconds into an attack of its camera shake; negative: none
    float cameraShakeDuration = 0;     ///< seconds of every shake; 0: no attack shake
    float cameraShakeRange = 1;        ///< units
    engine::Handle<engine::Object> muzzle; ///< where projectiles appear (turned to the aim)
    engine::TemplateRef projectilePrefab;  ///< an arrow or a kind of arrow
    float projectileSpeed = 2;         ///< units per second
    float launchTime = 1;              ///< seconds from an attack's start to its projectile
    float animDeadShakeTime = -1;      ///< seconds after death of the shake and the scroll's drop; negative: no shake
    /// A boss on a cycle of phases keeps its first phase until the hero first comes this close
    /// along x (so that it does not shoot across a level at a hero it cannot see); 0: from the start.
    float wakeDistance = 0;

    // --- runtime
    bool idleByStayClose = false; ///< standing because it came close to the hero
    bool hitted = false;          ///< the flinch is playing
    bool attacking = false;       ///< an attack is playing
    bool attackState = false;     ///< a projectile may be released (each boss says when)
    double time = 0;              ///< attack clock (a time stamp, or an accumulator for the scorpion)
    engine::Vec2 aimOffset;       ///< the hero's middle from its feet, taken at start

    /// x of the boss's body.
    float posX() const;
    PlayerController* Hero() const;
    bool HeroAlive() const;
    /// The scroll part has been dropped (once at most).
    bool ScrollDropped() const { return scrollDropped; }

    void FaceOnHero();
    void FollowHero();
    void StayClose();
    /// The hero is dead: stand and switch off (routines go on).
    void StopWhenHeroDead();
    /// An attack if the cooldown allows (not while flinching).
    void OnMeleeAttackDistance();
    /// An attack now, facing the hero; the caller keeps the clock (time is reset to 0).
    void DistanceAttack();
    /// The projectile of this attack, launchTime seconds from now, if attackState still holds then.
    void CoLaunchProjectile();
    void LaunchProjectile();
    void TakeAim(engine::Vec2 direction);
    void RemoveHealthBar();

    /// After the hero's reborn: a living boss clears its attack and flinch and fights again from its
    /// own set-up; it is not counted again and keeps its depth.
    void OnHeroReborn() override;

    void Awake() override;
    void Start() override;

    /// The countdown of a boss that runs a fixed cycle of phases: each phase sets the one due next and
    /// when; the boss enters it once the countdown is over.
    struct PhaseClock {
        bool running = false; ///< the countdown runs
        int next = 0;         ///< the phase due when it ends
        float elapsed = 0;    ///< seconds so far
        float length = 0;     ///< seconds of the current phase

        /// The phase `what`, `when` seconds from now.
        void Set(float when, int what);
        /// Counts `dt` more seconds; true once, when the pending phase is due (the clock stops).
        bool Tick(float dt);
    };

protected:
    /// Counts the frame's time on the clock (not before the hero has come within wakeDistance):
    /// true when the pending phase is due.
    bool PhaseDue(PhaseClock& clock);

    /// The boss's own set-up, run at start and again after each reborn: switched on, the hero and
    /// the aim taken, the attack clock set. Concrete bosses add theirs.
    virtual void ResetFight();
    virtual void OnEndHitted();
    virtual void OnAttack() {}
    virtual void OnEndAttack();
    void OnDamageReceived() override;
    void OnDeath() override;
    /// A hero bouncing on the boss's head hurts it once per flinch, not on every bounce.
    bool CanBeHurtBy(DamageKind kind) const override { return kind != DamageKind::Stomp || !hitted; }

    BossSounds* BossBank() const { return sounds; }
    /// Stops the attack, its shot and the flinch, and clears what they had set.
    void StopFightRoutines();
    /// A camera shake of this boss's duration and range, `wait` seconds from now.
    void Shake(float wait) const;
    /// For the walk phase of a boss on a phase clock: one turn at a random moment [minWait,
    /// maxWait] seconds from now, taken if `*phase` is still `walk` and the boss still moves then.
    /// A turn already pending is dropped.
    void StartWanderTurn(const int* phase, int walk, float minWait, float maxWait);
    /// Drops the pending turn, if any.
    void DropWanderTurn();

private:
    engine::Routine WanderTurn(const int* phase, int walk, float minWait, float maxWait);
    engine::Routine MeleeAttackDuration();
    engine::Routine LaunchMoment();
    engine::Routine HitDelay();
    engine::Routine DropScrollPart();

    engine::Handle<PlayerController> hero;
    BossSounds* sounds = nullptr;
    engine::RoutineId wanderTurn = 0;
    engine::RoutineId attackRoutine = 0, launchRoutine = 0, hitRoutine = 0;
    bool scrollDropped = false;
    bool heroMet = false; ///< the hero has come within wakeDistance
};

} // namespace game
