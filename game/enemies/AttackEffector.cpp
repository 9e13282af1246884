/*
 * Filters trigger callbacks down to the hero's, counts his colliders inside and passes each event
 * to whichever handler the owner stored.
 */
#include "game/enemies/AttackEffector.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/Tags.hpp"

namespace game {

SB_COMPONENT(AttackEffector) {}

void AttackEffector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.object().CompareTag(Tags::Player)) return;
    ++inside_;
    // A copy: the handler may replace itself.
    if (Handler h = enter) h();
}

void AttackEffector::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.object().CompareTag(Tags::Player)) return;
    if (Handler h = attack) h();
}

void AttackEffector::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.object().CompareTag(Tags::Player)) return;
    // OnDisable zeroes the count, so an exit reported after that finds 0 and must not take it
    // below.
    if (inside_ > 0) --inside_;
    if (Handler h = exit) h();
}

} // namespace game
