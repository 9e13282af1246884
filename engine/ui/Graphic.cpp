/*
 * Combines a graphic's colours for drawing and finds its rectangle; derived classes supply Draw.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

Color Graphic::DrawColor(float alpha) const {
    // Alphas multiply too: 0.5 in color, 1 in the tint and 0.5 passed in give 0.25.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

RectTransform* Graphic::GetRect() const {
    return GetComponent<RectTransform>();
}

SB_COMPONENT(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine
