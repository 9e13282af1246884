/*
 * Forwards each static query to the physics of the current World, and answers as for an empty
 * scene when there is none. Circle and box overlaps build their shape around the origin and let a
 * transform place it. The overlap lists come back as a reference to one list the PhysicsWorld
 * reuses, so each function copies from it or takes its front at once.
 */
#include "engine/physics/Physics2D.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {
PhysicsWorld* Current() {
    World* w = World::Current();
    return w ? &PhysicsWorld::Of(*w) : nullptr;
}
// A negative radius becomes 0, which makes the query test a single point.
b2CircleShape Circle(Vec2 center, float radius) {
    b2CircleShape c;
    c.m_p = ToB2(center);
    c.m_radius = std::max(radius, 0.0f);
    return c;
}
b2PolygonShape Box(Vec2 size) {
    b2PolygonShape b;
    // Half extents have a floor, so a size of 0 still gives box2d a polygon 0.001 across instead
    // of a flat one.
    b.SetAsBox(std::max(size.x * 0.5f, 0.0005f), std::max(size.y * 0.5f, 0.0005f));
    // Queries measure the box itself, without the skin box2d keeps around polygons.
    b.m_radius = 0;
    return b;
}
int CopyOut(const std::vector<Collider2D*>& found, std::vector<Collider2D*>& results) {
    results.assign(found.begin(), found.end());
    return static_cast<int>(results.size());
}
// Writes no more than the span holds and leaves the entries after the returned count as they were.
int CopyOut(const std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
    size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}
// The largest size_t: no list is longer, so KeepOldest cuts nothing.
constexpr size_t kAll = static_cast<size_t>(-1);
} // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* p = Current();
    return p ? p->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                          std::vector<RaycastHit2D>& results) {
    PhysicsWorld* p = Current();
    if (!p) {
        // PhysicsWorld::RaycastAll clears the list itself; without a World it must happen here, or
        // hits of an earlier call would remain.
        results.clear();
        return 0;
    }
    return p->RaycastAll(origin, direction, distance, mask, results);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    PhysicsWorld* p = Current();
    if (!p) return nullptr;
    // The list is sorted by id before it is cut to 1, so this is the collider made first among
    // those found.
    auto& found = p->OverlapPoint(point, mask, 1);
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    PhysicsWorld* p = Current();
    if (!p) return nullptr;
    auto& found = p->OverlapShape(Circle({0, 0}, radius), b2Transform(ToB2(center), b2Rot(0)), mask, 1);
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) {
    PhysicsWorld* p = Current();
    if (!p) return nullptr;
    auto& found = p->OverlapShape(Box(size), b2Transform(ToB2(center), b2Rot(angle * kDegToRad)), mask, 1);
    return found.empty() ? nullptr : found.front();
}

int Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, LayerMask mask) {
    // Cleared before the World is looked up, so that the early return leaves an empty list too.
    results.clear();
    PhysicsWorld* p = Current();
    return p ? CopyOut(p->OverlapPoint(point, mask, kAll), results) : 0;
}

int Physics2D::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results, LayerMask mask) {
    results.clear();
    PhysicsWorld* p = Current();
    if (!p) return 0;
    return CopyOut(p->OverlapShape(Circle({0, 0}, radius), b2Transform(ToB2(center), b2Rot(0)), mask, kAll), results);
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& results,
                             LayerMask mask) {
    results.clear();
    PhysicsWorld* p = Current();
    if (!p) return 0;
    return CopyOut(p->OverlapShape(Box(size), b2Transform(ToB2(center), b2Rot(angle * kDegToRad)), mask, kAll),
                   results);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
    PhysicsWorld* p = Current();
    if (!p) return 0;
    // The span's size is the limit; an empty span makes it 0 and the query returns before it
    // searches.
    return CopyOut(p->OverlapShape(Circle({0, 0}, radius), b2Transform(ToB2(center), b2Rot(0)), mask,
                                   results.size()),
                   results);
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results, LayerMask mask) {
    PhysicsWorld* p = Current();
    if (!p) return 0;
    return CopyOut(p->OverlapShape(Box(size), b2Transform(ToB2(center), b2Rot(angle * kDegToRad)), mask,
                                   results.size()),
                   results);
}

Vec2 Physics2D::Gravity() {
    PhysicsWorld* p = Current();
    // The same value a new PhysicsWorld starts with.
    return p ? p->Gravity() : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
    // Without a current World the value is dropped, not kept for a later one.
    if (PhysicsWorld* p = Current()) p->SetGravity(g);
}

} // namespace engine
