/*
 * Builds one four-corner polygon from `size`, so a 2 by 1 box spans -1..1 by -0.5..0.5 before the
 * base applies offset and scale.
 */
#include "engine/physics/BoxCollider2D.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(BoxCollider2D) {
    t.Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size);
}

void BoxCollider2D::SetSize(Vec2 s) {
    size = s;
    Refresh();
}

void BoxCollider2D::CreateShapes() {
    Vec2 h = size * 0.5f;
    Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    if (!AddPolygon(corners, 4, false)) Complain("box size is too small for the physics");
}

} // namespace engine
