#pragma once
// A circle collider of `radius` around `offset`; a non-uniform scale takes the larger axis.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void SetRadius(float r);

protected:
    void CreateShapes() override;
};

} // namespace engine
