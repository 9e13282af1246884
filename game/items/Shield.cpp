/*
 * Starts the shield effect when collected, or refreshes the running one.
 */
#include "game/items/Shield.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/items/ShieldEffector.hpp"

namespace game {

SB_COMPONENT(Shield) {
    t.Base<Item>();
    t.Field("effectorPrefab", &Shield::effectorPrefab);
}

void Shield::OnCollect(engine::Collider2D&) {
    if (ShieldEffector* active = ShieldEffector::self) {
        active->Refresh();
        return;
    }
    if (!effectorPrefab.empty()) {
        engine::Object* o = world().Instantiate(effectorPrefab, object().Position());
        if (!o) return;
        // Instantiating alone does not shield the hero: Execute sets the flag, starts the
        // countdown and makes the effector the active one.
        if (auto* e = o->GetComponent<ShieldEffector>()) e->Execute();
    }
}

} // namespace game
