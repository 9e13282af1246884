#pragma once
// The spider on its thread: hangs at its start point, lets itself down until its ground rays meet
// something (the nearest hit of all rays), an optional bottom bound or the farthest drop, waits,
// climbs back and waits again. The thread is a sprite stretched from the start point to the spider.
// Killed, it drops (from rest if it was climbing) and goes when switched off. It moves only while
// switched on; its waits run on while it is off.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/enemies/EnemyCollision.hpp"
#include "game/sound/Sound.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SpiderEnemyAI : public EnemyCollision {
public:
    // --- authored
    engine::Handle<engine::SpriteRenderer> spiderWeb; ///< the thread (Tiled or Sliced: its height is set)
    engine::LayerMask collisionMask;                  ///< what stops the descent
    float shellRadius = 0.05f;
    int verticalRayCount = 3;    ///< rays across the box's width; one ray is cast from the centre
    float moveDownSpeed = 4;
    float moveUpSpeed = 2;
    float gravity = -30;         ///< of the dead spider
    float timeStart = 0;
    float timeWaitInBottom = 2;
    float timeWaitInTop = 3;
    bool rayCasting = true;
    bool bottomBounded = false;
    float bottomBound = 0;       ///< lowest world y of the origin, when bottomBounded
    float maxDrop = 12;          ///< farthest descent below the start point when nothing else stops it
    Sound dropSound;

    // --- runtime
    engine::Vec2 velocity;

    float TopPositionY() const { return topPositionY; }
    /// Starts the wait at the top before the next descent (for animation clips).
    void MoveDown();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    void OnDeath() override;

private:
    engine::Routine StartHunt();
    engine::Routine Idle(float time, State nextState, float nextSpeed);
    void StartIdle(float time, State nextState, float nextSpeed);
    void MovingDown();
    void MovingUp();
    void FallingDown();
    void HandleSpiderWeb();

    float horizontalDistanceBetweenRays = 0;
    float topPositionY = 0;
    engine::Vec2 bottomRayOrigin;
    std::vector<engine::RaycastHit2D> hits;
};

} // namespace game
