#pragma once
// A box collider: `size` centred on `offset`, in the object's local frame.
#include "engine/physics/Collider2D.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    /// Changes the size and rebuilds the shape.
    void SetSize(Vec2 s);

protected:
    void CreateShapes() override;
};

} // namespace engine
