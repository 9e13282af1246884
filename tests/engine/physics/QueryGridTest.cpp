// Rays and overlap queries find what a look at every shape finds, while bodies fall, are teleported,
// are moved through their transforms and shapes come and go; equal answers always come out the same.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/physics/Box2DConvert.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::testing {
namespace {

// The `ByLooking` methods work out the expected answers the slow way: they walk `all`, test each
// live collider and sort the result as the engine's queries do, so both lists can be compared
// entry by entry. A collider has to go through Keep to be counted. One made without it would turn
// up in the engine's answers but not in the expected ones.
class QueryGridTest : public PhysicsFixture {
protected:
    // Hands back the pointer with its own type, so a call can be wrapped around the expression
    // that makes the collider.
    template <class C> C* Keep(C* c) {
        all.push_back(c);
        return c;
    }

    // Every live collider with a fixture the ray meets, the nearest meeting each, as RaycastAll orders them.
    std::vector<std::pair<const Collider2D*, float>> RaysByLooking(Vec2 origin, Vec2 dir, float length) {
        std::vector<std::pair<const Collider2D*, float>> out;
        Vec2 d = dir.Normalized();
        b2RayCastInput in;
        in.p1 = ToB2(origin);
        in.p2 = ToB2(origin + d * length);
        // The ray ends exactly at `length`, so a hit's fraction times `length` is its distance.
        in.maxFraction = 1;
        for (const Collider2D* c : all) {
            // A collider that is switched off stays in `all` but must not be expected in any
            // answer.
            if (!c->IsLive()) continue;
            float best = std::numeric_limits<float>::infinity();
            for (const b2Fixture* f : c->Fixtures()) {
                // box2d's ray test reports no hit for a ray that starts inside a polygon or
                // circle, while the queries count that as a hit at distance 0.
                if (f->TestPoint(in.p1)) best = 0;
                b2RayCastOutput o;
                // A ray of almost no length has no usable direction, so for it the point test
                // above decides alone.
                if (length > 1e-6f && f->RayCast(&o, in, 0)) best = std::min(best, o.fraction * length);
            }
            // Still infinite means that no fixture was met. A collider with several fixtures gives
            // one entry, with the nearest distance.
            if (std::isfinite(best)) out.push_back({c, best});
        }
        // std::sort does not keep the order of equal entries, so ties in distance are settled by
        // the id.
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) {
            return a.second < b.second || (a.second == b.second && a.first->Id() < b.first->Id());
        });
        return out;
    }
    // Every live collider a box query overlaps, oldest first.
    std::vector<const Collider2D*> BoxByLooking(Vec2 center, Vec2 size, float angle) {
        b2PolygonShape box;
        // The random sizes can come close to 0, and a box without area is not a valid box2d
        // polygon, so each half side is at least 0.0005.
        box.SetAsBox(std::max(size.x * 0.5f, 0.0005f), std::max(size.y * 0.5f, 0.0005f));
        // box2d polygons carry a thin skin that the overlap test adds to their size. Without this
        // line the query box would also meet shapes it does not quite touch.
        box.m_radius = 0;
        b2Transform xf(ToB2(center), b2Rot(angle * kDegToRad));
        std::vector<const Collider2D*> out;
        for (const Collider2D* c : all) {
            if (!c->IsLive()) continue;
            for (const b2Fixture* f : c->Fixtures())
                if (b2TestOverlap(&box, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) {
                    out.push_back(c);
                    // One overlapping fixture is enough; going on would list the collider twice.
                    break;
                }
        }
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
        return out;
    }
    std::vector<const Collider2D*> PointByLooking(Vec2 p) {
        std::vector<const Collider2D*> out;
        for (const Collider2D* c : all)
            if (c->IsLive() && c->OverlapPoint(p)) out.push_back(c);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
        return out;
    }

    // Plain pointers that own nothing. The test that fills the list switches colliders off and on
    // but destroys none of their objects, so the pointers stay valid.
    std::vector<Collider2D*> all;
};

// Builds a random level, changes it over 80 steps and asks 25 rounds of ray, box and point queries
// after each. Every answer is compared with the slow one for the same moment, so a collider still
// listed at an old place, missing at a new one or reported twice shows up as a difference.
TEST_F(QueryGridTest, EveryQueryFindsWhatLookingAtEveryShapeFindsAsTheLevelMoves) {
    // The fixed seed repeats the same run with the same standard library. Another library may turn
    // the same numbers into different draws.
    std::mt19937 rng(1234);
    auto u = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    // A floor as long as the level (one shape over many cells), blocks, circles, edges, triggers.
    Keep(StaticBox("Floor", {100, -0.5f}, {200, 1}));
    // Every seventh block, starting with the first, is a trigger on its own layer; the rest are
    // solid.
    for (int i = 0; i < 40; ++i)
        Keep(StaticBox("Block", {u(0, 200), u(0, 30)}, {u(0.2f, 6), u(0.2f, 3)}, i % 7 == 0, i % 7 ? kSolid : kTrigger));
    for (int i = 0; i < 8; ++i) {
        auto* c = Make("Ball", {u(0, 200), u(0, 30)})->AddComponent<CircleCollider2D>();
        c->radius = u(0.1f, 2);
        c->Refresh();
        Keep(c);
    }
    for (int i = 0; i < 5; ++i) {
        auto* e = Make("Edge", {u(0, 200), u(0, 30)})->AddComponent<EdgeCollider2D>();
        e->SetPoints({{-2, 0}, {0, 1}, {3, 0.5f}});
        Keep(e);
    }
    // Bodies that fall, bodies teleported, a static block moved by its transform, a rotated one.
    std::vector<Rigidbody2D*> falling, teleported;
    for (int i = 0; i < 25; ++i) {
        auto* b = Keep(Box("Falling", {u(0, 200), u(5, 40)}, {u(0.3f, 2), u(0.3f, 2)}, true, BodyType2D::Dynamic));
        falling.push_back(b->object().GetComponent<Rigidbody2D>());
    }
    for (int i = 0; i < 6; ++i) {
        auto* b = Keep(Box("Jumper", {u(0, 200), u(0, 30)}, {1, 1}, true, BodyType2D::Kinematic, i % 2 == 0, kMover));
        teleported.push_back(b->object().GetComponent<Rigidbody2D>());
    }
    auto* carried = Keep(StaticBox("Carried", {50, 10}, {4, 0.5f}));
    // Tiles that come and go.
    auto* tiles = Keep(Make("Tiles", {0, 0})->AddComponent<ShapesCollider2D>());
    std::vector<uint32_t> tileIds;
    for (int i = 0; i < 30; ++i)
        tileIds.push_back(tiles->AddShape({.kind = Shape2D::Kind::Box, .rect = {float(i * 4), 12, 1, 1}}));

    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> found;
    int checked = 0;
    // The level changes after the step and the queries follow with no step in between, so
    // teleports, transform moves and new tiles must be visible to them at once.
    for (int step = 0; step < 80; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Step();
        if (step % 5 == 0)
            for (auto* r : teleported) r->SetPosition({u(0, 200), u(0, 30)});
        if (step % 3 == 0) carried->object().SetPosition(Vec2{u(0, 200), u(0, 30)});
        if (step % 4 == 0) carried->object().SetRotation(u(0, 180));
        // Takes away the tile added last and puts a new one at a random place, so the number of
        // tiles stays at 30.
        if (step % 10 == 0 && !tileIds.empty()) {
            tiles->RemoveShape(tileIds.back());
            tileIds.pop_back();
            tileIds.push_back(tiles->AddShape({.kind = Shape2D::Kind::Box, .rect = {u(0, 200), u(0, 30), 1, 1}}));
        }
        // The collider is off for the queries of steps 40 to 49 and must be found again from step
        // 50 on, wherever its body is by then.
        if (step == 40) falling[3]->object().GetComponent<BoxCollider2D>()->SetEnabled(false);
        if (step == 50) falling[3]->object().GetComponent<BoxCollider2D>()->SetEnabled(true);

        for (int q = 0; q < 25; ++q) {
            Vec2 origin{u(-20, 220), u(-5, 45)};
            float angle = u(0, 6.2832f);
            Vec2 dir{std::cos(angle), std::sin(angle)};
            // Rounds 0, 10 and 20 cast straight down, 5 and 15 to the right. A direction with a
            // zero in it is a special case for anything that walks a grid.
            if (q % 5 == 0) dir = {q % 10 ? 1.0f : 0.0f, q % 10 ? 0.0f : -1.0f}; // along the axes, as movers cast
            // In every eighth round the ray is far longer than the level, which is 200 wide.
            float length = q % 8 == 0 ? 1000 : u(0, 40);
            auto expect = RaysByLooking(origin, dir, length);
            int n = Physics2D::RaycastAll(origin, dir, length, LayerMask::All(), hits);
            ASSERT_EQ(size_t(n), expect.size()) << "ray from " << origin.x << "," << origin.y;
            for (size_t i = 0; i < expect.size(); ++i) {
                EXPECT_EQ(hits[i].collider, expect[i].first) << i;
                // Compared without tolerance, so the engine must reach the same float as the
                // fraction times the length in RaysByLooking.
                EXPECT_EQ(hits[i].distance, expect[i].second) << i;
            }
            RaycastHit2D nearest = Physics2D::Raycast(origin, dir, length);
            // The single ray must agree with the head of the full list, also when two colliders
            // are equally near.
            EXPECT_EQ(nearest.collider, expect.empty() ? nullptr : expect.front().first);
            if (nearest) {
                EXPECT_EQ(nearest.distance, expect.front().second);
            }

            Vec2 center{u(-10, 210), u(-5, 40)}, size{u(0, 12), u(0, 8)};
            // Every third box is turned; the others lie along the axes.
            float turn = q % 3 ? 0 : u(0, 90);
            auto boxExpect = BoxByLooking(center, size, turn);
            Physics2D::OverlapBoxAll(center, size, turn, found);
            // The order is compared too, and `found` is reused between rounds, so a query must
            // replace what the last one left in it.
            EXPECT_EQ(std::vector<const Collider2D*>(found.begin(), found.end()), boxExpect);
            Collider2D* one = Physics2D::OverlapBox(center, size, turn);
            EXPECT_EQ(one, boxExpect.empty() ? nullptr : boxExpect.front());

            auto pointExpect = PointByLooking(center);
            Physics2D::OverlapPointAll(center, found);
            EXPECT_EQ(std::vector<const Collider2D*>(found.begin(), found.end()), pointExpect);
            checked += n + static_cast<int>(boxExpect.size() + pointExpect.size());
        }
    }
    // There are 80 * 25 = 2000 rounds, so this asks for more than one match per round on average.
    EXPECT_GT(checked, 2000) << "the queries should meet many shapes, or the comparison proves little";
}

// Two boxes of the same size at the same place give equal answers to every query, so only the rule
// for ties decides between them: the collider made first wins.
TEST_F(QueryGridTest, EqualAnswersGoToTheOldestColliderWhateverTheirPlaces) {
    // Twins at one place: made first wins, also after the first one has moved away and back.
    auto* first = StaticBox("First", {0, 0}, {2, 2});
    auto* second = StaticBox("Second", {0, 0}, {2, 2});
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), first);
        EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, 0), first);
        // Both left sides are at x = -1, so both distances are 4.
        EXPECT_EQ(Physics2D::Raycast({-5, 0.3f}, {1, 0}, 10).collider, first) << "same distance";
        // The ray starts inside both boxes, so both are at distance 0.
        EXPECT_EQ(Physics2D::Raycast({0, 0.3f}, {1, 0}, 10).collider, first) << "starting inside both";
        std::vector<RaycastHit2D> hits;
        ASSERT_EQ(Physics2D::RaycastAll({-5, 0.3f}, {1, 0}, 10, LayerMask::All(), hits), 2);
        EXPECT_EQ(hits[0].collider, first);
        EXPECT_EQ(hits[1].collider, second);
        Collider2D* two[1] = {};
        // The list has room for one of the two matches. The count says how many were written, and
        // the entry kept must be the oldest collider, not just the one found first.
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f, std::span<Collider2D*>(two), LayerMask::All()), 1);
        EXPECT_EQ(two[0], first) << "a short list keeps the oldest";
    };
    check("as made");
    first->object().SetPosition(Vec2{40, 40});
    Step();
    // While the first box is away the second must answer alone.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), second);
    first->object().SetPosition(Vec2{0, 0});
    Step();
    // `first` is now the last one to have arrived here, and still has to win by its age.
    check("moved away and back");
}

// Asks queries at the limits: very long rays, places far from everything, values that are not
// numbers and a box much larger than the level. They must end and give the plain answer.
TEST_F(QueryGridTest, FarAndOddQueriesAnswerLikeNearOnes) {
    auto* near = StaticBox("Near", {0, 0}, {1, 1});
    auto* far = StaticBox("Far", {60000, 0}, {2, 2});
    RaycastHit2D hit = Physics2D::Raycast({1, 0}, {1, 0}, Physics2D::kMaxRayLength);
    EXPECT_EQ(hit.collider, far) << "a ray of the longest length crosses the empty cells between";
    // From x = 1 to the left side of the far box at 59999. Floats of this size lie about 0.004
    // apart, so the tolerance is wider than in the near tests.
    EXPECT_NEAR(hit.distance, 60000 - 1 - 1, 0.01f);
    EXPECT_EQ(Physics2D::Raycast({-90000, 0}, {1, 0}, Physics2D::kMaxRayLength).collider, near)
        << "from far outside everything made";
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 1}, Physics2D::kMaxRayLength)) << "away from everything";
    float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a range check can let it through by accident. The
    // required answer is no hit.
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}, 10));
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {nan, 1}, 10));
    std::vector<RaycastHit2D> hits;
    EXPECT_EQ(Physics2D::RaycastAll({0, nan}, {1, 0}, 10, LayerMask::All(), hits), 0);
    EXPECT_FALSE(Physics2D::OverlapPoint({nan, nan})) << "a point that is not a number is inside nothing";
    std::vector<Collider2D*> found;
    // The box covers x -470000..530000, so both colliders lie in it. The small box in the next
    // check lies between them and must find none.
    EXPECT_EQ(Physics2D::OverlapBoxAll({30000, 0}, {1e6f, 1e6f}, 0, found), 2) << "a box over more cells than exist";
    EXPECT_EQ(Physics2D::OverlapBoxAll({30000, 0}, {1, 1}, 0, found), 0);
    // A body falling far below the level is still found where it is.
    auto* rock = Box("Rock", {0, 10}, {1, 1}, true, BodyType2D::Dynamic);
    rock->object().GetComponent<Rigidbody2D>()->SetPosition({0, -5000});
    // Asked right after the teleport, with no step in between.
    EXPECT_EQ(Physics2D::OverlapPoint({0, -5000}), rock);
    // The ray runs from y = -4000 to -6000 and meets the rock's top at about -4999.5.
    EXPECT_EQ(Physics2D::Raycast({0, -4000}, {0, -1}, 2000).collider, rock);
    // The rock had no speed before, so 20 steps drop it by about 0.8 more. The next query uses the
    // place read from the object and must find the rock there.
    Step(20);
    Vec2 at = rock->object().Position2();
    EXPECT_LT(at.y, -5000);
    EXPECT_EQ(Physics2D::OverlapPoint(at), rock);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, -5000 + 0.6f})) << "nor where it was";
}

} // namespace
} // namespace engine::testing
