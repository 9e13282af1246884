// The enemies' mover on its own: the three flags from walls, floor edges and the ground, facing,
// rays starting inside colliders, the wall angle, flying movers and the ray-count clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"

namespace game {
namespace {

using engine::Vec2;

// Exercises the mover in a bare world of box and polygon colliders, with no scene or template. The
// fixture lays blocks on the solid layer and builds a kinematic mover; the tests then call its
// move directly and read flags, facing, rotation or ray count. The ground is laid before the mover
// is made, because making it ends with one world frame. Each test gets its own world, so no
// collider is left over from another.
class EnemyMover : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        solid = engine::Project::LayerIndex("Solid");
    }
    // Turns two corners into a centre and a size: (-10, -1) to (10, 0) becomes a 20 x 1 box
    // centred on (0, -0.5). The first corner must be the lower left one, or the size turns
    // negative.
    engine::Object* Block(float x0, float y0, float x1, float y1) {
        engine::Object* o = w.CreateObject("Block");
        o->SetLayer(solid);
        o->SetPosition(engine::Vec3{(x0 + x1) / 2, (y0 + y1) / 2, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({x1 - x0, y1 - y0});
        return o;
    }
    /// A 1 x 1 mover standing with its bottom at y = 0 and centred on x.
    EnemyRaycastMover* Mover(float x, int rays = 3) {
        engine::Object* o = w.CreateObject("Enemy");
        o->SetLayer(engine::Project::LayerIndex("Enemies"));
        o->SetPosition(engine::Vec3{x, 0, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::BodyType2D::Kinematic);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1, 1});
        // Lifts the box by half its height, so the object's origin lies at its feet and its sides
        // at x - 0.5 and x + 0.5.
        box->SetOffset({0, 0.5f});
        auto* m = o->AddComponent<EnemyRaycastMover>();
        // The mask includes the mover's own layer, so the open ground case also shows that its own
        // box is not taken for a wall.
        m->collisionMask = engine::LayerMask{(1u << solid) | (1u << engine::Project::LayerIndex("Enemies"))};
        m->horizontalRayCount = rays;
        w.Frame(1 / 60.f);
        return m;
    }
    engine::World w;
    int solid = 0;
};

struct FlagCase {
    const char* name;
    // As 0 stands for no wall, a wall cannot be placed at x 0 itself.
    float wallX;   // a wall's left face (0: none)
    float groundTo; // the ground's right end
    Vec2 move;
    int faceBefore;
    bool left, right, below;
    int faceAfter;
};
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.name;
}
class EnemyMoverFlags : public EnemyMover, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(EnemyMoverFlags, FlagsDescribeTheLastMoveOnly) {
    const FlagCase& c = GetParam();
    Block(-10, -1, c.groundTo, 0);
    if (c.wallX != 0) Block(c.wallX, 0, c.wallX + 1, 2);
    EnemyRaycastMover* m = Mover(0);
    // Set after the mover's first frame, so the move under test starts from exactly this facing.
    m->faceDir = c.faceBefore;
    Vec2 before = m->Body()->Position();
    m->Move(c.move);
    EXPECT_EQ(m->isLeft(), c.left);
    EXPECT_EQ(m->isRight(), c.right);
    EXPECT_EQ(m->isBelow(), c.below);
    EXPECT_EQ(m->faceDir, c.faceAfter);
    // The displacement is never shortened.
    Vec2 after = m->Body()->Position();
    // Holds with a wall too: in the wallAhead case the front goes from 0.5 to 0.54, past the
    // wall's face at 0.52. The mover only reports, and its caller has to react.
    EXPECT_NEAR(after.x - before.x, c.move.x, 1e-5f);
    EXPECT_NEAR(after.y - before.y, c.move.y, 1e-5f);
    m->Move({0, 0});
    // The edge cases are left out, since an edge on the facing side is reported even for a zero
    // move.
    if (c.wallX != 0 || c.groundTo > 5) {
        EXPECT_FALSE(m->isHorizontalCollision());
    }
}
// The front side is at 0.5 and a step is 0.04, so a wall at 0.52 is within reach and one at 0.7 is
// not. In the edge cases the front ends up beyond the ground: 0.54 against 0.5, or 0.5 against
// 0.45 without moving. Facing left over that same edge reports nothing, as there is ground on that
// side.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyMoverFlags,
    ::testing::Values(FlagCase{"openGround", 0, 10, {0.04f, 0}, 1, false, false, true, 1},
                      FlagCase{"wallAhead", 0.52f, 10, {0.04f, 0}, 1, false, true, true, 1},
                      FlagCase{"wallTooFar", 0.7f, 10, {0.04f, 0}, 1, false, false, true, 1},
                      FlagCase{"turnsToFaceLeft", 0.52f, 10, {-0.04f, 0}, 1, false, false, true, -1},
                      FlagCase{"edgeAheadRight", 0, 0.5f, {0.04f, 0}, 1, false, true, true, 1},
                      FlagCase{"edgeOnTheFacingSideWithoutMoving", 0, 0.45f, {0, 0}, 1, false, true, true, 1},
                      FlagCase{"zeroMoveKeepsLeftFacing", 0, 0.45f, {0, 0}, -1, false, false, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyMover, ARayStartingInsideAColliderNeitherBlocksNorShortens) {
    Block(-10, -1, 10, 0);
    Block(0.45f, 0.3f, 0.8f, 0.7f); // swallows the middle ray's origin
    Block(0.53f, 0.9f, 2, 1.2f);    // the top ray meets a wall beyond it
    EnemyRaycastMover* m = Mover(0);
    // The front at 0.5 lies inside the first block, and the second is 0.03 ahead, within the step
    // of 0.04. If the middle ray's hit at no distance cut the later rays short, the top one would
    // miss its wall.
    m->Move({0.04f, 0});
    EXPECT_TRUE(m->isRight());
}

struct MoverSlopeCase {
    float degrees;
    bool wall;
};
void PrintTo(const MoverSlopeCase& c, std::ostream* os) {
    *os << c.degrees << " degrees" << (c.wall ? ", a wall" : ", a slope");
}
class EnemyMoverSlopes : public EnemyMover, public ::testing::WithParamInterface<MoverSlopeCase> {};

TEST_P(EnemyMoverSlopes, SteeperThanMaxSlopeIsAWall) {
    Block(-10, -1, 10, 0);
    // A ramp rising to the right from x = 0.53 at the given angle.
    float a = GetParam().degrees * 3.14159265f / 180;
    engine::Object* o = w.CreateObject("Ramp");
    o->SetLayer(solid);
    auto* poly = o->AddComponent<engine::PolygonCollider2D>();
    // The ramp is 2 high at any angle, so its length follows from the tangent: 2 at 45 degrees,
    // about 0.35 at 80. Its foot is 0.03 ahead of the mover, within one step.
    float run = 2 / std::tan(a);
    poly->SetPoints({{0.53f, 0}, {0.53f + run, 0}, {0.53f + run, 2}});
    EnemyRaycastMover* m = Mover(0);
    // The cases at 59.5 and 61 degrees lie close on both sides of this limit.
    m->maxSlopeAngle = 60;
    m->Move({0.04f, 0});
    EXPECT_EQ(m->isRight(), GetParam().wall) << GetParam().degrees;
}
INSTANTIATE_TEST_SUITE_P(Angles, EnemyMoverSlopes,
                         ::testing::Values(MoverSlopeCase{45, false}, MoverSlopeCase{59.5f, false}, MoverSlopeCase{61, true},
                                           MoverSlopeCase{80, true}));

TEST_F(EnemyMover, AFlyingMoverNeverSensesGroundNorTilts) {
    Block(-10, -1, 10, 0);
    EnemyRaycastMover* m = Mover(0);
    m->flying = true;
    m->isSlopeAlign = true;
    // Ground lies right under it and alignment is on, so only the flying flag can keep the results
    // below.
    for (int i = 0; i < 10; ++i) m->Move({0.04f, 0});
    EXPECT_FALSE(m->isBelow());
    EXPECT_FALSE(m->isHorizontalCollision());
    EXPECT_FLOAT_EQ(m->Body()->Rotation(), 0);
    // Just the three forward rays; a walking mover with the same count casts five, with the edge
    // and middle rays.
    EXPECT_EQ(m->RaysLastMove(), 3);
}

class EnemyMoverRayCounts : public EnemyMover, public ::testing::WithParamInterface<int> {};

TEST_P(EnemyMoverRayCounts, RayCountsBelowTwoAreReadAsTwo) {
    Block(-10, -1, 10, 0);
    EnemyRaycastMover* m = Mover(0, GetParam());
    // A single ray leaves no gap to measure, so the spacing is finite and positive only if the
    // count is raised to two first.
    EXPECT_TRUE(std::isfinite(m->VerticalDistanceBetweenRays()));
    EXPECT_GT(m->VerticalDistanceBetweenRays(), 0);
    m->Move({0.04f, 0});
    // A count of -1 gives 2 + 2 = 4 rays, a count of 5 gives 7.
    EXPECT_EQ(m->RaysLastMove(), std::max(GetParam(), 2) + 2); // forward rays + edge + middle
}
INSTANTIATE_TEST_SUITE_P(Counts, EnemyMoverRayCounts, ::testing::Values(-1, 0, 1, 2, 5));

TEST_F(EnemyMover, SlopeAlignTiltsTowardsTheGroundNormalStepByStep) {
    // Ground tilted by 10 degrees under the mover.
    engine::Object* g = w.CreateObject("Ground");
    g->SetLayer(solid);
    g->SetPosition(engine::Vec3{0, -0.5f, 0});
    g->SetRotation(10);
    g->AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    EnemyRaycastMover* m = Mover(0);
    // Lifted clear of the tilted ground, whose surface is about 0.1 high under the box's right
    // side; the longer alignment ray below still reaches it.
    m->Body()->SetPosition({0, 0.3f});
    m->isSlopeAlign = true;
    m->alignBottomRayDistance = 2;
    m->alignRotSpeed = 0.01f;
    m->Move({0, 0});
    float first = m->Body()->Rotation();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1); // one step of at most 0.01 of the up vector's tip
    // A tilt of 10 degrees moves the up vector's tip by about 0.17, some 18 full steps of 0.01, so
    // 100 moves are plenty and also show that it does not tilt further.
    for (int i = 0; i < 100; ++i) m->Move({0, 0});
    EXPECT_NEAR(m->Body()->Rotation(), 10, 0.5f);
}

} // namespace
} // namespace game
