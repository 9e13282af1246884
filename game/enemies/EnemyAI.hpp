#pragma once
// The walking enemy and the base of the other enemies: patrols with its raycast mover, idles and
// turns when the way ahead is blocked or the floor ends, hurts the hero on contact, is crushed by a
// hero landing on it, hurt by thrown weapons and by bricks bumped under it, dies (counted by the
// level), then fades out and is removed. It runs only while enabled: it disables itself at start
// and its activator switches it on while the camera's view box overlaps it.
// A dead enemy does nothing more: no turn, no attack, no revive.
// What every enemy shares lives in components beside it: EnemyContact (touch, stomp, weapons),
// EnemyDeath (the kill counted once) and, on walkers, FallsOutOfLevel (turns only on the ground,
// the death line, dropping through the floor); a flyer is the same class without the last one.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "game/enemies/DamageSource.hpp"
#include "game/level/Bricks.hpp"

namespace engine {
class Animator;
}

namespace game {

class ActivatorTrigger;
class EnemyContact;
class EnemyDeath;
class EnemyRaycastMover;
class EnemyTrigger;
class FadeOuterMultipleSprites;
class FallsOutOfLevel;
class Health;

class EnemyAI : public engine::Component, public IHitFromBelow {
public:
    enum class State { IDLE = 0, MOVE = 1, DEAD = 2, ATONIC = 3 };

    // --- authored
    engine::Handle<EnemyRaycastMover> controller; ///< default: the mover on this object
    engine::Handle<engine::Object> healthBar;     ///< optional bar over the enemy (shown after a hit)
    State state = State::MOVE;
    float moveSpeed = 2;
    float idleTimeWhenCollide = 1;  ///< seconds standing before a turn; 0 or less turns at once
    float minTimeBeforeReverse = 0.25f;
    float timeDelayBeforeFade = 2;
    float damage = 1;               ///< taken from the hero per contact
    bool canBeCrushed = true;
    engine::Handle<engine::Animator> animator; ///< default: the first animator on or below this object
    std::string animStateName = "state";
    int expaPoints = 5;

    // --- runtime
    engine::Vec2 velocity;
    bool bricksJump = true;

    bool IsAlive() const override;
    State CurrentState() const { return state; }
    Health* health() const { return m_health; }
    EnemyTrigger* Relay() const { return enemyTrigger; }
    engine::Collider2D* Trigger() const { return trigger; }
    EnemyContact* Contact() const { return contact; }

    /// The turn rule, run when the way ahead is blocked.
    void Flip();
    void SetIdle();
    void SetMove();
    /// SetVelocity then SetMove (for animation clips); ignored once dead.
    void WaitUntilVisibleState();
    /// A tile bumped from below under this enemy: damage, and a hop of `forceUp` if bricksJump.
    void GetHitFromBrickBelow(float damage, float forceUp) override;
    /// Destroys the enemy's root object.
    void OnFadeOutComplete();
    /// The one way damage reaches this enemy (weapons, bricks, stomps, the shield): taken unless
    /// this kind of enemy is not hurt by that kind of hit.
    void TakeHit(DamageKind kind, float damage);

    void OnProjectileTrigger(engine::Collider2D& other);
    void OnPlayerTriggerEnter(engine::Collider2D& other);
    void OnPlayerTriggerStay(engine::Collider2D& other);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

protected:
    virtual void MoveState();
    virtual void FlipFace();
    virtual void SetVelocity();
    virtual void OnDamageReceived();
    virtual void OnDeath();
    /// Whether a hit of this kind hurts (every kind, for a walker).
    virtual bool CanBeHurtBy(DamageKind /*kind*/) const { return true; }
    void SetAnimState(int value);
    /// Shows the health bar (when there is one) with the share of hit points left.
    void ShowHealthBar();

    EnemyRaycastMover* mover() const { return controller.Get(); }
    /// The walker's turn test after a move: blocked ahead, and on the ground unless nothing makes it fall.
    bool BlockedAhead() const;
    engine::Routine WaitBeforeFade();
    /// Stops a pending idle-before-turning wait.
    void StopIdleWait();

    Health* m_health = nullptr;
    FadeOuterMultipleSprites* fader = nullptr;
    ActivatorTrigger* activator = nullptr;
    EnemyContact* contact = nullptr;
    EnemyDeath* death = nullptr;
    FallsOutOfLevel* falls = nullptr;
    double timeLastReverse = 0;

private:
    engine::Routine WaitInIdle();

    engine::Collider2D* trigger = nullptr;
    EnemyTrigger* enemyTrigger = nullptr;
    int animStateId = 0;
    engine::RoutineId idleRoutine = 0;
};

} // namespace game
