/*
 * Turns `radius` into a single circle fixture at the local origin; offset and scale come in when
 * the base adds it.
 */
#include "engine/physics/CircleCollider2D.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(CircleCollider2D) {
    t.Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::SetRadius(float r) {
    radius = r;
    Refresh();
}

void CircleCollider2D::CreateShapes() {
    if (!AddCircle({0, 0}, radius, false)) Complain("circle radius is too small for the physics");
}

} // namespace engine
