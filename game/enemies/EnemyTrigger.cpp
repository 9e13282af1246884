/*
 * Sorts physics callbacks by the tag of the other object and hands its collider to the matching
 * handler. Entering is passed on for projectiles and the player, staying and leaving for the
 * player only, so a weapon is reported just as it enters.
 */
#include "game/enemies/EnemyTrigger.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "game/core/Tags.hpp"

namespace game {

SB_COMPONENT(EnemyTrigger) {}

namespace {
// Calling an empty std::function throws, so an unset handler is tested for first.
void Call(const EnemyTrigger::Handler& h, engine::Collider2D& c) {
    if (h) h(c);
}
} // namespace

void EnemyTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.object().CompareTag(Tags::Projectile)) Call(onTriggerProjectileEnter, other);
    else if (other.object().CompareTag(Tags::Player)) Call(onTriggerPlayerEnter, other);
}

void EnemyTrigger::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.object().CompareTag(Tags::Player)) Call(onTriggerPlayerStay, other);
}

void EnemyTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.object().CompareTag(Tags::Player)) Call(onTriggerPlayerExit, other);
}

void EnemyTrigger::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The pointer is tested first because the tag is read through it.
    if (collision.collider && collision.collider->object().CompareTag(Tags::Player))
        Call(onTriggerPlayerEnter, *collision.collider);
}

} // namespace game
