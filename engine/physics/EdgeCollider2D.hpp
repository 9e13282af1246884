#pragma once
// A chain of two-sided segments through `points` (object-local, shifted by `offset`).
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    /// Replaces the points and rebuilds the segments.
    void SetPoints(std::vector<Vec2> p);

protected:
    void CreateShapes() override;
};

} // namespace engine
