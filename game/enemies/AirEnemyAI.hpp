#pragma once
// The flyer: a walker that floats. It flies back and forth, left and right or up and down, turning
// at walls (forward rays of its flying mover) and, on a bounded path, at two bounds placed relative
// to its start point. A vertical flyer always has bounds: authored ones on a bounded path, otherwise
// the ceiling and the floor found above and below its start (at most `openPathRange` away). Its body
// floats (no gravity, moved only by the mover) until it dies; then it drops under gravity, spinning,
// and goes when its post-mortem delay ends or when the camera switches it off.
#include "engine/core/Vector.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/sound/Sound.hpp"

namespace game {

class AirEnemyAI : public EnemyAI {
public:
    // --- authored
    bool boundedPath = false;          ///< turn at the bounds
    bool verticalMovement = false;     ///< fly up and down instead of left and right
    int flyDirection = 1;              ///< vertical direction: +1 up, -1 down
    engine::Vec2 bound1{-5, 0};        ///< from the start: left bound (horizontal) or top bound (vertical)
    engine::Vec2 bound2{5, 0};         ///< from the start: right bound (horizontal) or bottom bound (vertical)
    float openPathRange = 5;           ///< a vertical flyer without bounds flies at most this far up and down
    Sound flapSound;                   ///< played by the wing beat of the animation while on screen

    // --- runtime
    engine::Vec2 worldBound1;
    engine::Vec2 worldBound2;

    float GravityScale() const { return gravityScale; }
    /// The wing beat (an animation event): heard only while switched on and alive.
    void Flap();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

protected:
    void MoveState() override;
    void FlipFace() override;
    void SetVelocity() override;
    void OnDeath() override;

private:
    /// Bounds of a vertical flyer without authored ones: under the ceiling, over the floor.
    void FindOpenVerticalBounds();

    float gravityScale = 1;
};

} // namespace game
