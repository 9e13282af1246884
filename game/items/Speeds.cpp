/*
 * Starts the speed effect when collected, or refreshes the running one.
 */
#include "game/items/Speeds.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/items/SpeedsEffector.hpp"

namespace game {

SB_COMPONENT(Speeds) {
    t.Base<Item>();
    t.Field("effectorPrefab", &Speeds::effectorPrefab);
}

void Speeds::OnCollect(engine::Collider2D&) {
    if (SpeedsEffector* active = SpeedsEffector::self) {
        active->Refresh();
        return;
    }
    if (!effectorPrefab.empty()) {
        // The new object gets no Execute call, unlike those of Magnet and Shield, so starting the
        // effect is left to the object itself.
        world().Instantiate(effectorPrefab, object().Position());
    }
}

} // namespace game
