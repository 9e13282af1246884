/*
 * Start detaches the children first, so that deactivating the object no longer reaches them.
 */
#include "game/core/DetachChildren.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace game {

void DetachChildren::Start() {
    object().DetachChildren();
    object().SetActive(false);
}

SB_COMPONENT(DetachChildren) {}

} // namespace game
