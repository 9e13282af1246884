/*
 * Turns a collider's authored values into box2d fixtures and keeps them in step with its body.
 * Enabling registers with the PhysicsWorld, then attaches to a rigidbody's body or a new static
 * one; the subclass's CreateShapes calls the Add helpers, which map object-local points through
 * toBody_ and end in AddFixture. Refresh repeats that build on the same body, while Detach gives
 * the body up. fixtures_ and gridSlots_ run in parallel, and the grid has to be left before box2d
 * destroys the fixtures.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/QueryGrid.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

SB_COMPONENT(Collider2D) {
    t.Field("isTrigger", &Collider2D::isTrigger);
    t.Field("offset", &Collider2D::offset);
    t.Field("friction", &Collider2D::friction);
    t.Field("bounciness", &Collider2D::bounciness);
    t.Field("density", &Collider2D::density);
    t.Field("oneWay", &Collider2D::oneWay);
}

namespace {
uint32_t gNextColliderId = 1;
// Points closer than this are one point (box2d welds at half a linear slop).
constexpr float kWeld = 0.005f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull, counter-clockwise, without collinear points.
int Hull(const Vec2* pts, int n, Vec2* out) {
    Vec2 sorted[64];
    n = std::min(n, 64);
    std::copy(pts, pts + n, sorted);
    std::sort(sorted, sorted + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    int k = 0;
    // Monotone chain: this pass lays the lower hull from left to right, dropping the last point
    // while the turn to the next one is not clearly to the left.
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(out[k - 2], out[k - 1], sorted[i]) <= 1e-7f) --k;
        out[k++] = sorted[i];
    }
    // The upper hull, right to left. `lo` is fixed from the lower hull's length, so this pass
    // cannot pop points of the first one.
    for (int i = n - 2, lo = k + 1; i >= 0; --i) {
        while (k >= lo && Cross(out[k - 2], out[k - 1], sorted[i]) <= 1e-7f) --k;
        out[k++] = sorted[i];
    }
    // The second pass ends on the starting point again, so the last entry is a repeat and is not
    // counted.
    return k > 1 ? k - 1 : k;
}

// Shoelace sum, positive for counter-clockwise outlines; the sign is what tells AddPolygon to
// reverse a clockwise one.
float SignedArea(const Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 u = p[i], v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Projects p onto the segment and clamps, so a point past an end is measured to that end. A
// segment of no length is measured from a.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float l2 = ab.SqrLength();
    float t = l2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / l2, 0.0f, 1.0f) : 0;
    return (a + ab * t - p).Length();
}

// Each segment's ends must lie on different sides of the other's line; an end exactly on the line
// (0) counts with the negative side.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// No two edges that do not share a corner meet.
bool IsSimple(const Vec2* p, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner, and so do the first and the last edge, which meet
            // at p[0].
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, which keeps ear
// clipping from cutting along another corner.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
} // namespace

// Ids rise in construction order; PhysicsWorld builds its pair keys from them and uses them to
// settle ties.
Collider2D::Collider2D() : id_(gNextColliderId++) {}

void Collider2D::WakeTouching() {
    // box2d wakes the bodies touching a shape that goes, not those touching a static body it moves.
    if (!body_) return;
    for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

Collider2D::~Collider2D() {
    // OnDisable and PhysicsWorld's destructor both clear live_, so a collider already taken out
    // does nothing here. During destruction the virtual OnFixturesCleared resolves to the empty
    // one of this class.
    if (live_ && physics_) {
        live_ = false;
        Detach();
        physics_->Remove(this);
    }
}

Collider2D* Collider2D::FromFixture(const b2Fixture* f) {
    // box2d only hands out user data through a non-const call.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer & ~uintptr_t(1));
}
bool Collider2D::IsOneWayFixture(const b2Fixture* f) { return const_cast<b2Fixture*>(f)->GetUserData().pointer & 1; }

void Collider2D::OnEnable() {
    if (live_) return;
    physics_ = &PhysicsWorld::Of(world());
    live_ = true;
    physics_->Add(this);
    Attach();
    // Notes the state the shapes were just built from, so the next SyncTransforms finds nothing to
    // redo.
    syncedVersion_ = object().TransformVersion();
    syncedLayer_ = object().layer();
    syncedParent_ = object().Parent();
}

void Collider2D::OnDisable() {
    if (!live_) return;
    // Cleared before the exits go out: a handler that calls Refresh on this collider meanwhile
    // gets an early return.
    live_ = false;
    // The exits go out while the collider is still on its body, so the body's object hears them too.
    physics_->Remove(this);
    Detach();
}

// Walks from the collider's own object to the root and takes the first usable body; a component
// without a box2d body is passed over for one further up.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Object* o = &object(); o; o = o->Parent())
        for (auto& comp : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
                if (rb->body_ && !rb->IsDestroying()) return rb;
    return nullptr;
}

Affine Collider2D::ComputeToBody(b2Body*) const {
    // The body's pose is its owner object's position and rotation (without scale); whatever else the
    // world matrix holds (scale, mirroring, a child's offset) goes into the shapes.
    const Object& owner = rigidbody_ ? rigidbody_->object() : object();
    Affine body = Affine::TRS(owner.Position2(), owner.Rotation(), {1, 1});
    // Example: an object at (3,0) with scale 2 on its own body maps local (0.5,0) to world (4,0),
    // and the body's inverse makes that (1,0).
    return body.Inverse() * object().WorldMatrix();
}

void Collider2D::Attach() {
    rigidbody_ = FindRigidbody();
    b2World& w = physics_->Box2D();
    if (rigidbody_) {
        body_ = rigidbody_->body_;
        ownsBody_ = false;
        rigidbody_->colliders_.push_back(this);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(object().Position2());
        def.angle = object().Rotation() * kDegToRad;
        body_ = w.CreateBody(&def);
        ownsBody_ = true;
    }
    toBody_ = ComputeToBody(body_);
    CreateShapes();
    // box2d recomputes a body's mass when fixtures come or go, so this has to follow the last of
    // them.
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::Detach() {
    if (!body_) return;
    OnFixturesCleared();
    LeaveGrid();
    if (ownsBody_) {
        // Destroying the body takes its fixtures along; on a rigidbody's body, which stays, they
        // have to go one at a time.
        physics_->Box2D().DestroyBody(body_);
    } else {
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
        if (rigidbody_) {
            auto& list = rigidbody_->colliders_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
            rigidbody_->ApplyMass();
        }
    }
    fixtures_.clear();
    body_ = nullptr;
    rigidbody_ = nullptr;
    ownsBody_ = false;
}

// Does nothing while not live, since OnEnable builds from the current values anyway. The body and
// its pose stay; only the fixtures are replaced.
void Collider2D::Refresh() {
    if (!live_ || !body_) return;
    OnFixturesCleared();
    LeaveGrid();
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    toBody_ = ComputeToBody(body_);
    CreateShapes();
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::SetTrigger(bool t) {
    isTrigger = t;
    Refresh();
}
void Collider2D::SetOffset(Vec2 o) {
    offset = o;
    Refresh();
}
void Collider2D::SetOneWay(bool w) {
    oneWay = w;
    Refresh();
}
// Written straight into the fixtures without a rebuild; box2d keeps the friction it already mixed
// for existing contacts.
void Collider2D::SetFriction(float f) {
    friction = f;
    for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
}
void Collider2D::SetBounciness(float b) {
    bounciness = b;
    for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
}

Rect Collider2D::bounds() const {
    if (fixtures_.empty()) {
        Vec2 p = object().Position2();
        return {p.x, p.y, 0, 0};
    }
    // From the owner object's current pose, so a transform written since the last step counts.
    const Object& owner = rigidbody_ ? rigidbody_->object() : object();
    b2Transform xf(ToB2(owner.Position2()), b2Rot(owner.Rotation() * kDegToRad));
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    auto add = [&](const b2Vec2& local, float r) {
        Vec2 p = FromB2(b2Mul(xf, local));
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    // The outline itself, without the skin radius box2d adds to polygon boxes.
    for (const b2Fixture* f : fixtures_)
        ForEachShapePoint(*f->GetShape(), add);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Tests the pose box2d holds, so unlike bounds() it does not see a transform written since the
// last step.
bool Collider2D::OverlapPoint(Vec2 point) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

b2Fixture* Collider2D::AddFixture(const b2Shape& shape, bool oneWayShape) {
    if (!body_) return nullptr;
    b2FixtureDef def;
    // box2d clones the shape in CreateFixture, so callers can pass one that lives on their stack.
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    // Bit 0 of the pointer marks a one-way fixture (colliders are aligned far beyond that).
    def.userData.pointer = reinterpret_cast<uintptr_t>(this) | ((oneWay || oneWayShape) ? 1u : 0u);
    b2Fixture* f = body_->CreateFixture(&def);
    fixtures_.push_back(f);
    gridSlots_.push_back(physics_->grid_->Insert(f));
    return f;
}

void Collider2D::RemoveFixture(b2Fixture* f) {
    auto it = std::find(fixtures_.begin(), fixtures_.end(), f);
    if (it == fixtures_.end()) return;
    size_t i = static_cast<size_t>(it - fixtures_.begin());
    // Both lists fill the hole with their last entry, so they stay parallel: removing A from {A,
    // B, C} leaves {C, B} in each.
    physics_->grid_->Remove(gridSlots_[i]);
    *it = fixtures_.back();
    fixtures_.pop_back();
    gridSlots_[i] = gridSlots_.back();
    gridSlots_.pop_back();
    body_->DestroyFixture(f); // (box2d wakes the bodies that touched it)
}

void Collider2D::UpdateGrid() {
    for (uint32_t slot : gridSlots_) physics_->grid_->Update(slot);
}

void Collider2D::LeaveGrid() {
    for (uint32_t slot : gridSlots_) physics_->grid_->Remove(slot);
    gridSlots_.clear();
}

// Welds near duplicates, then emits one convex piece, a fan of pieces, or triangles for a concave
// outline. The points are read as an outline in order, in either direction. Fewer than 3 or more
// than 64 points, a tiny area or crossing edges give false.
bool Collider2D::AddPolygon(const Vec2* points, int count, bool oneWayShape, std::vector<b2Fixture*>* made) {
    if (count < 3 || count > 64) return false;
    Vec2 pts[64];
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // Distances are taken after the transform, so scale counts: points 0.04 apart at scale 0.1
        // end up 0.004 apart and become one.
        Vec2 p = toBody_.Apply(points[i] + offset);
        if (n > 0 && (Vec2::Distance(p, pts[n - 1]) < kWeld)) continue;
        pts[n++] = p;
    }
    while (n > 1 && Vec2::Distance(pts[0], pts[n - 1]) < kWeld) --n;
    if (n < 3) return false;
    Vec2 hull[130];
    int h = Hull(pts, n, hull);
    if (h < 3 || SignedArea(hull, h) < 1e-5f) return false;
    auto emit = [&](const Vec2* p, int k) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < k; ++i) v[i] = ToB2(p[i]);
        b2PolygonShape poly;
        poly.Set(v, k);
        if (b2Fixture* f = AddFixture(poly, oneWayShape); f && made) made->push_back(f);
    };
    if (n > 3 && !IsSimple(pts, n)) return false;
    bool convex = true;
    // Convex means each point lies on the hull's outline within kWeld, so extra points along a
    // straight side do not make the outline concave.
    for (int i = 0; i < n && convex; ++i) {
        bool onHull = false;
        for (int k = 0; k < h && !onHull; ++k) onHull = DistanceToSegment(pts[i], hull[k], hull[(k + 1) % h]) < kWeld;
        convex = onHull;
    }
    if (convex) {
        // A fan of pieces of at most 8 vertices each, sharing hull[0].
        if (h <= b2_maxPolygonVertices) {
            emit(hull, h);
            return true;
        }
        // Each piece holds hull[0] and up to 7 vertices in a row, and the next starts on the last
        // of these so that they share an edge. With 10 vertices: 0,1..7 and then 0,7,8,9.
        for (int start = 1; start < h - 1; start += b2_maxPolygonVertices - 2) {
            Vec2 piece[b2_maxPolygonVertices];
            int k = 0;
            piece[k++] = hull[0];
            for (int i = start; i < h && k < b2_maxPolygonVertices; ++i) piece[k++] = hull[i];
            emit(piece, k);
        }
        return true;
    }
    // Concave: ear clipping into triangles.
    if (SignedArea(pts, n) < 0) std::reverse(pts, pts + n);
    int idx[64];
    for (int i = 0; i < n; ++i) idx[i] = i;
    int m = n, guard = 0;
    // Each pass cuts one corner off the outline held in idx, until three are left for the final
    // triangle.
    while (m > 3 && guard++ < 4096) {
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            Vec2 a = pts[idx[(i + m - 1) % m]], b = pts[idx[i]], c = pts[idx[(i + 1) % m]];
            // A corner that turns right or is almost straight is no ear.
            if (Cross(a, b, c) <= 1e-7f) continue;
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                int j = idx[k];
                if (j == idx[(i + m - 1) % m] || j == idx[i] || j == idx[(i + 1) % m]) continue;
                empty = !InTriangle(pts[j], a, b, c);
            }
            if (!empty) continue;
            Vec2 tri[3] = {a, b, c};
            // A sliver still leaves the outline, but gets no fixture.
            if (SignedArea(tri, 3) > 1e-6f) emit(tri, 3);
            std::copy(idx + i + 1, idx + m, idx + i);
            --m;
            clipped = true;
            break;
        }
        if (!clipped) return false; // self-intersecting
    }
    Vec2 tri[3] = {pts[idx[0]], pts[idx[1]], pts[idx[2]]};
    if (SignedArea(tri, 3) > 1e-6f) emit(tri, 3);
    return true;
}

void Collider2D::AddEdgeChain(const Vec2* points, int count, bool oneWayShape, std::vector<b2Fixture*>* made) {
    // The chain stays open: 4 points give up to 3 segments, and the last point is not joined to
    // the first.
    for (int i = 0; i + 1 < count; ++i) {
        Vec2 a = toBody_.Apply(points[i] + offset), b = toBody_.Apply(points[i + 1] + offset);
        if (Vec2::Distance(a, b) < kWeld) continue;
        b2EdgeShape e;
        e.SetTwoSided(ToB2(a), ToB2(b));
        if (b2Fixture* f = AddFixture(e, oneWayShape); f && made) made->push_back(f);
    }
}

b2Fixture* Collider2D::AddCircle(Vec2 center, float radius, bool oneWayShape) {
    const Affine& m = toBody_;
    // The lengths of the matrix's two axes. With scale (2,3) and no rotation they are 2 and 3, so
    // a radius of 0.5 becomes 1.5.
    float scale = std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
    b2CircleShape c;
    c.m_p = ToB2(m.Apply(center + offset));
    c.m_radius = radius * scale;
    // Written as a negation so that a radius that is not a number is refused too.
    if (!(c.m_radius > 0.001f)) return nullptr;
    return AddFixture(c, oneWayShape);
}

void Collider2D::Complain(const std::string& what) const {
    Log("physics: object \"" + object().name() + "\" (" + type().name + "): " + what);
}

} // namespace engine
