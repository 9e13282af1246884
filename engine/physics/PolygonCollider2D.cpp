/*
 * Turns the collider's point list into physics shapes; a list that is too long, or that AddPolygon
 * turns down, is reported through Complain.
 */
#include "engine/physics/PolygonCollider2D.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(PolygonCollider2D) {
    t.Base<Collider2D>();
    t.Field("points", &PolygonCollider2D::points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    Refresh();
}

void PolygonCollider2D::CreateShapes() {
    // Exactly 64 points still pass; 65 end here, before AddPolygon sees them.
    if (points.size() > 64) {
        Complain("a polygon may have at most 64 points, this one has " + std::to_string(points.size()));
        return;
    }
    if (!AddPolygon(points.data(), static_cast<int>(points.size()), false))
        Complain("polygon of " + std::to_string(points.size()) +
                 " points is self-intersecting, degenerate or too small for the physics");
}

} // namespace engine
