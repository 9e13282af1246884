#pragma once
// Queries against the current World's physics. Every query includes triggers and takes a layer mask;
// none allocates once the caller's vectors have grown.
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // null: no hit
    Vec2 point;
    Vec2 normal;          // unit surface normal at the point; -direction for a ray starting inside
    float distance = 0;   // from the origin along the ray
    float fraction = 0;   // distance / the ray's length
    Vec2 centroid;        // where the ray's point was at the hit (the point, for rays)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Rays longer than this are cut to it (box2d needs an end point).
    static constexpr float kMaxRayLength = 100000;

    /// The closest collider on the ray. A ray that starts inside a collider's shape hits it at distance
    /// 0 with normal = -direction. An empty hit when nothing is there (or the direction is zero).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = LayerMask::All());
    /// Every collider on the ray (the closest hit of each), sorted by distance, into `results`
    /// (cleared first). Returns the count.
    static int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                          std::vector<RaycastHit2D>& results);

    /// The first collider containing the point / overlapping the circle / the box (size, rotated by
    /// `angle` degrees), or null.
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::All());
    /// Every such collider into `results` (cleared first); returns the count.
    static int OverlapPointAll(Vec2 point, std::vector<Collider2D*>& results, LayerMask mask = LayerMask::All());
    static int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                LayerMask mask = LayerMask::All());
    static int OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& results,
                             LayerMask mask = LayerMask::All());
    /// Up to results.size() such colliders into `results`; returns how many were written.
    static int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results,
                             LayerMask mask = LayerMask::All());
    static int OverlapBox(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                          LayerMask mask = LayerMask::All());

    /// Gravity of the current World's physics (default (0, -9.81)).
    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
};

} // namespace engine
