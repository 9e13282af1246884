#include "game/enemies/ElvenAI.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"
#include "game/enemies/EnemyTrigger.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/Axe.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/mechanisms/HideSpikes.hpp"
#include "game/sound/BossSounds.hpp"

namespace game {

namespace {
// Animator values beyond the boss's own (0 idle, 1 moving, 2 dead, 3 hit, 4 attacking).
constexpr int kAnimDefenceless = 5;
} // namespace

SB_COMPONENT(ElvenAI) {
    t.Base<BossEnemyAI>();
    t.Field("bodyController", &ElvenAI::bodyController);
    t.Field("handsController", &ElvenAI::handsController);
    t.Field("muzzleAiming", &ElvenAI::muzzleAiming);
    t.Field("bodySlopeMultiplier", &ElvenAI::bodySlopeMultiplier);
    t.Field("bodyMinSlopeAngle", &ElvenAI::bodyMinSlopeAngle);
    t.Field("bodyMaxSlopeAngle", &ElvenAI::bodyMaxSlopeAngle);
    t.Field("defenselessDuration", &ElvenAI::defenselessDuration);
    t.Field("minDistanceAiming", &ElvenAI::minDistanceAiming);
    t.Field("hideSpikes", &ElvenAI::hideSpikes);
    t.Field("attackDuration", &ElvenAI::attackDuration);
    t.Field("minWalkTime", &ElvenAI::minWalkTime);
    t.Field("maxWalkTime", &ElvenAI::maxWalkTime);
    t.Field("minFlipWait", &ElvenAI::minFlipWait);
    t.Field("maxFlipWait", &ElvenAI::maxFlipWait);
}

void ElvenAI::ResetFight() {
    BossEnemyAI::ResetFight();
    // Axes are no weapon against it: its relay hands what enters to OnArrowBack instead.
    if (EnemyTrigger* relay = Relay())
        relay->onTriggerProjectileEnter = [this](engine::Collider2D& c) { OnArrowBack(c); };
    StraightenUp();
    // At the level's start the first phase is the walk; after a reborn, the one that was due.
    ApplyState();
}

void ElvenAI::Update() {
    if (state != State::DEAD) {
        if (PhaseDue(clock)) ApplyState();
        if (elvenState != WALK && state != State::DEAD) {
            if (state != State::IDLE) SetIdle();
            if (elvenState == ATTACK) PointWeapon();
        }
    }
    StopWhenHeroDead();
}

void ElvenAI::ApplyState() {
    elvenState = clock.next;
    switch (elvenState) {
    case WALK:
        SetVelocity();
        SetMove();
        StartWanderTurn(&elvenState, WALK, minFlipWait, maxFlipWait);
        clock.Set(engine::Random::Range(minWalkTime, maxWalkTime), ATTACK);
        break;
    case ATTACK:
        // A turn the walk had pending at a wall must not set it walking in the draw.
        StopIdleWait();
        state = State::IDLE;
        attackState = true;
        SetAnimState(4);
        if (BossSounds* s = BossBank()) s->PlayAttackCry();
        CoLaunchProjectile();
        clock.Set(attackDuration, DEFENCELESS);
        break;
    case DEFENCELESS:
        attackState = false;
        SetIdle();
        SetAnimState(kAnimDefenceless);
        StraightenUp();
        clock.Set(defenselessDuration, WALK);
        break;
    default:
        break;
    }
}

void ElvenAI::StraightenUp() {
    if (engine::Object* b = bodyController.Get()) b->SetLocalRotation(0);
    if (engine::Object* h = handsController.Get()) h->SetLocalRotation(0);
}

void ElvenAI::PointWeapon() {
    FaceOnHero();
    PlayerController* h = Hero();
    engine::Object* body = bodyController.Get();
    engine::Object* from = muzzleAiming.Get();
    if (!h || !from) return;
    const engine::Vec2 feet = h->object().Position2();
    const engine::Vec2 target = feet + aimOffset;
    // Feet to feet: a hero standing right by it keeps the pose as it was.
    if (std::fabs(feet.x - posX()) < minDistanceAiming.x && std::fabs(feet.y - object().Position().y) < minDistanceAiming.y)
        return;
    const engine::Vec2 d = target - from->Position2();
    const float face = mover() ? static_cast<float>(mover()->faceDir) : 1.0f;
    const float a = std::atan2(d.y, d.x * face) * engine::Mathf::Rad2Deg;
    const float b = std::clamp(a * bodySlopeMultiplier, bodyMinSlopeAngle, bodyMaxSlopeAngle);
    if (body) body->SetLocalRotation(b);
    if (engine::Object* hands = handsController.Get()) hands->SetLocalRotation(a - b);
}

void ElvenAI::OnArrowBack(engine::Collider2D& other) {
    if (state == State::DEAD || !IsAlive()) return;
    if (Axe* axe = other.object().GetComponent<Axe>()) {
        axe->OnEnemyHit();
        return;
    }
    // Its own arrow, turned back: it takes its own contact damage, and the arrow is spent.
    TakeHit(DamageKind::Arrow, damage);
    if (Arrow* arrow = other.object().GetComponentInParent<Arrow>()) arrow->object().SetActive(false);
}

bool ElvenAI::CanBeHurtBy(DamageKind kind) const {
    return kind == DamageKind::Arrow && state != State::DEAD && BossEnemyAI::CanBeHurtBy(kind);
}

void ElvenAI::OnEndHitted() {
    if (elvenState == DEFENCELESS) SetAnimState(kAnimDefenceless);
}

void ElvenAI::OnDeath() {
    if (state == State::DEAD) return;
    clock.running = false;
    DropWanderTurn();
    if (HideSpikes* spikes = hideSpikes.Get()) spikes->Hide();
    StraightenUp();
    BossEnemyAI::OnDeath();
}

void ElvenAI::OnHeroReborn() {
    if (state == State::DEAD) return;
    DropWanderTurn();
    StopIdleWait();
    // The base clears the fight and runs ResetFight, which enters the pending phase.
    BossEnemyAI::OnHeroReborn();
}

} // namespace game
