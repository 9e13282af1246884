/*
 * Keeps the sleep flag and the object's active state in step, so a pool can find a free copy by
 * the flag alone.
 */
#include "game/core/PooledObject.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace game {

void PooledObject::Initialization() {
    object().SetActive(false);
    sleep = true;
}

void PooledObject::WakeUp() {
    object().SetActive(true);
    sleep = false;
}

void PooledObject::Sleep() {
    object().SetActive(false);
    sleep = true;
}

SB_COMPONENT(PooledObject) {}

} // namespace game
