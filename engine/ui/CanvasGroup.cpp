/*
 * Registers the settings of CanvasGroup under their field names; no logic runs here.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(CanvasGroup) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace engine
