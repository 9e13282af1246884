// The rules of rays and overlap queries: what is hit, where, with which normal.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::testing {
namespace {

// The fixture lays a row of static colliders along the x axis, and the tests query it through the
// static calls of Physics2D. SetUp runs anew for each test, so a collider that one test adds or
// disables does not reach the next. The table test checks single rays row by row, and the later
// tests cover sorted hits, overlap shapes, disabled colliders and the ray history. Expected counts
// and distances follow from the positions in SetUp, so a collider moved or added there changes
// them.
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        StaticBox("Block", {0, 0}, {2, 2});                  // x, y in -1..1
        StaticBox("Trigger", {5, 0}, {1, 1}, true, kTrigger); // x in 4.5..5.5
        auto* slope = Make("Slope", {10, 0})->AddComponent<PolygonCollider2D>();
        slope->SetPoints({{-1, -1}, {1, -1}, {1, 1}});       // surface y = x - 10, normal up-left
        auto* edge = Make("Edge", {20, 0})->AddComponent<EdgeCollider2D>();
        // Spans x in 18..22 at y = 0, so a ray 15 long from the origin ends before it.
        edge->SetPoints({{-2, 0}, {2, 0}});
        StaticBox("Loner", {30, 0}, {1, 1}, false, kLoner);
    }
};

// One row of the table. The direction goes to Raycast as written, not normalized, and hitDistance
// and normal are not read when expect is empty. The hit point has no field because the loop
// derives it.
struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    LayerMask mask;
    const char* expect; // object hit, or "" for none
    float hitDistance;
    Vec2 normal;
};

TEST_F(RaycastTest, RulesAsATable) {
    // The slope rises at 45 degrees, so both parts of its unit normal have the size sqrt(0.5),
    // about 0.7071.
    const float s = std::sqrt(0.5f);
    const RayCase cases[] = {
        {"from outside", {-5, 0}, {1, 0}, 10, LayerMask::All(), "Block", 4, {-1, 0}},
        {"starts inside: distance 0, normal against the ray", {0, 0.5f}, {1, 0}, 10, LayerMask::All(), "Block", 0, {-1, 0}},
        {"starts inside, going down", {0.3f, 0}, {0, -1}, 3, LayerMask::All(), "Block", 0, {0, 1}},
        {"starts on the outline counts as inside", {-1, 0}, {-1, 0}, 3, LayerMask::All(), "Block", 0, {1, 0}},
        {"mask skips the collider it starts in", {0, 0}, {1, 0}, 10, Mask({kTrigger}), "Trigger", 4.5f, {-1, 0}},
        {"trigger is hit", {5, 3}, {0, -1}, 5, LayerMask::All(), "Trigger", 2.5f, {0, 1}},
        {"mask excludes the trigger", {5, 3}, {0, -1}, 5, Mask({kSolid}), "", 0, {}},
        {"too short", {-5, 0}, {1, 0}, 3.9f, LayerMask::All(), "", 0, {}},
        {"slope normal", {10, 5}, {0, -1}, 10, LayerMask::All(), "Slope", 5, {-s, s}},
        {"edge from above", {20, 3}, {0, -1}, 5, LayerMask::All(), "Edge", 3, {0, 1}},
        {"edge from below (two-sided)", {19, -3}, {0, 1}, 5, LayerMask::All(), "Edge", 3, {0, -1}},
        {"just over a corner misses", {-3, 1.01f}, {1, 0}, 5, LayerMask::All(), "", 0, {}},
        {"just under a corner hits", {-3, 0.99f}, {1, 0}, 5, LayerMask::All(), "Block", 2, {-1, 0}},
        {"diagonal just past a corner", {-2, 0.02f}, {1, 1}, 3, Mask({kSolid}), "", 0, {}},
        {"direction need not be unit", {-5, 0}, {7, 0}, 10, LayerMask::All(), "Block", 4, {-1, 0}},
        {"zero direction hits nothing", {0, 0}, {0, 0}, 10, LayerMask::All(), "", 0, {}},
        {"layer of its own is still queried", {30, 3}, {0, -1}, 5, LayerMask::All(), "Loner", 2.5f, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
        // An empty name marks a row that must miss. The continue keeps the checks below from
        // reading a collider that a miss does not have.
        if (!*c.expect) {
            EXPECT_FALSE(hit) << "hit " << hit.collider->object().name();
            continue;
        }
        // A failed ASSERT leaves the whole test, so the rows after a wrong miss are not run.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->object().name(), c.expect);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        // The fraction is the part of the ray's length used up to the hit: 4 of 10 gives 0.4 in
        // the first row.
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, 1e-5f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        // Distances are in world units whatever the length of the direction: {7, 0} normalizes to
        // {1, 0}, so the hit lies at -5 + 4 = -1.
        Vec2 expected = c.origin + c.direction.Normalized() * c.hitDistance;
        EXPECT_NEAR(hit.point.x, expected.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, expected.y, 1e-4f);
    }
}

TEST_F(RaycastTest, InfiniteRayFindsTheFarSide) {
    // From x = -100 to the block's left face at -1 is 99 units.
    RaycastHit2D hit = Physics2D::Raycast({-100, 0}, {1, 0}, Physics2D::kInfinity, Mask({kSolid}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 99, 1e-3f);
}

TEST_F(RaycastTest, RaycastAllSortsByDistanceWithOneHitPerCollider) {
    std::vector<RaycastHit2D> hits;
    hits.reserve(8);
    // The ray covers x in 0..15 and meets the slope where its surface crosses y = 0, at x = 10.
    // The ASSERT also guards the indexing below.
    ASSERT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 15, LayerMask::All(), hits), 3);
    EXPECT_EQ(hits[0].collider->object().name(), "Block");
    EXPECT_EQ(hits[0].distance, 0); // starts inside
    EXPECT_EQ(hits[1].collider->object().name(), "Trigger");
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
    EXPECT_EQ(hits[2].collider->object().name(), "Slope");
    EXPECT_NEAR(hits[2].distance, 10, 1e-4f);

    // A collider of several shapes in a row still counts once, at its nearest shape.
    auto* run = Make("Run", {0, -10})->AddComponent<ShapesCollider2D>();
    std::vector<Shape2D> shapes;
    // Four unit boxes with gaps of one unit, at x in 0..1, 2..3, 4..5 and 6..7. The ray at y =
    // -9.5 runs through the middle of them all.
    for (int i = 0; i < 4; ++i) shapes.push_back({.kind = Shape2D::Kind::Box, .rect = {float(i * 2), 0, 1, 1}});
    run->SetShapes(shapes);
    // The vector still holds the three earlier hits. A first distance of 1, not the block's 0,
    // shows that the call replaces them.
    ASSERT_EQ(Physics2D::RaycastAll({-1, -9.5f}, {1, 0}, 20, Mask({kSolid}), hits), 1);
    EXPECT_NEAR(hits[0].distance, 1, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({-1, -20}, {1, 0}, 20, LayerMask::All(), hits), 0);
}

TEST_F(RaycastTest, OverlapQueriesIncludeTriggersAndHonourMasksAndLimits) {
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0})->object().name(), "Trigger");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, Mask({kSolid})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr); // edges hold no points

    // A circle between the block and the trigger touching both.
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.75f, 0}, 1.8f, found), 2);
    EXPECT_EQ(Physics2D::OverlapCircleAll({2.75f, 0}, 1.8f, found, Mask({kTrigger})), 1);
    EXPECT_EQ(found[0]->object().name(), "Trigger");
    EXPECT_EQ(Physics2D::OverlapCircle({2.75f, 0}, 1.5f), nullptr);
    // The span has room for one collider, so the call returns 1 although two overlap the circle.
    Collider2D* one[1];
    EXPECT_EQ(Physics2D::OverlapCircle({2.75f, 0}, 1.8f, std::span<Collider2D*>(one)), 1);

    // Box: a thin box rotated 90 degrees reaches up, not sideways.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 3}, {5, 0.2f}, 90, found), 1);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 3}, {5, 0.2f}, 0, found), 0);
    EXPECT_NE(Physics2D::OverlapBox({20, 0.05f}, {1, 0.2f}, 0), nullptr); // meets the edge
    // The box covers x in -10..20, which takes in the block, trigger, slope and the near half of
    // the edge. The loner starts at 29.5 and stays out.
    EXPECT_EQ(Physics2D::OverlapBoxAll({5, 0}, {30, 3}, 0, found), 4);
}

TEST_F(RaycastTest, DisabledCollidersAreNotFoundAndRaysAreKeptForTheOverlay) {
    Collider2D* block = Physics2D::OverlapPoint({0, 0});
    ASSERT_NE(block, nullptr);
    block->SetEnabled(false);
    // The ray ends at x = -0.5, past the block's face at -1 but well short of the trigger, so only
    // the block can decide the result.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.5f));
    block->SetEnabled(true);
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.5f));

    std::vector<PhysicsWorld::DebugRay> rays;
    PhysicsWorld::Of(w).RecentRays(rays);
    // The two raycasts above are listed oldest first. The OverlapPoint call leaves no entry.
    ASSERT_EQ(rays.size(), 2u);
    EXPECT_FALSE(rays[0].hit);
    EXPECT_TRUE(rays[1].hit);
    // A ray that hit is kept with its end at the hit point, not at its full reach of -0.5.
    EXPECT_NEAR(rays[1].end.x, -1, 1e-4f);
    // Casts enough rays to fill the history, whose size then stays at kRayHistory.
    for (int i = 0; i < 300; ++i) Physics2D::Raycast({0, 10}, {0, 1}, 1);
    PhysicsWorld::Of(w).RecentRays(rays);
    EXPECT_EQ(rays.size(), PhysicsWorld::kRayHistory);

    std::vector<PhysicsWorld::DebugShape> shapes;
    PhysicsWorld::Of(w).DebugShapes(shapes);
    EXPECT_EQ(shapes.size(), 5u);
}

} // namespace
} // namespace engine::testing
