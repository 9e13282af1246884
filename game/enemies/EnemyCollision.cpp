/*
 * Wires an enemy's health, contact rules and death report together and carries it from its first
 * hit to the removal of its body. Awake has to run first: it finds or adds the sibling components
 * and routes the health's callbacks into two virtual handlers. Damage from a contact or a bumped
 * brick goes to the health, whose death callback leads to OnDeath and the Dead state. OnDisable
 * reads that state, so a dead body stays in the world until it is switched off.
 */
#include "game/enemies/EnemyCollision.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/enemies/EnemyContact.hpp"
#include "game/enemies/EnemyDeath.hpp"
#include "game/enemies/EnemyTrigger.hpp"
#include "game/hero/Health.hpp"
#include "game/level/GameMaster.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

SB_ENUM_NAMES(game::EnemyCollision::State, "Idle", "MovingDown", "MovingUp", "Dead");

namespace game {

SB_COMPONENT(EnemyCollision) {
    t.Field("animator", &EnemyCollision::animator);
    t.Field("animStateName", &EnemyCollision::animStateName);
    t.Field("expaPoints", &EnemyCollision::expaPoints);
    t.Field("damage", &EnemyCollision::damage);
    t.Field("canBeCrushed", &EnemyCollision::canBeCrushed);
}

void EnemyCollision::Awake() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
    m_health = GetComponent<Health>();
    if (m_health) {
        // Virtual calls: a subclass's overrides are the ones bound.
        m_health->OnDamageReceived = [this] { OnDamageReceived(); };
        m_health->OnDeath = [this] { OnDeath(); };
    }
    contact = GetComponent<EnemyContact>();
    if (!contact) contact = object().AddComponent<EnemyContact>();
    death = GetComponent<EnemyDeath>();
    if (!death) death = object().AddComponent<EnemyDeath>();
    // Comes after the health and contact lookups because it needs both. The rules hold the
    // addresses of this component's own fields, so it must live as long as contacts are handled.
    contact->Bind(GetComponentInChildren<EnemyTrigger>(true), m_health, {&damage, &canBeCrushed});
    contact->hittable = [this] { return enabled(); };
    // Hashed once, so changing animStateName later has no effect on SetAnimState.
    animStateId = engine::Animator::StringToHash(animStateName);
    if (object().Parent()) object().SetParent(nullptr, true);
}

bool EnemyCollision::IsAlive() const { return m_health && m_health->IsAlive(); }

engine::Collider2D* EnemyCollision::Trigger() const { return contact ? contact->Trigger() : nullptr; }

bool EnemyCollision::PlayerIsStayingHere() const { return contact && contact->playerIsStayingHere; }

void EnemyCollision::SetAnimState(int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger(animStateId, value);
}

void EnemyCollision::Register(bool withDepth) {
    GameMaster* gm = GameMaster::Instance;
    if (!gm) return;
    int n = gm->EnemiesCount();
    // The count before the increment is the depth index: with 3 enemies counted and an enemy_dz of
    // 0.01, this one shifts by 0.03 in z and the count becomes 4.
    gm->SetEnemiesCount(n + 1);
    if (!withDepth) return;
    engine::Vec3 p = object().Position();
    p.z += static_cast<float>(n) * gm->enemy_dz;
    object().SetPosition(p);
}

void EnemyCollision::MoveBy(engine::Vec2 delta) {
    engine::Vec3 p = object().Position();
    // Keeps z, so the depth given by Register survives the move.
    object().SetPosition(engine::Vec3{p.x + delta.x, p.y + delta.y, p.z});
}

void EnemyCollision::GetHitFromBrickBelow(float hitDamage, float) {
    if (m_health) m_health->TakeDamage(hitDamage);
}

void EnemyCollision::OnDamageReceived() {
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->enemyHurt);
}

void EnemyCollision::OnDeath() {
    // A second death callback ends here, before any step below is repeated.
    if (state == State::Dead) return;
    // Nothing of a dead enemy goes on: no pending attack, sound or turn.
    StopAllRoutines();
    state = State::Dead;
    if (m_health) m_health->canReceiveDamage = false;
    // With the trigger off, the body left behind no longer touches the hero or catches weapons.
    if (engine::Collider2D* t = Trigger()) t->SetEnabled(false);
    SetAnimState(0);
    if (death) death->Report(expaPoints);
}

void EnemyCollision::OnDisable() {
    // A living enemy can be switched off and on again. The second test avoids asking for
    // destruction when the disabling is already part of it.
    if (state == State::Dead && !object().IsDestroying()) world().Destroy(&object());
}

} // namespace game
