#pragma once
// The base of every 2D collider: shapes attached to the nearest enabled Rigidbody2D on the object or
// its parents, or to a static body of their own. Shapes follow the object's transform (scale too,
// a negative x mirrors them); the collider's layer is its object's layer.
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/core/Vector.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
public:
    // --- authored (call Refresh after changing them at run time, or use the setters)
    /// A trigger is never solid: it sees overlaps (OnTriggerEnter2D/Stay2D/Exit2D) and is found by queries.
    bool isTrigger = false;
    /// Shape offset in the object's local frame.
    Vec2 offset{};
    float friction = 0.4f;
    /// 0: no bounce, 1: elastic.
    float bounciness = 0;
    /// Mass per unit area, for bodies whose mass comes from their colliders.
    float density = 1;
    /// Solid from every side for queries; a dynamic body meets it only from above (its local up).
    bool oneWay = false;

    ~Collider2D() override;

    /// The body component the shapes belong to, or null for a collider with a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// World bounding box of the shapes as they are now; an empty rect when the collider is not live.
    Rect bounds() const;
    int layer() const { return object().layer(); }
    /// True while enabled on an active object (the shapes exist).
    bool IsLive() const { return live_; }
    /// A number unique in this process, stable while the collider lives.
    uint32_t Id() const { return id_; }
    /// Whether the point lies inside one of the shapes (edges never contain points).
    bool OverlapPoint(Vec2 point) const;

    void SetTrigger(bool t);
    void SetOffset(Vec2 o);
    void SetFriction(float f);
    void SetBounciness(float b);
    void SetOneWay(bool w);
    /// Rebuilds the shapes from the current authored values.
    void Refresh();

    /// The box2d fixtures of this collider (empty while not live); for the physics module and debug views.
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    b2Body* Body() const { return body_; }
    /// Which collider a fixture belongs to and whether that fixture is one-way.
    static Collider2D* FromFixture(const b2Fixture* f);
    static bool IsOneWayFixture(const b2Fixture* f);

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;

    /// Adds the subclass's shapes; points given in the object's local frame go through ToBody().
    virtual void CreateShapes() = 0;
    /// Called just before every fixture goes (subclasses drop their own fixture lists).
    virtual void OnFixturesCleared() {}
    /// The collider object's local frame in the frame of the body its shapes are on.
    const Affine& ToBody() const { return toBody_; }
    /// Adds one fixture with this collider's material; returns null for a shape the physics can't take.
    b2Fixture* AddFixture(const b2Shape& shape, bool oneWayShape);
    /// Adds a convex polygon (object-local points, any order, any count: split when above 8) as fixtures.
    /// Returns false (adding nothing) for a concave, degenerate or too small polygon.
    bool AddPolygon(const Vec2* points, int count, bool oneWayShape, std::vector<b2Fixture*>* made = nullptr);
    /// Adds two-sided segments along a chain of object-local points.
    void AddEdgeChain(const Vec2* points, int count, bool oneWayShape, std::vector<b2Fixture*>* made = nullptr);
    /// Adds a circle (object-local centre; the radius grows with the larger scale axis).
    b2Fixture* AddCircle(Vec2 center, float radius, bool oneWayShape);
    /// Removes one fixture made by this collider.
    void RemoveFixture(b2Fixture* f);
    /// Logs a problem with this collider's shapes, naming the object.
    void Complain(const std::string& what) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    /// Finds the body to attach to, computes ToBody and builds the shapes.
    void Attach();
    /// Removes every fixture (and the own static body); pairs and ids stay.
    void Detach();
    Rigidbody2D* FindRigidbody() const;
    Affine ComputeToBody(b2Body* body) const;
    /// Wakes the bodies touching this collider's body.
    void WakeTouching();
    /// Re-places the fixtures in the physics world's query grid after the body moved.
    void UpdateGrid();
    /// Takes the fixtures out of the query grid (just before box2d destroys them).
    void LeaveGrid();

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    bool ownsBody_ = false, live_ = false;
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<uint32_t> gridSlots_; // each fixture's slot in the query grid, in the same order
    Affine toBody_;
    uint32_t id_;
    uint32_t syncedVersion_ = 0;
    int syncedLayer_ = 0;
    const Object* syncedParent_ = nullptr;
    size_t index_ = 0; // place in the physics world's collider list
};

} // namespace engine
