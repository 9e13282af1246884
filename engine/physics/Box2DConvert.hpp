#pragma once
// Conversions between engine vectors and box2d's, for the physics module's own files.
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

} // namespace engine
