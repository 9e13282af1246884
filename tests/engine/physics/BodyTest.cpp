// Bodies: transforms carried into the physics, teleports, type switches, moves, mass, forces, one-way
// platforms and scaled shapes.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::testing {
namespace {

using BodyTest = PhysicsFixture;

// Casts a ray 10 units straight down from 5 above `origin` and compares the name of the first
// kSolid collider it meets. An object standing higher in the same column hides the one below it,
// so the columns have to be chosen with that in mind.
bool HitsAt(Vec2 origin, const char* name) {
    RaycastHit2D hit = Physics2D::Raycast(origin + Vec2{0, 5}, {0, -1}, 10, Mask({kSolid}));
    return hit && hit.collider->object().name() == name;
}

// Moves three kinds of collider through their transforms: one with no Rigidbody2D, one on a
// kinematic body, and one on a child whose body sits on the parent. The child's own move changes
// where its shape lies on that body, while the parent's move carries body and shape together.
TEST_F(BodyTest, CollidersFollowTransformsBeforeTheNextStep) {
    auto* plain = StaticBox("Plain", {0, 0}, {1, 1});
    auto* kinematic = Box("Kin", {10, 0}, {1, 1}, true, BodyType2D::Kinematic);
    Object* root = Make("Root", {20, 0});
    root->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    Object* child = Make("Child", {20, 0}, kSolid, root);
    child->AddComponent<BoxCollider2D>();

    plain->object().SetPosition(Vec2{3, 0});
    kinematic->object().SetPosition(Vec2{13, 0});
    child->SetLocalPosition(Vec2{3, 0}); // moves on its body: the shape is rebuilt
    // The world bounds know at once; the bodies by the next step.
    EXPECT_NEAR(plain->bounds().Center().x, 3, 1e-5f);
    Step();
    // Each collider was moved by 3, so x - 3 is its old column: 0, 10 and 20. A shape left behind
    // there would still be hit.
    for (auto [x, name] : {std::pair{3.0f, "Plain"}, {13.0f, "Kin"}, {23.0f, "Child"}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(HitsAt({x, 0}, name));
        EXPECT_FALSE(HitsAt({x - 3, 0}, name));
    }
    // Moving the parent carries the child's collider along.
    root->SetPosition(Vec2{30, 0});
    Step();
    // The child keeps its local offset of 3, so with the root at 30 it stands at 33.
    EXPECT_TRUE(HitsAt({33, 0}, "Child"));
    // Rotation and scale reach the shapes too.
    plain->object().SetLocalScale({4, 1});
    Step();
    // The 1-wide box centred at x = 3 is now 4 wide and covers 1..5, which puts 4.9 just inside
    // its right edge.
    EXPECT_TRUE(HitsAt({4.9f, 0}, "Plain"));
    plain->object().SetRotation(90);
    Step();
    // Turned by 90 degrees the long side stands upright: the box covers x 2.5..3.5, and its bounds
    // are 4 high.
    EXPECT_FALSE(HitsAt({4.9f, 0}, "Plain"));
    EXPECT_NEAR(plain->bounds().h, 4, 1e-4f);
}

// A negative scale has to move an offset to the other side and mirror a polygon's points.
// Mirroring also reverses the winding of the points, so the normal is checked as well as the
// place: it must still face outwards.
TEST_F(BodyTest, MirroredScaleFlipsOffsetsAndPolygons) {
    auto* box = StaticBox("Box", {0, 0}, {1, 1});
    box->SetOffset({2, 0});
    EXPECT_TRUE(HitsAt({2, 0}, "Box"));
    // The offset of 2 times the scale of -1 puts the box's centre at x = -2.
    box->object().SetLocalScale({-1, 1});
    Step();
    EXPECT_TRUE(HitsAt({-2, 0}, "Box"));
    EXPECT_FALSE(HitsAt({2, 0}, "Box"));

    auto* tri = Make("Tri", {10, 0})->AddComponent<PolygonCollider2D>();
    tri->SetPoints({{0, 0}, {1, 0}, {0, 1}}); // right angle at the left
    tri->object().SetLocalScale({-2, 2});      // now spans x 8..10, right angle at the right
    Step();
    // The corners are now (10, 0), (8, 0) and (10, 2). The slanted side runs along y = x - 8, so
    // the ray at 9.5 meets it at 1.5, with a normal pointing up and to the left.
    RaycastHit2D hit = Physics2D::Raycast({9.5f, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    float s = std::sqrt(0.5f);
    EXPECT_NEAR(hit.normal.x, -s, 1e-4f);
    EXPECT_NEAR(hit.normal.y, s, 1e-4f);
}

// Writes the position of a falling body in both ways, through the Rigidbody2D and through the
// object's transform. After each write both sides must agree before another step runs, and the
// body must go on simulating from the new place.
TEST_F(BodyTest, DirectPositionWriteTeleportsADynamicBody) {
    StaticBox("Ground", {0, -0.5f}, {20, 1}); // top at y = 0
    auto* box = Box("Box", {0, 5}, {1, 1}, true, BodyType2D::Dynamic);
    Rigidbody2D* rb = box->attachedRigidbody();
    // The fall gives the box a downward speed, without which the later check could not tell a kept
    // velocity from one that was reset.
    Step(10);
    ASSERT_LT(rb->Position().y, 5);
    float vy = rb->Velocity().y;
    rb->SetPosition({-5, 8});
    EXPECT_EQ(box->object().Position2(), (Vec2{-5, 8}));
    EXPECT_EQ(rb->Position(), (Vec2{-5, 8}));
    EXPECT_TRUE(HitsAt({-5, 8}, "Box")); // the body is there for queries at once
    Step();
    EXPECT_NEAR(rb->Position().x, -5, 1e-4f);
    // One step changes the velocity first and then moves by the new velocity. After ten steps vy
    // is about -1.96, so the box should land near 8 + (-1.96 - 0.196) * 0.02 = 7.957.
    EXPECT_NEAR(rb->Position().y, 8 + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f); // the velocity is kept

    // Through the object's transform, and into the ground: the next steps push it out.
    box->object().SetPosition(Vec2{3, 0.1f});
    // At y = 0.1 the unit box reaches down to -0.4, well into the ground whose top is at 0. Once
    // pushed out it rests with its centre half a unit above that top, hence the 0.5 below.
    EXPECT_EQ(rb->Position(), (Vec2{3, 0.1f}));
    Step(60);
    EXPECT_NEAR(box->object().Position2().x, 3, 0.05f);
    EXPECT_NEAR(box->object().Position2().y, 0.5f, 0.03f);
    rb->SetRotation(30);
    EXPECT_NEAR(box->object().Rotation(), 30, 1e-4f);
}

// Takes one body through Dynamic, Static, Kinematic and back to Dynamic. The height `y` reached in
// the first fall is the reference for the later stages: held exactly while static, kept while
// kinematic, and left behind once gravity acts again.
TEST_F(BodyTest, BodyTypeSwitchesAtRunTime) {
    auto* box = Box("Box", {0, 0}, {1, 2}, true, BodyType2D::Dynamic);
    Rigidbody2D* rb = box->attachedRigidbody();
    EXPECT_NEAR(rb->Mass(), 2, 1e-5f); // area x density
    Step(10);
    float y = box->object().Position2().y;
    EXPECT_LT(y, -0.05f);

    rb->SetBodyType(BodyType2D::Static);
    Step(10);
    // Compared exactly, since a static body must not drift at all.
    EXPECT_EQ(box->object().Position2().y, y);

    rb->SetBodyType(BodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    // 50 steps of 0.02 s at speed 1 make 1 unit.
    Step(50);
    EXPECT_NEAR(box->object().Position2().x, 1, 1e-3f); // no gravity
    EXPECT_NEAR(box->object().Position2().y, y, 1e-5f);

    rb->SetBodyType(BodyType2D::Dynamic);
    // box2d gives static and kinematic bodies no mass, so the 2 has to be worked out again from
    // the 1 x 2 box when the body turns dynamic.
    EXPECT_NEAR(rb->Mass(), 2, 1e-5f);
    Step(10);
    EXPECT_LT(box->object().Position2().y, y - 0.05f);
}

// With no collider switched on there is no area to take a mass from, yet the body must keep a
// positive mass, its velocity and its gravity. The loop records the top of the hop, and the end
// position shows that the floor no longer holds it.
TEST_F(BodyTest, ABodyWhoseCollidersAreAllOffStillFallsAndCarriesItsSpeed) {
    // A dead enemy switches its colliders off to drop through the floor after a hop.
    auto* box = Box("Body", {0, 0}, {1, 1}, true, BodyType2D::Dynamic);
    Object& o = box->object();
    // A trigger on the same body, so that a solid collider and a trigger both have to be switched
    // off.
    auto* trigger = o.AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->Refresh();
    StaticBox("Floor", {0, -1}, {10, 1});
    Rigidbody2D* rb = box->attachedRigidbody();
    Step(20);
    // The floor's top is at -1 + 0.5 = -0.5, so the unit box rests with its centre at about 0.
    const float rest = o.Position2().y;
    EXPECT_NEAR(rest, 0, 0.05f) << "standing on the floor";
    box->SetEnabled(false);
    trigger->SetEnabled(false);
    rb->SetVelocity({0, 5});
    EXPECT_GT(rb->Mass(), 0);
    float top = rest;
    for (int i = 0; i < 60; ++i) {
        Step();
        top = std::max(top, o.Position2().y);
    }
    EXPECT_GT(top, rest + 0.5f) << "the hop";
    // A throw at speed v rises v * v / (2 * g), here 25 / 19.62 or about 1.27. The extra 0.1
    // leaves room for the error of fixed steps. Without gravity the box would climb 6 units in
    // these 60 steps.
    EXPECT_LT(top, rest + 5 * 5 / (2 * 9.81f) + 0.1f) << "gravity slows it";
    // After 60 steps the box is about 1.2 below its start. The count matters: after 58 steps it
    // would be only about 0.9 below, and this check would fail.
    EXPECT_LT(o.Position2().y, rest - 1) << "then it falls through the floor";
    box->SetEnabled(true);
    // The trigger stays off; the 1 x 1 solid box alone gives the mass of 1.
    EXPECT_NEAR(rb->Mass(), 1, 1e-5f) << "its colliders back on, it weighs what they weigh again";
}

// A kinematic body is given a new target before each step. It must stand exactly on the target
// afterwards and still push what is in its way, which a plain jump to the target would not do in
// the same manner.
TEST_F(BodyTest, MovePositionLandsExactlyAndPushesDynamicBodies) {
    auto* pusher = Box("Pusher", {0, 0}, {1, 1}, true, BodyType2D::Kinematic);
    auto* crate = Box("Crate", {1.2f, 0}, {1, 1}, true, BodyType2D::Dynamic);
    crate->attachedRigidbody()->SetGravityScale(0);
    Rigidbody2D* rb = pusher->attachedRigidbody();
    Vec2 target{0.123f, 0};
    for (int i = 0; i < 25; ++i) {
        // 0.04 per step of 0.02 s is a speed of 2. After 25 steps the pusher stands at 1.123 with
        // its right side at 1.623, far past 0.7, where the crate's left side began.
        target.x += 0.04f;
        rb->MovePosition(target);
        Step();
        // No tolerance here: the small rounding error of moving by velocity times time must not
        // remain in the position.
        ASSERT_EQ(pusher->object().Position2(), target);
    }
    // The speed used for the move must not stay on the body, or it would coast on in a step that
    // has no target.
    EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));
    EXPECT_GT(crate->object().Position2().x, 1.2f + 0.1f);
    rb->MoveRotation(45);
    Step();
    EXPECT_NEAR(pusher->object().Rotation(), 45, 1e-3f);
}

// One body goes through all the parts in turn, so each part starts from the state the last one
// left. That is why the velocity is set back to zero between them and why some values are compared
// with the current position or rotation instead of a constant.
TEST_F(BodyTest, MassCentreForcesDragAndSleep) {
    // With gravity off, the velocities read below come from the forces alone.
    Physics2D::SetGravity({0, 0});
    EXPECT_EQ(Physics2D::Gravity(), (Vec2{0, 0}));
    auto* box = Box("Box", {0, 0}, {2, 1}, true, BodyType2D::Dynamic);
    Rigidbody2D* rb = box->attachedRigidbody();
    EXPECT_NEAR(rb->Mass(), 2, 1e-5f);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse acts at once, without a step: 4 / 2 = 2.
    EXPECT_NEAR(rb->Velocity().x, 2, 1e-5f);
    rb->SetVelocity({});
    rb->AddForce({100, 0}); // over one step: dv = F / m * dt
    // A plain force is felt during the step, so the velocity is read after it: 100 / 2 * 0.02 = 1.
    Step();
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f);

    rb->SetMass(5);
    EXPECT_NEAR(rb->Mass(), 5, 1e-5f);
    rb->SetCenterOfMass({0.5f, 0});
    EXPECT_NEAR(rb->CenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, box->object().Position2().x + 0.5f, 1e-4f);
    // Moving the centre of mass must not bring back the mass of 2 worked out from the area; the 5
    // set by hand stays.
    EXPECT_NEAR(rb->Mass(), 5, 1e-5f);
    rb->ResetCenterOfMass();
    EXPECT_NEAR(rb->CenterOfMass().x, 0, 1e-5f);

    // Torque impulses spin it; angular drag slows the spin; frozen rotation ignores them.
    rb->SetVelocity({});
    rb->AddTorque(1, ForceMode2D::Impulse);
    EXPECT_GT(rb->AngularVelocity(), 0);
    rb->SetAngularDrag(0);
    // This replaces the spin left by the torque. 360 degrees a second for 50 steps is one full
    // turn, and the rotation reads 360 and not 0, so it is not wrapped.
    rb->SetAngularVelocity(360);
    Step(50);
    EXPECT_NEAR(box->object().Rotation(), 360, 1);
    rb->SetAngularDrag(5);
    Step(50);
    // With box2d's damping a drag of 5 divides the spin by 1 + 5 * 0.02 = 1.1 in each step. Over
    // 50 steps that leaves about 3 of the 360, far below the limit of 36.
    EXPECT_LT(rb->AngularVelocity(), 360 * 0.1f);
    rb->SetFreezeRotation(true);
    float r = box->object().Rotation();
    rb->AddTorque(50, ForceMode2D::Impulse);
    Step(5);
    EXPECT_NEAR(box->object().Rotation(), r, 1e-3f);

    EXPECT_TRUE(rb->IsAwake());
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
}

// Drops two circles from the same height onto ground with no bounciness. The bouncy one must
// spring back, so the higher value of the pair decides, as in box2d's usual mixing; the other one
// must stay down.
TEST_F(BodyTest, BouncinessAndFrictionAreMaterials) {
    StaticBox("Ground", {0, -0.5f}, {40, 1})->SetBounciness(0);
    auto* ball = Make("Ball", {0, 3})->AddComponent<CircleCollider2D>();
    ball->object().AddComponent<Rigidbody2D>();
    ball->SetBounciness(1);
    auto* dull = Make("Dull", {5, 3})->AddComponent<CircleCollider2D>();
    dull->object().AddComponent<Rigidbody2D>();
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Step();
        float y = ball->object().Position2().y;
        // Heights count only once the ball has been below 1. Otherwise its start at 3 would
        // already pass the check for a bounce.
        if (y < 1) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 2);
    EXPECT_LT(dull->object().Position2().y, 0.6f);
    EXPECT_EQ(ball->attachedRigidbody(), ball->GetComponent<Rigidbody2D>());
}

// Picks which collider type carries the one-way flag; `name` labels the case in failure messages.
struct OneWayCase {
    const char* name;
    bool shapesCollider;
};

// Each case builds the same 4 x 0.2 platform, with its top at y = 0.1. One box is dropped on the
// left and another is thrown up from below on the right, far enough apart not to meet. Both must
// end up resting on top.
TEST_F(BodyTest, OneWayPlatformHoldsFromAboveAndLetsThroughFromBelow) {
    for (OneWayCase c : {OneWayCase{"box collider", false}, OneWayCase{"shape of a shapes collider", true}}) {
        SCOPED_TRACE(c.name);
        Object* platform = Make("Platform", {0, 0});
        if (c.shapesCollider) {
            // The rect gives the lower left corner and then the size: x -2..2 and y -0.1..0.1. It
            // matches the centred box of the other case, so both share the expected numbers.
            Shape2D s{.kind = Shape2D::Kind::Box, .rect = {-2, -0.1f, 4, 0.2f}, .oneWay = true};
            platform->AddComponent<ShapesCollider2D>()->AddShape(s);
        } else {
            auto* b = platform->AddComponent<BoxCollider2D>();
            b->size = {4, 0.2f};
            b->SetOneWay(true);
        }
        auto* faller = Box("Faller", {-1, 2}, {0.5f, 0.5f}, true, BodyType2D::Dynamic);

        auto* riser = Box("Riser", {1, -1.5f}, {0.5f, 0.5f}, true, BodyType2D::Dynamic);
        riser->attachedRigidbody()->SetVelocity({0, 8}); // rises about 3.3 units, then falls back
        float riserTop = -10;
        for (int i = 0; i < 150; ++i) {
            Step();
            riserTop = std::max(riserTop, riser->object().Position2().y);
        }
        // The platform's top at 0.1 plus half the box's height, 0.25.
        EXPECT_NEAR(faller->object().Position2().y, 0.1f + 0.25f, 0.03f);
        EXPECT_GT(riserTop, 1);                                         // went through
        EXPECT_NEAR(riser->object().Position2().y, 0.1f + 0.25f, 0.03f); // and landed on top
        // Queries meet it from every side.
        RaycastHit2D up = Physics2D::Raycast({0, -1}, {0, 1}, 2);
        ASSERT_TRUE(up);
        // The ray comes from the side that bodies may pass through and still stops at the
        // underside. One-way holds for contacts, not for queries.
        EXPECT_NEAR(up.point.y, -0.1f, 1e-4f);
        // Both cases share one world, so the objects of this one must be gone before the next
        // platform is built in the same place.
        for (auto& o : w.Objects()) w.Destroy(o.get());
        w.Frame(0);
    }
}

// Ground and platform have level tops at 0.1 and meet at x = -2. A walker crossing that seam must
// neither catch on the platform's side nor sink into it.
TEST_F(BodyTest, WalkingOntoAOneWayPlatformFromLevelGroundStaysOnTop) {
    // Where the box meets the platform's side first depends on the step's phase: try a spread of them.
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        auto* platform = StaticBox("Platform", {0, 0}, {4, 0.2f});
        platform->SetOneWay(true);
        StaticBox("Ground", {-4, 0}, {4, 0.2f});
        // A step moves the walker 2 * 0.02 = 0.04. The twelve starts lie 0.0035 apart and cover
        // 0.0385, nearly one whole step, so the seam is reached at many different points within a
        // step.
        auto* walker = Box("Walker", {-3.5f + k * 0.0035f, 0.36f}, {0.5f, 0.5f}, true, BodyType2D::Dynamic);
        Rigidbody2D* rb = walker->attachedRigidbody();
        rb->SetFreezeRotation(true);
        for (int i = 0; i < 80; ++i) {
            // Only the sideways speed is forced. The vertical speed is passed back as it was, so
            // that gravity and the contacts still decide the height.
            rb->SetVelocity({2, rb->Velocity().y});
            Step();
        }
        // 80 steps of 0.04 make 3.2, which brings the walker from -3.5 to about -0.3. One caught
        // at the seam would stop near -2.25.
        EXPECT_GT(walker->object().Position2().x, -0.5f);
        EXPECT_NEAR(walker->object().Position2().y, 0.1f + 0.25f, 0.03f);
        for (auto& o : w.Objects()) w.Destroy(o.get());
        w.Frame(0);
    }
}

// Covers four outlines: one with too many points for a single box2d polygon, a concave one, one
// that crosses itself and one without area. The first two must work as shapes; the last two must
// lead to log lines, and the one for the flat outline has to name its object and collider type.
TEST_F(BodyTest, PolygonsAreSplitOrRejectedWithTheObjectNamed) {
    // Twelve points on a circle: more than one box2d polygon takes.
    std::vector<Vec2> round;
    for (int i = 0; i < 12; ++i)
        round.push_back({2 * std::cos(i * 3.14159265f / 6), 2 * std::sin(i * 3.14159265f / 6)});
    auto* disc = Make("Disc", {0, 0})->AddComponent<PolygonCollider2D>();
    disc->SetPoints(round);
    EXPECT_GT(disc->Fixtures().size(), 1u);
    for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
        // The ray starts 5 from the centre and heads through it. Points 0, 3, 6 and 9 lie on the
        // axes at radius 2, so each ray meets a corner after 5 - 2 = 3.
        RaycastHit2D hit = Physics2D::Raycast(d * -5, d, 10);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit.distance, 3, 1e-3f);
    }
    // A concave L: the notch is empty.
    auto* ell = Make("Ell", {10, 0})->AddComponent<PolygonCollider2D>();
    ell->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Less the object's place at (10, 0), the three points are (1.5, 1.5) in the notch, (0.5, 1.5)
    // in the upright arm and (1.5, 0.5) in the foot.
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.5f, 1.5f}), ell);
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0.5f}), ell);

    std::vector<std::string> lines;
    // The text is copied because a string_view does not own what it points to.
    auto old = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    auto* bad = Make("Bowtie", {20, 0})->AddComponent<PolygonCollider2D>();
    // The sides (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5).
    bad->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0.5f, 2}});
    auto* flat = Make("Flat", {30, 0})->AddComponent<PolygonCollider2D>();
    flat->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    // The old sink goes back before the checks. The lambda refers to the local `lines`, and a
    // failing ASSERT leaves the test at once, which would leave a sink writing to a dead vector.
    SetLogSink(old);
    EXPECT_TRUE(flat->Fixtures().empty());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.back().find("\"Flat\""), std::string::npos);
    EXPECT_NE(lines.back().find("PolygonCollider2D"), std::string::npos);
}

// Shapes are replaced by id while a crate sleeps on one of them. The untouched shapes must stay,
// and the crate must notice that its ground is gone.
TEST_F(BodyTest, ShapesColliderReplacesOneRegionAndKeepsTheRest) {
    auto* map = Make("Map", {0, 0})->AddComponent<ShapesCollider2D>();
    std::vector<Shape2D> cells;
    // Cells 1, 2 and 3 cover x 0..1, 1..2 and 2..3 and have their tops at y = 1.
    for (int i = 0; i < 3; ++i)
        cells.push_back({.kind = Shape2D::Kind::Box, .rect = {float(i), 0, 1, 1}, .id = uint32_t(i + 1)});
    cells.push_back({.kind = Shape2D::Kind::Box, .rect = {4, 0, 4, 1}, .id = 10}); // a merged run
    map->SetShapes(cells);
    // The crate covers x 1.25..1.75, so cell 2 alone carries it. It comes to rest at 1 + 0.25 =
    // 1.25.
    auto* crate = Box("Crate", {1.5f, 1.3f}, {0.5f, 0.5f}, true, BodyType2D::Dynamic);
    Step(100);
    ASSERT_NEAR(crate->object().Position2().y, 1.25f, 0.03f);
    // box2d does not move a sleeping body, so the fall below happens only if removing the shape
    // wakes the crate. An awake crate would prove nothing about that.
    ASSERT_FALSE(crate->attachedRigidbody()->IsAwake()); // resting: box2d put it to sleep

    // Clearing the middle cell: gone for rays at once, for bodies by the next step.
    const uint32_t removed[] = {2};
    map->ReplaceShapes(removed, {});
    EXPECT_FALSE(HitsAt({1.5f, 0}, "Map"));
    EXPECT_TRUE(HitsAt({0.5f, 0}, "Map"));
    EXPECT_TRUE(HitsAt({2.5f, 0}, "Map"));
    EXPECT_EQ(map->FindShape(2), nullptr);
    Step(30);
    EXPECT_LT(crate->object().Position2().y, 0.5f);

    // Clearing a cell inside the run: one removal and two additions.
    const uint32_t run[] = {10};
    // The run covered x 4..8. The parts cover 4..5 and 6..8, which leaves the cell 5..6 open.
    const Shape2D parts[] = {{.kind = Shape2D::Kind::Box, .rect = {4, 0, 1, 1}, .id = 11},
                             {.kind = Shape2D::Kind::Box, .rect = {6, 0, 2, 1}, .id = 12}};
    map->ReplaceShapes(run, parts);
    // Cells 1 and 3 are left from the first change, and the two parts make 4.
    EXPECT_EQ(map->ShapeCount(), 4u);
    EXPECT_TRUE(HitsAt({4.5f, 0}, "Map"));
    EXPECT_FALSE(HitsAt({5.5f, 0}, "Map"));
    EXPECT_TRUE(HitsAt({7.5f, 0}, "Map"));
    std::vector<uint32_t> ids;
    for (const b2Fixture* f : map->Fixtures()) ids.push_back(map->ShapeIdOf(f));
    // Sorted so that the check does not depend on the order of the fixtures.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 3, 11, 12}));
    // Edges and circles are shapes too.
    map->AddShape({.kind = Shape2D::Kind::Edge, .points = {{10, 0}, {12, 0}, {14, 1}}});
    map->AddShape({.kind = Shape2D::Kind::Circle, .center = {20, 0}, .radius = 1});
    // x = 13 lies on the second piece of the edge, from (12, 0) to (14, 1), so a shape built from
    // the first two points alone would be missed.
    EXPECT_TRUE(HitsAt({13, 0}, "Map"));
    EXPECT_TRUE(HitsAt({20.5f, 0}, "Map"));
    map->ClearShapes();
    EXPECT_FALSE(HitsAt({20.5f, 0}, "Map"));
}

// A collider made without a Rigidbody2D must move onto one added later to the same object, and
// leave it again when that Rigidbody2D is switched off. Afterwards it stands still where it had
// fallen to and can still be hit by rays.
TEST_F(BodyTest, RigidbodyAddedLaterTakesTheCollidersAndGivesThemBack) {
    auto* box = StaticBox("Box", {0, 0}, {1, 1});
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = box->object().AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(box->Body(), rb->Body());
    Step(10);
    EXPECT_LT(box->object().Position2().y, 0);
    rb->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    float y = box->object().Position2().y;
    Step(10);
    EXPECT_EQ(box->object().Position2().y, y);
    EXPECT_TRUE(HitsAt({0, y}, "Box"));
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// Builds an object tree from JSON and checks that the authored values reach the body and the
// shapes, including a child that uses its parent's body. A second definition with an unknown field
// must fail to load.
TEST_F(BodyTest, AuthoredFieldsBuildBodiesAndMisspeltOnesAreErrors) {
    Json def = Json::parse(R"({
        "name": "Cart", "position": [0, 3, 0],
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": true},
            {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true}
        ],
        "children": [
            {"name": "Wheel", "position": [1, -1, 0], "components": [{"type": "CircleCollider2D", "radius": 0.25}]}
        ]})");
    Object* cart = w.InstantiateJson(def, "cart.json");
    auto* rb = cart->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->BodyType(), BodyType2D::Kinematic);
    auto* box = cart->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger);
    // `x` is the left edge of the bounds: position 0 plus offset 0.5 minus half the width, 1.
    EXPECT_NEAR(box->bounds().x, -0.5f, 1e-5f);
    EXPECT_NEAR(box->bounds().w, 2, 1e-5f);
    auto* wheel = cart->Find("Wheel")->GetComponent<CircleCollider2D>();
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
    // The wheel's place is added to the cart's: (0 + 1, 3 - 1) = (1, 2). The cart's box starts at
    // y = 2.5, so the point lies in the wheel alone.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), wheel);

    Json bad = Json::parse(R"({"name": "Bad", "components": [{"type": "BoxCollider2D", "sise": [1, 1]}]})");
    try {
        w.InstantiateJson(bad, "bad.json");
        // Reached only when loading did not throw.
        FAIL() << "a misspelt field loads";
    } catch (const LoadError& e) {
        // The message must give both the file and the wrong field, so that whoever wrote the
        // definition can find the mistake.
        EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("sise"), std::string::npos);
    }
}

// The parent can change while the game runs, and by the next step the collider must belong to the
// body above it, or to none.
TEST_F(BodyTest, ReparentingMovesAColliderOntoTheNewParentsBody) {
    Object* cart = Make("Cart", {0, 0});
    auto* rb = cart->AddComponent<Rigidbody2D>();
    rb->SetBodyType(BodyType2D::Kinematic);
    auto* loose = StaticBox("Loose", {3, 0}, {1, 1});
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);
    loose->object().SetParent(cart);
    Step();
    EXPECT_EQ(loose->attachedRigidbody(), rb);
    rb->SetVelocity({1, 0});
    Step(50);
    // The cart moves 1 unit in 50 steps and takes the box from 3 to 4.
    EXPECT_NEAR(loose->bounds().Center().x, 4, 1e-3f);
    EXPECT_TRUE(HitsAt({4, 0}, "Loose"));
    loose->object().SetParent(nullptr);
    Step();
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);
    Step(10);
    // Once detached, the box has to keep its world place at 4. At its old local place of 3 it
    // would cover 2.5..3.5, and this ray would miss it.
    EXPECT_TRUE(HitsAt({4, 0}, "Loose"));
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// A change made through a transform does not come from the simulation, so sleeping bodies have to
// be woken for it. Three changes are tried: a kinematic body moved in, a static collider moved in,
// and a support taken away. Before each one the test asserts that the body is asleep, since an
// awake one would react anyway.
TEST_F(BodyTest, AKinematicBodyMovedByTransformWakesWhatItIsMovedInto) {
    StaticBox("Ground", {0, -0.5f}, {20, 1});
    auto* crate = Box("Crate", {0, 0.5f}, {1, 1}, true, BodyType2D::Dynamic);
    auto* ram = Box("Ram", {5, 0.5f}, {1, 1}, true, BodyType2D::Kinematic);
    Step(100); // both fall asleep
    ASSERT_FALSE(crate->attachedRigidbody()->IsAwake());
    ASSERT_FALSE(ram->attachedRigidbody()->IsAwake());
    // The ram now covers x -1.1..-0.1 and overlaps the crate, which begins at -0.5, by 0.4. Pushed
    // clear, the crate ends up near 0.4.
    ram->object().SetPosition(Vec2{-0.6f, 0.5f});
    Step(10);
    EXPECT_TRUE(crate->attachedRigidbody()->IsAwake());
    EXPECT_GT(crate->object().Position2().x, 0.3f); // pushed out to the right

    // The same with a plain static collider moved by its transform.
    Step(100);
    ASSERT_FALSE(crate->attachedRigidbody()->IsAwake());
    auto* wall = StaticBox("Wall", {-5, 0.5f}, {1, 1});
    Vec2 before = crate->object().Position2();
    // The same overlap of 0.4, measured from where the crate came to rest. The wall also overlaps
    // the ram, but neither of them is dynamic, so the crate alone gives way.
    wall->object().SetPosition(before + Vec2{-0.6f, 0});
    Step(10);
    EXPECT_TRUE(crate->attachedRigidbody()->IsAwake());
    EXPECT_GT(crate->object().Position2().x, before.x + 0.3f);

    // A static shelf moved away from under a sleeping box lets it fall.
    auto* shelf = StaticBox("Shelf", {10, 3}, {2, 0.2f});
    auto* pot = Box("Pot", {10, 3.4f}, {0.5f, 0.5f}, true, BodyType2D::Dynamic);
    Step(100);
    ASSERT_FALSE(pot->attachedRigidbody()->IsAwake());
    shelf->object().SetPosition(Vec2{30, 3});
    Step(20);
    // The pot rested at about 3.1 + 0.25 = 3.35. 20 steps of free fall are about 0.8 units, which
    // takes it well below 3.
    EXPECT_LT(pot->object().Position2().y, 3);
}

} // namespace
} // namespace engine::testing
