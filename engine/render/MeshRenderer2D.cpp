/*
 * Draws a triangle mesh whose vertices carry their own colours. Draw tints them with the
 * renderer's colour into a reused buffer and passes them to the DrawContext with the object's
 * world matrix.
 */
#include "engine/render/MeshRenderer2D.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"

namespace engine {

void MeshRenderer2D::SetMesh(std::span<const Vec2> positions, std::span<const Color> vertexColors,
                             std::span<const int> triangleIndices) {
    vertices.assign(positions.begin(), positions.end());
    colors.assign(vertexColors.begin(), vertexColors.end());
    indices.assign(triangleIndices.begin(), triangleIndices.end());
}

Rect MeshRenderer2D::Bounds() const {
    const Affine& m = object().WorldMatrix();
    if (vertices.empty()) {
        Vec2 p = m.Apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    // Starting from the first vertex keeps the origin out of the box: world x of 5 and 8 gives x
    // 5, width 3.
    Vec2 p = m.Apply(vertices[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (const Vec2& v : vertices) {
        Vec2 w = m.Apply(v);
        x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void MeshRenderer2D::Draw(DrawContext& ctx) {
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Vertices beyond the end of colors count as white, so they take the renderer's colour
        // unchanged.
        Color c = i < colors.size() ? colors[i] : Color::White();
        scratch_[i] = {vertices[i], {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}, {}};
    }
    ctx.DrawGeometry(scratch_, indices, object().WorldMatrix());
}

SB_COMPONENT(MeshRenderer2D) {
    t.Base<Renderer2D>();
}

} // namespace engine
