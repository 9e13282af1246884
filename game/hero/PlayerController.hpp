#pragma once
// The hero: its life (health, damage with a blink of invulnerability, death with a hop and a fall off
// the screen, the fade out at the exit and the reborn), the power-ups and axes it carries, what it
// shows and plays, and the glue between the player's input, its motor and the character controller.
// How it moves (run, jumps, wall slides, platforms) is its HeroMotor's: input is latched once per
// frame in Update; each FixedUpdate the motor steers and the CharacterController2D on the same
// object moves. Velocities in world units per second, gravities in world units per second squared
// (negative is down).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "game/hero/HeroMotor.hpp"
#include "game/sound/Sound.hpp"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
struct RaycastHit2D;
} // namespace engine

namespace game {

class AxeProjectile;
class CharacterController2D;
class Health;
class RideablePlatform;

class PlayerController : public engine::Component, private HeroMotor::Events {
public:
    /// Animator states of the int parameter `animStateName`.
    enum AnimState {
        Standing = 0,
        Running = 1,
        Jumping = 2,
        Falling = 3,
        AirJumping = 4,
        WallSliding = 5,
        Dead = 6,
        /// Held while the throw plays: no transition answers it, so the throw clip is not cut short.
        Throwing = 7
    };

    // --- authored (the rules of movement are handed to the motor as it wakes)
    engine::LayerMask bricksLayerMask;      ///< tiles that break when the head hits them from below
    engine::LayerMask slidingWallLayerMask; ///< walls the hero slides down and jumps off
    float gravity = -80;
    int jumpCount = 2;                ///< the take-off plus jumpCount - 1 air jumps
    float nextJumpDelayMax = 0.5f;    ///< seconds: after a take-off, each air jump must come this soon
    float runupMultiplier = 0.22222f; ///< extra jump speed (fraction of jumpForce) at full run speed
    float longJumpDelay = 0.1f;       ///< seconds of holding before the long jump starts
    float longJumpMaxDuration = 1;    ///< seconds of holding after which the long jump ends
    float longJumpGravity = -15;
    float wallJumpForceX = 5;           ///< units per second away from the wall
    float wallSlideSpeedMax = 3;        ///< units per second
    float resetDealyWallJumping = 0.2f; ///< seconds after a wall jump in which input does not steer
    float oneBlinkTime = 0.1f;          ///< seconds per blink after damage
    float immortalTime = 1;             ///< seconds of invulnerability after damage
    std::string animStateName = "state";
    std::string throwStateName = "Throw"; ///< animator state played for each axe thrown (empty: none)
    float growth = 2;                     ///< the hero's height in world units
    engine::TemplateRef ghostlyTrackPrefab;
    engine::Handle<engine::ParticleSystem> psRun, psOnGround, psOnWallSliding, psAirJump;
    Sound soundDeath;
    float trackingFrequency = 2; ///< reborn-position samples per second
    /// Run speed and jump speed when there is no profile to take them from (development scenes).
    float fallbackMoveSpeed = 6;
    float fallbackJumpForce = 12;

    // --- offered to the level
    engine::Vec3 Position() const;
    engine::Vec2 Velocity() const { return motor_.Velocity(); }
    const std::vector<engine::SpriteRenderer*>& Sprites() const { return sprites; }
    Health* health() const { return m_health; }
    bool IsAlive() const { return isAlive; }
    /// Standing on ground of the layer "Solid".
    bool isOnSolidGround() const;
    engine::Vec2 RebornPosition() const { return rebornPosition; }
    CharacterController2D* Controller() const { return controller; }

    /// The platform the hero now rides (its displacement is added to the hero's every step).
    void AttachElevator(engine::Component& platform, RideablePlatform& ride);
    void DetachElevator();
    /// The platform the hero rides now, or null.
    const engine::Component* ElevatorOwner() const { return motor_.PlatformOwner(); }
    /// More axes for the launcher (pick-ups, the axe pack).
    void ProjectileCollect(int count);
    /// The axe launcher on the hero, or null.
    AxeProjectile* Projectile() const { return axeProjectile; }
    /// The throw animation is playing.
    bool IsThrowing() const { return throwTimeLeft > 0; }
    /// Run speed from the profile times `multiplier` (speed power-up).
    void MoveSpeedMultiply(float multiplier);
    /// Slows (multiplier < 1) or restores (1) the hero and draws it behind (or back in front of) water.
    void UnderWater(bool under, float multiplier, int sortingLayer, int sortingOrder);
    /// True (and the hero bounces off) when the hero comes down onto the enemy from above.
    bool IsCrushingEnemy(const engine::Collider2D& enemyCollider);

    /// The shield power-up protects: a flag of its own, so that neither the end of a hit's blink nor
    /// the end of the shield switches off the other's protection. The level's HitPlayer reads it.
    bool IsShielded() const { return shielded; }
    void SetShielded(bool on) { shielded = on; }

    /// Kills the hero whatever its protection (falling out of the level).
    void Die();
    /// Ends the power-ups, fades the hero out and then completes the level.
    void Disappear();
    /// Brings the hero back alive at `position` (depth kept), healed by `hp`, fading in and blinking.
    void Reborn(engine::Vec2 position, float hp);
    /// Ends the active power-ups (shield, speed, magnet) at once, without their own end steps.
    void ClearBonuses();

    // --- state read by tests and tools
    const HeroMotor& Motor() const { return motor_; }
    int JumpRemaining() const { return motor_.JumpRemaining(); }
    float CurrentGravity() const { return motor_.Gravity(); }
    float NormalGravity() const { return motor_.NormalGravity(); }
    float MoveSpeed() const { return motor_.MoveSpeed(); }
    float JumpForce() const { return motor_.JumpForce(); }
    bool FacingRight() const { return motor_.FacingRight(); }
    bool IsWallSliding() const { return motor_.IsWallSliding(); }
    bool IsLongJumping() const { return motor_.IsLongJumping(); }
    bool StandingOnElevator() const { return motor_.StandingOnPlatform(); }
    int AnimatorState() const { return prevAnimState; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadProfile();
    HeroMotor::Contacts Contacts() const;
    // The motor's events: what the hero shows and plays as it moves.
    void Flipped() override;
    void WallSlide(bool sliding) override;
    void Jumped(bool inAir) override;
    void HeadBumped(engine::Vec2 velocity) override;
    void Landed() override;
    void HandleAnimator();
    void Throw();
    void OnDamageReceived();
    void OnDeath();
    void OnDeathUpdate();
    void SampleRebornPosition();
    void SetSpritesEnabled(bool on);
    void SetAnimState(int state);
    engine::Routine Blink();
    engine::Routine Fade(float from, float to, float duration, bool thenComplete, bool thenBlink);
    engine::Routine DeathNote();
    float CameraBottomBound() const;

    HeroMotor motor_;
    engine::Vec2 rebornPosition;
    CharacterController2D* controller = nullptr;
    engine::Animator* animator = nullptr;
    Health* m_health = nullptr;
    AxeProjectile* axeProjectile = nullptr;
    float throwClipLength = 0; ///< seconds of the throw state's clip (0: no throw state)
    float throwTimeLeft = 0;
    std::vector<engine::SpriteRenderer*> sprites;
    int originSortingOrder = 0;
    int originSprtingLayer = 0;
    int prevAnimState = 0;
    int animStateId = 0;
    bool isAlive = true;
    bool shielded = false;
    float prevPosY = 0;
    float trackingTimeElapsed = 0;
    float trackingPeriod = 0.5f;
    engine::RoutineId blinkRoutine = 0;
};

} // namespace game
