/*
 * Starts the magnet effect when collected, or refreshes the running one so that two never stack.
 */
#include "game/items/Magnet.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/items/MagnetEffector.hpp"

namespace game {

SB_COMPONENT(Magnet) {
    t.Base<Item>();
    t.Field("effectorPrefab", &Magnet::effectorPrefab);
}

void Magnet::OnCollect(engine::Collider2D&) {
    if (MagnetEffector* active = MagnetEffector::self) {
        // Refresh zeroes the elapsed time: with an actionTime of 5, a second magnet taken after 3
        // seconds makes about 8 in all.
        active->Refresh();
        return;
    }
    if (!effectorPrefab.empty()) {
        engine::Object* o = world().Instantiate(effectorPrefab, object().Position());
        if (!o) return;
        if (auto* e = o->GetComponent<MagnetEffector>()) e->Execute();
    }
}

} // namespace game
