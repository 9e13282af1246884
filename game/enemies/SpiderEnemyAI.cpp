/*
 * A timed routine sets state and speed, then Update carries out the descent or climb until an end
 * point starts the next wait. The descent is cut short by whichever comes first: ground under the
 * rays, the optional bound or the farthest drop. Start measures the ray layout and the top height
 * once, and the later steps depend on both. The thread is resized after each move, so its length
 * matches the spider's new position.
 */
#include "game/enemies/SpiderEnemyAI.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/sound/SoundPlayer.hpp"

namespace game {

using engine::Vec2;

SB_COMPONENT(SpiderEnemyAI) {
    t.Base<EnemyCollision>();
    t.Field("spiderWeb", &SpiderEnemyAI::spiderWeb);
    t.Field("collisionMask", &SpiderEnemyAI::collisionMask);
    t.Field("shellRadius", &SpiderEnemyAI::shellRadius);
    t.Field("verticalRayCount", &SpiderEnemyAI::verticalRayCount);
    t.Field("moveDownSpeed", &SpiderEnemyAI::moveDownSpeed);
    t.Field("moveUpSpeed", &SpiderEnemyAI::moveUpSpeed);
    t.Field("gravity", &SpiderEnemyAI::gravity);
    t.Field("timeStart", &SpiderEnemyAI::timeStart);
    t.Field("timeWaitInBottom", &SpiderEnemyAI::timeWaitInBottom);
    t.Field("timeWaitInTop", &SpiderEnemyAI::timeWaitInTop);
    t.Field("rayCasting", &SpiderEnemyAI::rayCasting);
    t.Field("bottomBounded", &SpiderEnemyAI::bottomBounded);
    t.Field("bottomBound", &SpiderEnemyAI::bottomBound);
    t.Field("maxDrop", &SpiderEnemyAI::maxDrop);
    t.Field("dropSound", &SpiderEnemyAI::dropSound);
    t.Method("MoveDown", &SpiderEnemyAI::MoveDown);
}

void SpiderEnemyAI::Awake() {
    EnemyCollision::Awake();
    hits.reserve(8);
}

void SpiderEnemyAI::Start() {
    Vec2 pos = object().Position2();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        engine::Rect b = box->bounds();
        float width = std::max(0.0f, b.w - 2 * shellRadius);
        // The inset is taken off both sides: a box 1 wide with a 0.05 radius and 3 rays gives 0.9
        // / 2 = 0.45 between rays. A single ray needs no spacing, and the test avoids dividing by
        // zero.
        horizontalDistanceBetweenRays = verticalRayCount > 1 ? width / static_cast<float>(verticalRayCount - 1) : 0;
        // Kept relative to the spider, so MovingDown only adds the current position. Without a box
        // the offset stays zero and the rays start at the spider's own position.
        bottomRayOrigin = Vec2{b.x + shellRadius, b.y + shellRadius} - pos;
        // A single ray goes down the middle.
        if (verticalRayCount == 1) bottomRayOrigin.x += width / 2;
    }
    // Must be set before HandleSpiderWeb, which measures the thread from it.
    topPositionY = pos.y;
    HandleSpiderWeb();
    if (timeStart > 0) StartRoutine(StartHunt());
    else MoveDown();
    Register();
    SetEnabled(false);
}

void SpiderEnemyAI::MoveDown() {
    // StartHunt or a clip can call this after death; without the check StartIdle would overwrite
    // Dead and stop the fall.
    if (state == State::Dead) return;
    StartIdle(timeWaitInTop, State::MovingDown, -moveDownSpeed);
}

engine::Routine SpiderEnemyAI::StartHunt() {
    co_await engine::WaitSeconds(timeStart);
    MoveDown();
}

void SpiderEnemyAI::StartIdle(float time, State nextState, float nextSpeed) {
    state = State::Idle;
    StartRoutine(Idle(time, nextState, nextSpeed));
}

engine::Routine SpiderEnemyAI::Idle(float time, State nextState, float nextSpeed) {
    co_await engine::WaitSeconds(time);
    state = nextState;
    velocity.y = nextSpeed;
    if (nextState == State::MovingDown && enabled()) SoundPlayer::PlaySound(dropSound);
}

void SpiderEnemyAI::Update() {
    switch (state) {
    case State::Dead: FallingDown(); break;
    case State::MovingUp:
        MovingUp();
        HandleSpiderWeb();
        break;
    case State::MovingDown:
        MovingDown();
        HandleSpiderWeb();
        break;
    case State::Idle: break;
    }
}

void SpiderEnemyAI::MovingDown() {
    Vec2 step = velocity * engine::Time::Delta();
    bool stop = false;
    Vec2 pos = object().Position2();
    if (rayCasting && verticalRayCount > 0) {
        Vec2 base = pos + bottomRayOrigin;
        // Rays start shellRadius above the box's bottom, so that much is added to the step: 0.4
        // down with a 0.05 radius casts 0.45.
        float length = std::fabs(step.y) + shellRadius;
        // The nearest ground under any of the rays stops the descent, wherever that ray is.
        float nearest = -1;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vec2 origin{base.x + static_cast<float>(i) * horizontalDistanceBetweenRays, base.y};
            int n = engine::Physics2D::RaycastAll(origin, {0, -1}, length, collisionMask, hits);
            for (int k = 0; k < n; ++k) {
                const auto& h = hits[static_cast<size_t>(k)];
                if (h.collider->isTrigger) continue; // contact areas and pick-ups are not ground
                // Leaving at the first solid hit relies on the hits being listed nearest first.
                if (nearest < 0 || h.distance < nearest) nearest = h.distance;
                break;
            }
        }
        // Negative means no ray met ground. With a 0.05 radius, a hit at 0.3 gives a step of
        // -0.25; one at 0.02 lifts the spider by 0.03.
        if (nearest >= 0) {
            // The box's bottom lands on the hit (the rays start a skin above it).
            step.y = shellRadius - nearest;
            stop = true;
        }
    }
    float lowest = topPositionY - maxDrop;
    // The higher limit wins: from a top of 10, a drop of 12 allows -2, but a bound of 3 stops it
    // at 3.
    if (bottomBounded) lowest = std::max(lowest, bottomBound);
    // Tested after the rays, so a limit above the ground they found still wins.
    if (pos.y + step.y <= lowest) {
        // A bound below, or nothing found within the farthest drop: stop there and climb back.
        step.y = lowest - pos.y;
        stop = true;
    }
    MoveBy(step);
    if (stop) StartIdle(timeWaitInBottom, State::MovingUp, moveUpSpeed);
}

void SpiderEnemyAI::MovingUp() {
    MoveBy(velocity * engine::Time::Delta());
    engine::Vec3 p = object().Position();
    if (p.y >= topPositionY) {
        object().SetPosition(engine::Vec3{p.x, topPositionY, p.z});
        StartIdle(timeWaitInTop, State::MovingDown, -moveDownSpeed);
    }
}

void SpiderEnemyAI::FallingDown() {
    float dt = engine::Time::Delta();
    velocity.y += gravity * dt;
    MoveBy(velocity * dt);
}

void SpiderEnemyAI::HandleSpiderWeb() {
    engine::SpriteRenderer* web = spiderWeb.Get();
    if (!web) return;
    // Starting at 10 and hanging at 7.5 gives a length of 2.5; the clamp prevents a negative
    // height if the spider sits above its start.
    web->size.y = std::max(0.0f, topPositionY - object().Position().y);
}

void SpiderEnemyAI::OnDeath() {
    EnemyCollision::OnDeath();
    // The thread is hidden because FallingDown no longer resizes it. Waiting leaves velocity
    // untouched, so the check below also covers a spider killed at the top after a climb.
    if (engine::SpriteRenderer* web = spiderWeb.Get()) web->object().SetActive(false);
    // A climbing spider drops from rest; a descending one keeps its speed.
    if (velocity.y > 0) velocity.y = 0;
}

} // namespace game
