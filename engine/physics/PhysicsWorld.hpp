#pragma once
// The physics of one World: the box2d world, the step in Phase::Physics and the events after it.
//
// Each fixed step: transforms written through objects since the last step go into their bodies (and
// into the shapes of colliders whose scale or place on their body changed); pending MovePosition
// moves become velocities; box2d steps by Time::FixedDelta() (8 velocity, 3 position iterations);
// the poses of moving bodies go back to their objects; then the overlap pass sends trigger events
// and the solid contacts of the step send collision events. Handlers run after the step and may
// create, destroy and change bodies.
//
// Triggers: every pair of live colliders where at least one is a trigger, whose layers meet
// (Project::LayersMeet) and which are not on the same Rigidbody2D (nor, without one, on the same
// object), whatever the body types. A pair that overlaps at a pass and did not at the previous one
// gets OnTriggerEnter2D, one that still does OnTriggerStay2D, one that no longer does
// OnTriggerExit2D. Shapes within box2d's skin (0.02 units between two polygons) count as
// overlapping. When a side stops being live (disabled, deactivated, destroyed) the exit of each of
// its pairs is sent at once, from its OnDisable. Events go to every enabled component of each
// collider's object and of its Rigidbody2D's object (once if that is the same object). Nothing is
// sent while the World tears a scene down.
//
// Collisions: solid contacts (box2d's, filtered by the same layer matrix) give OnCollisionEnter2D
// when two colliders start touching and OnCollisionExit2D at the first pass after they stop, with
// the first contact point of the pair. One-way shapes: see Collider2D::oneWay.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/ListLender.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

class b2World;
class b2Body;
class b2Fixture;
class b2Shape;
class b2Contact;
struct b2Transform;

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;
class QueryGrid;
struct RaycastHit2D;
struct Collision2D;

class PhysicsWorld {
public:
    /// The physics of `world`, made (and its step registered) on first use.
    static PhysicsWorld& Of(World& world);
    /// The physics of `world` if it has any yet.
    static PhysicsWorld* Find(const World& world);
    /// Made by the world as its service (use Of).
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    b2World& Box2D() { return *b2_; }
    World& Owner() const { return *world_; }

    /// One step of `dt` seconds with everything around it (see the top of this file). The World
    /// calls it in Phase::Physics; benchmarks and tools may call it directly.
    void Step(float dt);

    // --- queries (Physics2D forwards here); no allocation in steady state
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                   std::vector<RaycastHit2D>& out);
    /// The live colliders (each once, at most `limit`) whose shapes overlap a box2d shape placed at
    /// `xf`; triggers included. The list is reused by the next query.
    const std::vector<Collider2D*>& OverlapShape(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                                 size_t limit);
    /// The live colliders (each once, at most `limit`) containing the point.
    const std::vector<Collider2D*>& OverlapPoint(Vec2 p, LayerMask mask, size_t limit);

    // --- debug overlay data
    struct DebugRay {
        Vec2 origin, end; // `end` is the hit point when there was a hit
        bool hit = false;
    };
    static constexpr size_t kRayHistory = 256;
    /// The last rays cast (up to kRayHistory), oldest first.
    void RecentRays(std::vector<DebugRay>& out) const;
    struct DebugShape {
        enum class Kind { Polygon, Circle, Edge } kind = Kind::Polygon;
        const Collider2D* collider = nullptr;
        std::array<Vec2, 8> points{}; // world points (polygon vertices, or the edge's two ends)
        int count = 0;
        Vec2 center;
        float radius = 0;
        bool trigger = false, oneWay = false;
    };
    /// Appends the world shape of every live collider.
    void DebugShapes(std::vector<DebugShape>& out) const;
    size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    void Add(Collider2D* c);
    void Remove(Collider2D* c); // the collider stops being live: sends the exits of its pairs
    void Add(Rigidbody2D* r);
    void Remove(Rigidbody2D* r);
    void SyncTransforms(float dt);
    void WriteBack();
    void UpdateGrid();
    void KeepOldest(size_t limit); // found_ sorted by collider id, cut to `limit`
    void WakeOverlapping(const Collider2D& c);
    void TriggerPass();
    void CollisionPass();
    void RecordRay(Vec2 origin, Vec2 end, bool hit);
    bool StartsInside(Vec2 origin, Vec2 direction, LayerMask mask, RaycastHit2D* first,
                      std::vector<RaycastHit2D>* all);

    struct Pair {
        uint64_t key;
        Collider2D* a; // lower id
        Collider2D* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    enum class TriggerKind { Enter, Stay, Exit };
    struct TriggerEvent {
        TriggerKind kind;
        Handle<Collider2D> a, b;
    };
    struct Contact {
        uint64_t key;
        Handle<Collider2D> a, b; // a: lower id
        int count = 0;
        bool reported = false;
        Vec2 point, normal, relVelocity; // normal from a to b, velocity of b relative to a
    };
    struct CollisionEvent {
        bool enter;
        Handle<Collider2D> a, b;
        Vec2 point, normal, relVelocity;
    };
    void DeliverTrigger(TriggerKind kind, Collider2D& self, Collider2D& other);
    void DeliverCollision(bool enter, Collider2D& self, Collider2D& other, const Collision2D& c);

    World* world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<QueryGrid> grid_; // answers the queries and the trigger pass (box2d's tree serves its own step)
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> pairs_, scratchPairs_;
    // Lists of a removed collider's pairs: lent, so a removal allocates nothing once warm (an exit
    // handler may remove another collider meanwhile).
    ListLender<Pair> goneLists_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<Contact> contacts_;
    std::vector<CollisionEvent> collisionEvents_;
    std::vector<b2Contact*> passing_; // one-way contacts met from below or the side, off until they end
    std::vector<b2Contact*> pending_; // one-way contacts level with the top, off until judged again
    std::vector<Collider2D*> found_;
    std::vector<RaycastHit2D> hits_;
    std::array<DebugRay, kRayHistory> rays_{};
    size_t rayHead_ = 0, rayCount_ = 0;
    bool dispatching_ = false;
};

} // namespace engine
