#pragma once
// A polygon collider through `points` (object-local, shifted by `offset`). A convex polygon of more
// than 8 points is split into convex pieces and a concave one into triangles; a self-intersecting,
// degenerate or too small polygon makes no shape and logs an error naming the object.
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    /// Replaces the points and rebuilds the shape.
    void SetPoints(std::vector<Vec2> p);

protected:
    void CreateShapes() override;
};

} // namespace engine
