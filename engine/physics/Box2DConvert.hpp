#pragma once
// Conversions between engine vectors and box2d's and walks over box2d shapes, for the physics
// module's own files.
#include <box2d/box2d.h>

#include "engine/core/Vector.hpp"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

/// Runs `f(fixture) -> bool keepGoing` for each fixture whose broad-phase box touches `box`.
template <class F> void QueryFixtures(b2World& world, const b2AABB& box, F&& f) {
    struct Callback : b2QueryCallback {
        F* fn;
        explicit Callback(F* g) : fn(g) {}
        bool ReportFixture(b2Fixture* fixture) override { return (*fn)(fixture); }
    } cb(&f);
    world.QueryAABB(&cb, box);
}

/// Runs `f(localPoint, radius)` for each corner of a polygon, each end of an edge and the centre of a
/// circle (with its radius; corners and ends have 0), without the skin box2d adds to polygons. False
/// for any other kind of shape, which it leaves alone.
template <class F> bool ForEachShapePoint(const b2Shape& s, F&& f) {
    switch (s.GetType()) {
    case b2Shape::e_polygon: {
        const auto& poly = static_cast<const b2PolygonShape&>(s);
        for (int32 i = 0; i < poly.m_count; ++i)
            f(poly.m_vertices[i], 0.0f);
        return true;
    }
    case b2Shape::e_circle: f(static_cast<const b2CircleShape&>(s).m_p, s.m_radius); return true;
    case b2Shape::e_edge: {
        const auto& e = static_cast<const b2EdgeShape&>(s);
        f(e.m_vertex1, 0.0f);
        f(e.m_vertex2, 0.0f);
        return true;
    }
    default: return false;
    }
}

} // namespace engine
