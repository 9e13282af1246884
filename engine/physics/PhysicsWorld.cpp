/*
 * Runs the physics of one World. The constructor registers a system that calls Step, which pushes
 * changed transforms into box2d, solves, writes poses back, re-places fixtures in the query grid
 * and then tells components what met or parted. Solid contacts are counted by the Listener while
 * box2d works and are reported afterwards, as handlers may change anything. Trigger pairs come
 * from a separate pass over the grid, compared with those of the step before. Queries use the same
 * grid and settle order by collider id, so results do not hang on how its cells are walked.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Box2DConvert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/QueryGrid.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

namespace {
// The lower id goes into the high half, so both argument orders give one key: ids 7 and 3 give (3
// << 32) | 7 either way.
uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->Id(), y = b->Id();
    return x < y ? (x << 32) | y : (y << 32) | x;
}

// A point that is not a number would lie inside every polygon (each of box2d's side tests fails).
bool FinitePoint(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Allows for rounding in the matrix product, which would otherwise have shapes rebuilt after plain
// movement.
bool Near(const Affine& m, const Affine& n) {
    constexpr float e = 1e-5f;
    return std::fabs(m.a - n.a) < e && std::fabs(m.b - n.b) < e && std::fabs(m.c - n.c) < e &&
           std::fabs(m.d - n.d) < e && std::fabs(m.tx - n.tx) < e && std::fabs(m.ty - n.ty) < e;
}
} // namespace

// ---------------------------------------------------------------- box2d callbacks

class PhysicsWorld::Listener : public b2ContactFilter, public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& p) : p_(p) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // Triggers never touch solidly: their overlaps come from the engine's own pass.
        if (fa->IsSensor() || fb->IsSensor()) return false;
        // This replaces box2d's own category filter, so layers alone decide for solid fixtures.
        // box2d keeps the answer for a contact it has made; after a layer change Refilter makes it
        // ask again.
        return Project::LayersMeet(Collider2D::FromFixture(fa)->layer(),
                                   Collider2D::FromFixture(fb)->layer());
    }

    void BeginContact(b2Contact* c) override {
        b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        // A contact put on the passing or pending list is not counted, so no collision event comes
        // from it. The raw pointer is good until EndContact, which takes it off the list.
        if (Collider2D::IsOneWayFixture(fa) || Collider2D::IsOneWayFixture(fb)) {
            switch (Judge(c)) {
            case OneWay::Passing:
                p_.passing_.push_back(c);
                return;
            case OneWay::Pending:
                p_.pending_.push_back(c);
                return;
            case OneWay::Solid:
                break;
            }
        }
        Count(c);
    }

    // A solid contact began: the pair's count goes up; its first contact is kept for the event.
    void Count(b2Contact* c) {
        b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
        Collider2D *a = Collider2D::FromFixture(fa), *b = Collider2D::FromFixture(fb);
        uint64_t key = PairKey(a, b);
        auto it = std::find_if(p_.contacts_.begin(), p_.contacts_.end(),
                               [&](const Contact& e) { return e.key == key; });
        if (it == p_.contacts_.end()) {
            // Side a is the collider with the lower id, whichever fixture box2d calls A; normal
            // and velocity are turned to match.
            bool swap = a->Id() > b->Id();
            Contact e;
            e.key = key;
            e.a = Handle<Collider2D>(swap ? b : a);
            e.b = Handle<Collider2D>(swap ? a : b);
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Without a manifold point the position of fixture A's body stands in.
            b2Vec2 point = c->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
            // box2d's normal points from fixture A to B; after the swap it points from e.a to e.b.
            b2Vec2 n = swap ? -wm.normal : wm.normal;
            b2Body* ba = (swap ? fb : fa)->GetBody();
            b2Body* bb = (swap ? fa : fb)->GetBody();
            e.point = FromB2(point);
            e.normal = FromB2(n);
            // The velocity of side b as seen from side a at the contact point. CollisionPass
            // negates it for a.
            e.relVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(point) -
                                   ba->GetLinearVelocityFromWorldPoint(point));
            p_.contacts_.push_back(std::move(e));
            it = p_.contacts_.end() - 1;
        }
        // Counts touching fixture pairs, not colliders: a box resting on two fixtures of one
        // collider counts 2, and the pair ends when both have let go.
        ++it->count;
    }

    // Fills the hole with the last entry, so the list's order is not kept. The result tells
    // whether the contact was on the list.
    static bool Take(std::vector<b2Contact*>& list, b2Contact* c) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it == list.end()) return false;
        *it = list.back();
        list.pop_back();
        return true;
    }

    void EndContact(b2Contact* c) override {
        b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        // These contacts were not counted when they began, so their end must not lower the pair's
        // count.
        if (Take(p_.passing_, c) || Take(p_.pending_, c)) return;
        uint64_t key = PairKey(Collider2D::FromFixture(fa), Collider2D::FromFixture(fb));
        for (auto& e : p_.contacts_)
            if (e.key == key) {
                // An entry at 0 stays until CollisionPass. If the pair touches again before that,
                // as after a Refresh that rebuilds fixtures in place, the count rises again and
                // neither exit nor enter is sent.
                --e.count;
                break;
            }
    }

    void PreSolve(b2Contact* c, const b2Manifold*) override {
        // box2d re-enables every contact before each solve, so passing ones are switched off again.
        if (p_.passing_.empty() && p_.pending_.empty()) return;
        if (std::find(p_.passing_.begin(), p_.passing_.end(), c) != p_.passing_.end()) {
            c->SetEnabled(false);
            return;
        }
        // On neither list: an ordinary contact, or one already found solid, which stays enabled.
        if (std::find(p_.pending_.begin(), p_.pending_.end(), c) == p_.pending_.end()) return;
        switch (Judge(c)) {
        case OneWay::Solid:
            Take(p_.pending_, c);
            // Counted from now on, so the enter event goes out after this step. The return skips
            // the switching off below.
            Count(c);
            return;
        case OneWay::Passing:
            Take(p_.pending_, c);
            p_.passing_.push_back(c);
            break;
        case OneWay::Pending:
            break;
        }
        c->SetEnabled(false);
    }

private:
    // A one-way fixture is solid for a dynamic body that comes from above (its local up) and is not
    // moving up through it (Solid); a body coming from below or from the side passes until the
    // contact ends (Passing). A body level with the top whose contact box2d gives a side normal (it
    // walks on from level ground) is neither blocked nor let through yet (Pending): it is judged
    // again each step until the normal points up or the body sinks below the top.
    enum class OneWay { Solid, Passing, Pending };
    OneWay Judge(b2Contact* c) const {
        b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
        // When both fixtures are one-way, A is taken as the platform.
        bool aIsPlatform = Collider2D::IsOneWayFixture(fa);
        b2Fixture* platform = aIsPlatform ? fa : fb;
        b2Fixture* other = aIsPlatform ? fb : fa;
        // Passing through is for dynamic bodies; other types meet the platform as a solid.
        if (other->GetBody()->GetType() != b2_dynamicBody) return OneWay::Solid;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        b2Vec2 n = aIsPlatform ? wm.normal : -wm.normal; // from the platform to the other body
        b2Vec2 up = platform->GetBody()->GetWorldVector(b2Vec2(0, 1));
        float downSpeed = 0;
        int count = c->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            b2Vec2 rel = other->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[i]) -
                         platform->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[i]);
            float along = b2Dot(rel, up);
            // One contact point rising faster than 0.05 along the platform's up is enough to let
            // the body through, whatever the normal says.
            if (along > 0.05f) return OneWay::Passing;
            downSpeed = std::max(downSpeed, -along);
        }
        // A dot product of 0.5 is 60 degrees: the normal may lean that far from the platform's up
        // and still count as landing on top.
        if (b2Dot(n, up) >= 0.5f) return OneWay::Solid;
        // Grants the distance the body may have sunk within one step. Falling at 5 with a step of
        // 0.02 allows 0.05 + 0.1 = 0.15 below the top.
        float tolerance = 0.05f + downSpeed * stepLength;
        // Compares the body's lowest point with the platform's highest, both along the platform's
        // up, so rotated platforms work the same way.
        bool level = Extent(other, up, false) >= Extent(platform, up, true) - tolerance;
        return level ? OneWay::Pending : OneWay::Passing;
    }
    // The highest (top) or lowest point of a fixture along `up`.
    static float Extent(const b2Fixture* f, b2Vec2 up, bool top) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        // Starts at the far extreme, so that the first point replaces it.
        float best = top ? -1e30f : 1e30f;
        auto take = [&](const b2Vec2& local, float r) {
            float h = b2Dot(b2Mul(xf, local), up);
            best = top ? std::max(best, h + r) : std::min(best, h - r);
        };
        // A shape kind without points to visit is measured at its body's origin.
        if (!ForEachShapePoint(*s, take)) take(b2Vec2_zero, 0);
        return best;
    }

public:
    // Step sets this before each solve, as Judge's tolerance grows with it.
    float stepLength = 0.02f;

private:
    PhysicsWorld& p_;
};

// ---------------------------------------------------------------- life

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.Service<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    return world.FindService<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {
    Project::EnsureLoaded();
    b2_ = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    listener_ = std::make_unique<Listener>(*this);
    grid_ = std::make_unique<QueryGrid>();
    b2_->SetContactFilter(listener_.get());
    b2_->SetContactListener(listener_.get());
    colliders_.reserve(256);
    bodies_.reserve(128);
    world.AddSystem(Phase::Physics, [this] { Step(Time::FixedDelta()); });
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still registered forgets its box2d objects, which go with the box2d world.
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->gridSlots_.clear();
        c->body_ = nullptr;
        // Makes the collider's later OnDisable and destructor return early instead of reaching for
        // this world.
        c->live_ = false;
        c->physics_ = nullptr;
    }
    for (Rigidbody2D* r : bodies_) {
        r->body_ = nullptr;
        r->physics_ = nullptr;
    }
    b2_->SetContactListener(nullptr);
    b2_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(b2_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    b2_->SetGravity(ToB2(g));
}

// The stored index lets Remove find the entry without a search; whatever moves entries has to
// update it.
void PhysicsWorld::Add(Collider2D* c) {
    c->index_ = colliders_.size();
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider2D* c) {
    size_t i = c->index_;
    // Checks that the slot still holds c, so removing a collider that is no longer listed changes
    // nothing.
    if (i < colliders_.size() && colliders_[i] == c) {
        colliders_[i] = colliders_.back();
        // The index is set before the pop, which also works when c is itself the last entry.
        colliders_[i]->index_ = i;
        colliders_.pop_back();
    }
    // The exits of its pairs go out now, while both sides are still readable.
    auto touches = [c](const Pair& p) { return p.a == c || p.b == c; };
    if (std::none_of(pairs_.begin(), pairs_.end(), touches)) return;
    // The pairs go into a list lent to this call before any handler runs. A handler may disable
    // another collider, which enters Remove again and edits pairs_.
    auto gone = goneLists_.Lend();
    for (const Pair& p : pairs_)
        if (touches(p)) gone->push_back(p);
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), touches), pairs_.end());
    if (!world_->TearingDown())
        for (const Pair& p : *gone) {
            // Either side may be destroyed by the first delivery, so handles are checked before
            // each use of the raw pointers.
            Handle<Collider2D> self(c), other(p.a == c ? p.b : p.a);
            if (other) DeliverTrigger(TriggerKind::Exit, *other, *c);
            if (self && other) DeliverTrigger(TriggerKind::Exit, *c, *other);
        }
}

void PhysicsWorld::Add(Rigidbody2D* r) {
    r->index_ = bodies_.size();
    bodies_.push_back(r);
}

void PhysicsWorld::Remove(Rigidbody2D* r) {
    size_t i = r->index_;
    if (i < bodies_.size() && bodies_[i] == r) {
        bodies_[i] = bodies_.back();
        bodies_[i]->index_ = i;
        bodies_.pop_back();
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::SyncTransforms(float dt) {
    for (Rigidbody2D* r : bodies_) {
        b2Body* b = r->body_;
        Object& o = r->object();
        // The version differs when something other than WriteBack has moved the object, as
        // WriteBack stores the version it leaves behind.
        if (o.TransformVersion() != r->syncedVersion_) {
            b->SetTransform(ToB2(o.Position2()), o.Rotation() * kDegToRad);
            // Awake, so that what it was moved into (even a sleeping body) is met this step.
            if (b->GetType() != b2_staticBody) b->SetAwake(true);
            else r->UpdateGrid(); // (moving bodies are re-placed after the step)
            r->syncedVersion_ = o.TransformVersion();
        }
        if (r->moving_) {
            // Kept aside because the velocity set next only serves to reach the target; WriteBack
            // puts this one back.
            r->savedVelocity_ = FromB2(b->GetLinearVelocity());
            // The velocity that covers the remaining way in one step: from 1 to 1.5 with dt 0.02
            // is 25. Going by velocity instead of a jump lets the body push what it meets.
            b->SetLinearVelocity(ToB2((r->moveTarget_ - FromB2(b->GetPosition())) / dt));
            b->SetAwake(true);
        }
        if (r->rotating_) {
            r->savedAngular_ = b->GetAngularVelocity();
            // The same for the angle; the target is in degrees while box2d works in radians.
            b->SetAngularVelocity((r->rotateTarget_ * kDegToRad - b->GetAngle()) / dt);
            b->SetAwake(true);
        }
    }
    for (Collider2D* c : colliders_) {
        Object& o = c->object();
        // When a child moves along with its body the version changes but ComputeToBody gives the
        // same matrix, so the shapes are kept.
        if (o.TransformVersion() != c->syncedVersion_) {
            if (o.Parent() != c->syncedParent_) {
                // Reparented: the nearest body up the chain may be another one now.
                c->syncedParent_ = o.Parent();
                if (c->FindRigidbody() != c->rigidbody_) {
                    // Detach before Attach, since Attach overwrites body_ and rigidbody_, which
                    // Detach needs to take the old fixtures off.
                    c->Detach();
                    c->Attach();
                }
            }
            if (c->ownsBody_) {
                // Before the move this wakes the bodies touching at the old place; WakeOverlapping
                // afterwards wakes those at the new one. Without the first, a body asleep on a
                // floor that is moved away would hang in the air.
                c->WakeTouching();
                c->body_->SetTransform(ToB2(o.Position2()), o.Rotation() * kDegToRad);
                c->UpdateGrid();
                WakeOverlapping(*c);
            }
            // A changed scale, or a child collider moved on its body, needs new shapes.
            if (!Near(c->ComputeToBody(c->body_), c->toBody_)) c->Refresh();
            c->syncedVersion_ = o.TransformVersion();
        }
        if (o.layer() != c->syncedLayer_) {
            // Refilter has box2d ask ShouldCollide again for the fixture's contacts, which it
            // would not do for a change of layer alone.
            for (b2Fixture* f : c->fixtures_)
                f->Refilter();
            c->syncedLayer_ = o.layer();
        }
    }
}

void PhysicsWorld::WakeOverlapping(const Collider2D& c) {
    // A static body moved onto sleeping bodies: box2d would leave them asleep inside it.
    for (const b2Fixture* f : c.fixtures_) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, c.body_->GetTransform(), 0);
        QueryFixtures(*b2_, box, [&](b2Fixture* other) {
            // Overlapping bounding boxes are enough here: waking a body that turns out not to
            // touch costs a little solving and changes no result list.
            if (other->GetBody()->GetType() != b2_staticBody) other->GetBody()->SetAwake(true);
            return true;
        });
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* r : bodies_) {
        b2Body* b = r->body_;
        if (b->GetType() == b2_staticBody) continue;
        // Read before the flags are cleared below; a body with a target must write its pose even
        // if box2d has put it to sleep.
        bool moved = r->moving_ || r->rotating_;
        if (r->moving_) {
            // Land exactly on the target (the integration is off by rounding).
            b->SetTransform(ToB2(r->moveTarget_), b->GetAngle());
            b->SetLinearVelocity(ToB2(r->savedVelocity_));
            r->moving_ = false;
        }
        if (r->rotating_) {
            b->SetTransform(b->GetPosition(), r->rotateTarget_ * kDegToRad);
            b->SetAngularVelocity(r->savedAngular_);
            r->rotating_ = false;
        }
        // A sleeping body has not moved, so its object's transform is left alone and its version
        // does not change.
        if (!moved && !b->IsAwake()) continue;
        Object& o = r->object();
        Vec2 p = FromB2(b->GetPosition());
        if (o.Position2() != p) o.SetPosition(p);
        float deg = b->GetAngle() * kRadToDeg;
        // The angle goes from degrees to radians and back, and the margin keeps that rounding from
        // counting as a turn.
        if (std::fabs(o.Rotation() - deg) > 1e-4f) o.SetRotation(deg);
        // Marks the writes above as known, or the next SyncTransforms would push the same pose
        // back and wake the body.
        r->syncedVersion_ = o.TransformVersion();
    }
}

void PhysicsWorld::UpdateGrid() {
    // Every body that box2d may have moved (a sleeping one costs a comparison of its pose).
    for (Rigidbody2D* r : bodies_)
        if (r->body_->GetType() != b2_staticBody) r->UpdateGrid();
}

// The order matters: transforms go in before the solve and come out after it, and the grid is
// brought up to date before the trigger pass searches it and handlers run queries. Nothing is sent
// to components once the World is being torn down.
void PhysicsWorld::Step(float dt) {
    SyncTransforms(dt);
    listener_->stepLength = dt;
    // 8 velocity and 3 position iterations.
    b2_->Step(dt, 8, 3);
    WriteBack();
    UpdateGrid();
    if (world_->TearingDown()) return;
    TriggerPass();
    CollisionPass();
}

// ---------------------------------------------------------------- triggers

void PhysicsWorld::TriggerPass() {
    // Collects the pairs that overlap now, sorts them by key and walks them beside the sorted list
    // of the last step: new pairs enter, missing ones exit, the rest stay.
    scratchPairs_.clear();
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger || t->fixtures_.empty()) continue;
        const b2Transform& xt = t->body_->GetTransform();
        int tl = t->layer();
        for (b2Fixture* ft : t->fixtures_) {
            const b2Shape* st = ft->GetShape();
            b2AABB box;
            // The bounding box narrows the search in the grid; the exact shape test follows below.
            st->ComputeAABB(&box, xt, 0);
            grid_->Query(box, [&](b2Fixture* f) {
                Collider2D* c = Collider2D::FromFixture(f);
                if (c == t) return true;
                // Two triggers find each other; the one with the lower id does the test.
                if (c->isTrigger && c->Id() < t->Id()) return true;
                // Parts of one body do not trigger each other. A collider without a rigidbody is
                // compared by object instead, so two plain colliders on one object are skipped as
                // well.
                if (c->rigidbody_ ? c->rigidbody_ == t->rigidbody_ : &c->object() == &t->object())
                    return true;
                if (!Project::LayersMeet(tl, c->layer())) return true;
                if (b2TestOverlap(st, 0, f->GetShape(), 0, xt, f->GetBody()->GetTransform())) {
                    // The lower id goes first, as in the key, so a pair looks the same whichever
                    // side found it.
                    bool lower = t->Id() < c->Id();
                    scratchPairs_.push_back({PairKey(t, c), lower ? t : c, lower ? c : t});
                }
                return true;
            });
        }
    }
    // A pair turns up once for each two fixtures that overlap. Sorting brings these together for
    // unique, and the merge below depends on the order too.
    std::sort(scratchPairs_.begin(), scratchPairs_.end());
    scratchPairs_.erase(std::unique(scratchPairs_.begin(), scratchPairs_.end(),
                                    [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                        scratchPairs_.end());

    triggerEvents_.clear();
    size_t i = 0, j = 0;
    // Example: last step had keys 3 and 5, now there are 5 and 8. 3 is behind and exits, 5 is in
    // both and stays, 8 is left over and enters.
    while (i < scratchPairs_.size() || j < pairs_.size()) {
        if (j == pairs_.size() || (i < scratchPairs_.size() && scratchPairs_[i].key < pairs_[j].key)) {
            triggerEvents_.push_back({TriggerKind::Enter, scratchPairs_[i].a, scratchPairs_[i].b});
            ++i;
        } else if (i == scratchPairs_.size() || pairs_[j].key < scratchPairs_[i].key) {
            triggerEvents_.push_back({TriggerKind::Exit, pairs_[j].a, pairs_[j].b});
            ++j;
        } else {
            triggerEvents_.push_back({TriggerKind::Stay, scratchPairs_[i].a, scratchPairs_[i].b});
            ++i, ++j;
        }
    }
    // Done before any handler runs, so that a collider disabled by a handler finds this step's
    // pairs in Remove and sends their exits.
    pairs_.swap(scratchPairs_);

    // Handlers may change anything: each event is checked again just before it goes out.
    for (size_t k = 0; k < triggerEvents_.size(); ++k) {
        TriggerKind kind = triggerEvents_[k].kind;
        Collider2D* a = triggerEvents_[k].a.Get();
        Collider2D* b = triggerEvents_[k].b.Get();
        if (!a || !b) continue;
        // Enter and stay need both sides live. An exit still goes out, or a component that saw the
        // enter would miss its end.
        if (kind != TriggerKind::Exit && (!a->IsLive() || !b->IsLive())) continue;
        Handle<Collider2D> hb = triggerEvents_[k].b;
        DeliverTrigger(kind, *a, *b);
        // The first delivery may have destroyed either side, so both handles are checked again
        // before the raw pointers are used.
        if (!hb || !triggerEvents_[k].a) continue;
        if (kind != TriggerKind::Exit && (!a->IsLive() || !b->IsLive())) continue;
        DeliverTrigger(kind, *b, *a);
    }
}

// Tells the components of self's own object first, then those of its rigidbody's object.
void PhysicsWorld::DeliverTrigger(TriggerKind kind, Collider2D& self, Collider2D& other) {
    auto send = [&](Object& o) {
        // By index: a handler may add components.
        for (size_t i = 0; i < o.Components().size(); ++i) {
            Component* comp = o.Components()[i].get();
            // Checked for each component in turn, because a handler called just before may have
            // disabled or destroyed this one.
            if (comp->IsDestroying() || !comp->IsActiveAndEnabled()) continue;
            switch (kind) {
            case TriggerKind::Enter:
                comp->OnTriggerEnter2D(other);
                break;
            case TriggerKind::Stay:
                comp->OnTriggerStay2D(other);
                break;
            case TriggerKind::Exit:
                comp->OnTriggerExit2D(other);
                break;
            }
        }
    };
    Object& own = self.object();
    Rigidbody2D* rb = self.attachedRigidbody();
    Object* rbObject = rb ? &rb->object() : nullptr;
    send(own);
    // When the collider sits on the body's own object both are the same, and the event must not
    // arrive twice.
    if (rbObject && rbObject != &own) send(*rbObject);
}

// ---------------------------------------------------------------- collisions

void PhysicsWorld::CollisionPass() {
    // Turns the Listener's counts into events: an enter when a pair is first seen touching, an
    // exit when its count has dropped to 0.
    collisionEvents_.clear();
    for (size_t i = 0; i < contacts_.size();) {
        Contact& e = contacts_[i];
        if (e.count > 0) {
            if (!e.reported) {
                e.reported = true;
                collisionEvents_.push_back({true, e.a, e.b, e.point, e.normal, e.relVelocity});
            }
            ++i;
            continue;
        }
        // A pair that met and parted within one step was not reported, so it vanishes without an
        // enter or an exit.
        if (e.reported) collisionEvents_.push_back({false, e.a, e.b, e.point, e.normal, e.relVelocity});
        // The last entry moves into this place and i stays, so the moved entry is looked at next.
        if (i + 1 != contacts_.size()) contacts_[i] = std::move(contacts_.back());
        contacts_.pop_back();
    }
    for (size_t k = 0; k < collisionEvents_.size(); ++k) {
        const CollisionEvent& ev = collisionEvents_[k];
        Collider2D* a = ev.a.Get();
        Collider2D* b = ev.b.Get();
        if (!a || !b) continue;
        if (ev.enter && (!a->IsLive() || !b->IsLive())) continue;
        // ev.normal points from a to b and ev.relVelocity is b's minus a's, so side a gets both
        // negated. If b falls onto a at 5, b reads (0,-5) and a reads (0,5).
        Collision2D forA{b,        a,          b->attachedRigidbody(), a->attachedRigidbody(),
                         ev.point, -ev.normal, -ev.relVelocity};
        Collision2D forB{a,        b,         a->attachedRigidbody(), b->attachedRigidbody(),
                         ev.point, ev.normal, ev.relVelocity};
        Handle<Collider2D> hb = ev.b;
        DeliverCollision(ev.enter, *a, *b, forA);
        // The first handler may have destroyed a side; then the other side hears nothing.
        if (!hb || !collisionEvents_[k].a) continue;
        DeliverCollision(collisionEvents_[k].enter, *b, *a, forB);
    }
}

// Same route as DeliverTrigger: own object first, then the body's object if it is another one.
void PhysicsWorld::DeliverCollision(bool enter, Collider2D& self, Collider2D&, const Collision2D& c) {
    auto send = [&](Object& o) {
        // By index with the size read anew each round, since a handler may add components and move
        // the list's storage.
        for (size_t i = 0; i < o.Components().size(); ++i) {
            Component* comp = o.Components()[i].get();
            if (comp->IsDestroying() || !comp->IsActiveAndEnabled()) continue;
            if (enter)
                comp->OnCollisionEnter2D(c);
            else
                comp->OnCollisionExit2D(c);
        }
    };
    Object& own = self.object();
    Rigidbody2D* rb = self.attachedRigidbody();
    Object* rbObject = rb ? &rb->object() : nullptr;
    send(own);
    if (rbObject && rbObject != &own) send(*rbObject);
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::RecordRay(Vec2 origin, Vec2 end, bool hit) {
    // A ring: once kRayHistory rays are stored, the newest overwrites the oldest.
    rays_[rayHead_] = {origin, end, hit};
    rayHead_ = (rayHead_ + 1) % kRayHistory;
    rayCount_ = std::min(rayCount_ + 1, kRayHistory);
}

void PhysicsWorld::RecentRays(std::vector<DebugRay>& out) const {
    out.clear();
    // The slot of the oldest ray. Adding kRayHistory first keeps the unsigned difference from
    // wrapping: with a history of 4, head 1 and 4 stored it is (1 + 4 - 4) % 4 = 1.
    size_t start = (rayHead_ + kRayHistory - rayCount_) % kRayHistory;
    for (size_t i = 0; i < rayCount_; ++i)
        out.push_back(rays_[(start + i) % kRayHistory]);
}

// box2d's ray test gives no hit for a ray that begins inside a shape, so such colliders are found
// here. The caller passes either `first` for one winner or `all` for a list.
bool PhysicsWorld::StartsInside(Vec2 origin, Vec2 direction, LayerMask mask, RaycastHit2D* first,
                                std::vector<RaycastHit2D>* all) {
    b2AABB box;
    box.lowerBound = ToB2(origin - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(origin + Vec2{1e-4f, 1e-4f});
    bool found = false;
    grid_->Query(box, [&](b2Fixture* f) {
        Collider2D* c = Collider2D::FromFixture(f);
        if (!mask.Contains(c->layer()) || !f->TestPoint(ToB2(origin))) return true;
        RaycastHit2D hit{c, origin, -direction, 0, 0, origin};
        found = true;
        if (first) {
            // Of several around the origin, the oldest collider: the same whatever order they come in.
            if (!*first || c->Id() < first->collider->Id()) *first = hit;
            return true;
        }
        // A collider with several shapes around the origin goes in once.
        if (std::none_of(all->begin(), all->end(), [c](const RaycastHit2D& h) { return h.collider == c; }))
            all->push_back(hit);
        return true;
    });
    return found;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    Vec2 d = direction.Normalized();
    // Cuts the default infinite distance to a length with a usable end point.
    float length = std::min(distance, Physics2D::kMaxRayLength);
    // The negated comparison refuses a length that is not a number as well as a negative one.
    if (d == Vec2{} || !(length >= 0) || !FinitePoint(origin) || !FinitePoint(d)) return {};
    RaycastHit2D best;
    // Distance 0 cannot be beaten, so the cast itself is skipped.
    if (StartsInside(origin, d, mask, &best, nullptr)) {
        RecordRay(origin, origin, true);
        return best;
    }
    Vec2 end = origin + d * length;
    if (length > 1e-6f) {
        struct Callback : b2RayCastCallback {
            LayerMask mask;
            RaycastHit2D* best;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = Collider2D::FromFixture(f);
                // In box2d's callback convention -1 passes over the fixture, while a returned
                // fraction shortens the ray to that point, so farther shapes drop out.
                if (!mask.Contains(c->layer())) return -1;
                // Ties (a ray through a corner two shapes share) go to the oldest collider.
                if (best->collider && fraction == best->fraction && best->collider->Id() < c->Id())
                    return fraction;
                best->collider = c;
                best->point = best->centroid = FromB2(p);
                best->normal = FromB2(n);
                best->fraction = fraction;
                return fraction;
            }
        } cb;
        cb.mask = mask;
        cb.best = &best;
        grid_->RayCast(&cb, ToB2(origin), ToB2(end));
        // A fraction of 0.25 on a ray of length 40 is a distance of 10.
        if (best) best.distance = best.fraction * length;
    }
    RecordRay(origin, best ? best.point : end, bool(best));
    return best;
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                             std::vector<RaycastHit2D>& out) {
    out.clear();
    Vec2 d = direction.Normalized();
    float length = std::min(distance, Physics2D::kMaxRayLength);
    if (d == Vec2{} || !(length >= 0) || !FinitePoint(origin) || !FinitePoint(d)) return 0;
    // These go in at distance 0. The callback below replaces a hit only by a nearer one, so they
    // keep their place.
    StartsInside(origin, d, mask, nullptr, &out);
    Vec2 end = origin + d * length;
    if (length > 1e-6f) {
        struct Callback : b2RayCastCallback {
            LayerMask mask;
            std::vector<RaycastHit2D>* out;
            float length;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = Collider2D::FromFixture(f);
                if (!mask.Contains(c->layer())) return -1;
                RaycastHit2D hit{c, FromB2(p), FromB2(n), fraction * length, fraction, FromB2(p)};
                // One hit per collider (a tile map has many shapes): keep the nearest.
                for (auto& h : *out)
                    if (h.collider == c) {
                        if (hit.distance < h.distance) h = hit;
                        // 1 leaves the ray at full length, as the shapes behind this one are
                        // wanted too.
                        return 1;
                    }
                out->push_back(hit);
                return 1;
            }
        } cb;
        cb.mask = mask;
        cb.out = &out;
        cb.length = length;
        grid_->RayCast(&cb, ToB2(origin), ToB2(end));
    }
    // Equal distances in the order the colliders were made, whatever order the shapes came in.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.collider->Id() < b.collider->Id());
    });
    // After sorting, the last hit is the farthest, so the recorded ray reaches up to it.
    RecordRay(origin, out.empty() ? end : out.back().point, !out.empty());
    return static_cast<int>(out.size());
}

// Returns found_, which each overlap query clears and fills again, so the reference holds its
// result only until the next one.
const std::vector<Collider2D*>& PhysicsWorld::OverlapShape(const b2Shape& shape, const b2Transform& xf,
                                                           LayerMask mask, size_t limit) {
    found_.clear();
    if (limit == 0) return found_;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    grid_->Query(box, [&](b2Fixture* f) {
        Collider2D* c = Collider2D::FromFixture(f);
        if (!mask.Contains(c->layer())) return true;
        // Already in through another of its shapes, which saves the costlier exact test.
        if (std::find(found_.begin(), found_.end(), c) != found_.end()) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) found_.push_back(c);
        return true;
    });
    // The limit is applied after everything was gathered; stopping early would keep whichever
    // colliders the grid met first.
    KeepOldest(limit);
    return found_;
}

const std::vector<Collider2D*>& PhysicsWorld::OverlapPoint(Vec2 p, LayerMask mask, size_t limit) {
    found_.clear();
    if (limit == 0 || !FinitePoint(p)) return found_;
    b2AABB box;
    // A tiny box gives the grid something to search with; TestPoint then decides for the point
    // itself.
    box.lowerBound = ToB2(p - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(p + Vec2{1e-4f, 1e-4f});
    grid_->Query(box, [&](b2Fixture* f) {
        Collider2D* c = Collider2D::FromFixture(f);
        if (!mask.Contains(c->layer())) return true;
        if (std::find(found_.begin(), found_.end(), c) != found_.end()) return true;
        if (f->TestPoint(ToB2(p))) found_.push_back(c);
        return true;
    });
    KeepOldest(limit);
    return found_;
}

void PhysicsWorld::KeepOldest(size_t limit) {
    // In the order the colliders were made, so the answer never hangs on the order cells are met.
    std::sort(found_.begin(), found_.end(), [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
    if (found_.size() > limit) found_.resize(limit);
}

// ---------------------------------------------------------------- debug

void PhysicsWorld::DebugShapes(std::vector<DebugShape>& out) const {
    // Adds to `out` without clearing it, one entry per fixture with its points in world space.
    for (const Collider2D* c : colliders_) {
        for (const b2Fixture* f : c->fixtures_) {
            const b2Transform& xf = f->GetBody()->GetTransform();
            DebugShape d;
            d.collider = c;
            d.trigger = c->isTrigger;
            d.oneWay = Collider2D::IsOneWayFixture(f);
            const b2Shape* s = f->GetShape();
            switch (s->GetType()) {
            case b2Shape::e_polygon: {
                auto* poly = static_cast<const b2PolygonShape*>(s);
                d.kind = DebugShape::Kind::Polygon;
                d.count = poly->m_count;
                for (int i = 0; i < poly->m_count; ++i)
                    d.points[static_cast<size_t>(i)] = FromB2(b2Mul(xf, poly->m_vertices[i]));
                break;
            }
            case b2Shape::e_circle:
                d.kind = DebugShape::Kind::Circle;
                d.center = FromB2(b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p));
                d.radius = s->m_radius;
                break;
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                d.kind = DebugShape::Kind::Edge;
                d.count = 2;
                d.points[0] = FromB2(b2Mul(xf, e->m_vertex1));
                d.points[1] = FromB2(b2Mul(xf, e->m_vertex2));
                break;
            }
            default:
                // Goes on with the next fixture, so a shape kind not handled above adds no entry.
                continue;
            }
            out.push_back(d);
        }
    }
}

} // namespace engine
