/*
 * Hands the point list to the base's chain builder, one segment per neighbouring pair, so n points
 * give at most n - 1 fixtures.
 */
#include "engine/physics/EdgeCollider2D.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(EdgeCollider2D) {
    t.Base<Collider2D>();
    t.Field("points", &EdgeCollider2D::points);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    Refresh();
}

void EdgeCollider2D::CreateShapes() {
    if (points.size() < 2) {
        Complain("an edge needs at least 2 points");
        return;
    }
    AddEdgeChain(points.data(), static_cast<int>(points.size()), false);
}

} // namespace engine
