#pragma once
// The hero: runs under the horizontal touch axis, jumps (air jumps, long jumps held on the button,
// wall slides and wall jumps), bumps tiles with its head, rides moving platforms, takes damage with
// a blink of invulnerability, dies (a hop and a fall off the screen), fades out and is reborn.
// Input is latched once per frame in Update; all movement happens in FixedUpdate through the
// CharacterController2D on the same object. Velocities in world units per second, gravities in
// world units per second squared (negative is down).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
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

class PlayerController : public engine::Component {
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

    // --- authored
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
    engine::Vec2 Velocity() const { return velocity; }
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
    const engine::Component* ElevatorOwner() const { return elevatorOwner.Get(); }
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
    int JumpRemaining() const { return jumpRemaining; }
    float CurrentGravity() const { return gravity; }
    float NormalGravity() const { return normalGravity; }
    float MoveSpeed() const { return moveSpeed; }
    float JumpForce() const { return jumpForce; }
    bool FacingRight() const { return facingRight; }
    bool IsWallSliding() const { return wallSliding; }
    bool IsLongJumping() const { return isLongJumping; }
    bool StandingOnElevator() const { return standingOnElevator; }
    int AnimatorState() const { return prevAnimState; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadProfile();
    void HandleVelocity(float step);
    void HandleWallSliding();
    void JumpOnInputDown();
    void JumpOnInputUp();
    void JumpOnInputHold(float step);
    void Jump(bool inAir = false);
    void Flip();
    void HandleAnimator();
    void HeadBump(const engine::RaycastHit2D& hit);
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

    bool facingRight = true;
    engine::Vec2 velocity;
    engine::Vec2 elevatorDeltaMovement;
    engine::Vec2 rebornPosition;
    CharacterController2D* controller = nullptr;
    engine::Animator* animator = nullptr;
    Health* m_health = nullptr;
    AxeProjectile* axeProjectile = nullptr;
    float throwClipLength = 0; ///< seconds of the throw state's clip (0: no throw state)
    float throwTimeLeft = 0;
    std::vector<engine::SpriteRenderer*> sprites;
    engine::Handle<engine::Component> elevatorOwner;
    RideablePlatform* elevatorTrigger = nullptr;
    int originSortingOrder = 0;
    int originSprtingLayer = 0;
    int prevAnimState = 0;
    int animStateId = 0;
    int jumpRemaining = 1;
    int wallDirX = 0;
    bool isLongJumping = false;
    bool jumpInputWasPressed = false;
    bool inputWasJumpDown = false;
    bool inputWasJumpUp = false;
    bool standingOnElevator = false;
    bool jumpingOffWall = false;
    bool fromGround = false;
    bool wallSliding = false;
    bool isAlive = true;
    bool shielded = false;
    float prevPosY = 0;
    float moveSpeed = 0, jumpForce = 0, originMoveSpeed = 0, originJumpForce = 0;
    float originNormalGravity = 0, originLongJumpGravity = 0, normalGravity = 0;
    double lastJumpTime = 0;
    float timeElapsedWallJumping = 0;
    float jumpHoldTime = 0;
    float trackingTimeElapsed = 0;
    float trackingPeriod = 0.5f;
    engine::RoutineId blinkRoutine = 0;
};

} // namespace game
