#pragma once
// A vertex-coloured triangle mesh in the object's local space (water surfaces). Set the vertices,
// colours and indices at run time: the vectors keep their capacity, so refilling them every frame
// does not allocate. The renderer's colour multiplies every vertex colour.
#include <span>
#include <vector>

#include "engine/render/DrawContext.hpp"
#include "engine/render/Renderer2D.hpp"

namespace engine {

class MeshRenderer2D : public Renderer2D {
public:
    /// Positions in local units; a colour per vertex (missing colours are white); three indices per
    /// triangle (out-of-range indices draw nothing for that triangle).
    std::vector<Vec2> vertices;
    std::vector<Color> colors;
    std::vector<int> indices;

    /// Copies a mesh in (reuses the vectors' storage).
    void SetMesh(std::span<const Vec2> positions, std::span<const Color> vertexColors,
                 std::span<const int> triangleIndices);
    /// World bounds of the vertices (empty at the object's position without vertices).
    Rect Bounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    std::vector<Vertex2D> scratch_;
};

} // namespace engine
