/*
 * Tells whether a control may act, from its own state and the canvas groups above it, and
 * registers the shared `interactable` field.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Starts at the control's own object, so a group on it counts too.
    for (const Object* o = &object(); o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

RectTransform* Selectable::GetRect() const {
    return GetComponent<RectTransform>();
}

SB_COMPONENT(Selectable) {
    t.Field("interactable", &Selectable::interactable);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

} // namespace engine
