// Steady-state steps and queries allocate nothing: the movers cast many rays every step. Also the
// counter every allocation test rests on.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "tests/AllocationCounter.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace engine::testing {
namespace {

// A counter that missed a form of new, another thread's allocations or its own end would let every
// "allocates nothing" test pass for nothing.
TEST(AllocationCounterTest, SeesEveryFormAndOtherThreadsUntilStopped) {
    test::AllocationCounter forms;
    void* plain = ::operator new(16);
    void* array = ::operator new[](16);
    void* quiet = ::operator new(16, std::nothrow);
    void* aligned = ::operator new(16, std::align_val_t(64));
    EXPECT_EQ(forms.Stop(), 4);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
    ::operator delete(plain);
    ::operator delete[](array);
    ::operator delete(quiet, std::nothrow);
    ::operator delete(aligned, std::align_val_t(64));
    EXPECT_EQ(forms.Stop(), 4) << "allocations after the first Stop do not count";

    std::atomic<bool> go{false};
    std::thread worker([&go] {
        while (!go)
            std::this_thread::yield();
        std::vector<int> v(8);
        (void)v;
    });
    test::AllocationCounter threads;
    go = true;
    worker.join();
    EXPECT_GE(threads.Stop(), 1);
}

class AllocationTest : public PhysicsFixture {};

struct Stay : Component {
    int stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

TEST_F(AllocationTest, StepsAndQueriesAllocateNothingOnceWarm) {
    auto* map = Make("Map", {0, 0})->AddComponent<ShapesCollider2D>();
    std::vector<Shape2D> shapes;
    for (int i = 0; i < 50; ++i)
        shapes.push_back({.kind = Shape2D::Kind::Box, .rect = {float(i * 3), 0, 2, 1}});
    map->SetShapes(shapes);
    auto* zone = StaticBox("Zone", {10, 2}, {30, 2}, true, kTrigger);
    auto* stay = zone->object().AddComponent<Stay>();
    std::vector<Object*> movers;
    for (int i = 0; i < 10; ++i) {
        auto* m = Box("Mover", {float(i * 3), 1.6f}, {0.5f, 1}, true, BodyType2D::Kinematic, false, kMover);
        movers.push_back(&m->object());
    }
    auto* rock = Box("Rock", {50, 5}, {0.5f, 0.5f}, true, BodyType2D::Dynamic);
    PhysicsWorld& physics = PhysicsWorld::Of(w);
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> found;
    hits.reserve(64);
    found.reserve(64);
    auto frame = [&](int k) {
        for (Object* m : movers)
            m->Translate({k % 2 ? 0.01f : -0.01f, 0});
        physics.Step(0.02f);
        for (Object* m : movers)
            for (int r = 0; r < 10; ++r)
                Physics2D::Raycast(m->Position2(), {r % 2 ? 1.0f : -1.0f, -1}, 0.6f);
        Physics2D::RaycastAll({-1, 0.5f}, {1, 0}, 200, LayerMask::All(), hits);
        Physics2D::OverlapCircleAll({10, 1}, 3, found);
        Physics2D::OverlapBoxAll({10, 1}, {4, 4}, 30, found);
        Physics2D::OverlapPointAll({10, 2}, found);
    };
    for (int k = 0; k < 60; ++k)
        frame(k); // the rock lands, contacts and pairs settle
    test::AllocationCounter allocations;
    for (int k = 0; k < 50; ++k)
        frame(k);
    EXPECT_EQ(allocations.Stop(), 0);
    EXPECT_GT(stay->stays, 50);
    ASSERT_EQ(hits.size(), 1u); // the map, once, at its nearest shape
    EXPECT_NEAR(hits[0].distance, 1, 1e-4f);
    (void)rock;
}

// Pools switch objects off and on all the time (thrown axes, debris): a body with its colliders that
// goes to sleep and wakes again allocates nothing once it has done so once.
TEST_F(AllocationTest, ABodySwitchedOffAndOnAgainAllocatesNothingOnceWarm) {
    StaticBox("Ground", {0, -1}, {40, 1});
    auto* axe = Box("Axe", {0, 2}, {0.4f, 0.4f}, true, BodyType2D::Dynamic);
    auto* trigger = Make("Sensor", {0, 2}, kSolid, &axe->object())->AddComponent<BoxCollider2D>();
    trigger->size = {0.6f, 0.6f};
    trigger->isTrigger = true;
    trigger->Refresh();
    PhysicsWorld& physics = PhysicsWorld::Of(w);
    auto cycle = [&] {
        axe->object().SetActive(false);
        physics.Step(0.02f);
        axe->object().SetActive(true);
        axe->attachedRigidbody()->SetVelocity({3, 2});
        physics.Step(0.02f);
    };
    for (int k = 0; k < 5; ++k)
        cycle();
    test::AllocationCounter allocations;
    for (int k = 0; k < 20; ++k)
        cycle();
    EXPECT_EQ(allocations.Stop(), 0);
    EXPECT_TRUE(axe->object().activeInHierarchy());
}

// A body that falls out of the level falls for ever (nothing stops it in the engine): however far it
// goes, the queries' bookkeeping keeps nothing new for it, and rays that reach down past the level
// still find it.
TEST_F(AllocationTest, ABodyFallingForEverBelowTheLevelAllocatesNothing) {
    for (int i = 0; i < 20; ++i)
        StaticBox("Floor", {float(i * 5), 0}, {4, 1}); // gaps between the floors
    auto* walker = Box("Walker", {10, 1.2f}, {0.5f, 1}, true, BodyType2D::Kinematic, false, kMover);
    auto* rock = Box("Rock", {2.5f, 5}, {0.5f, 0.5f}, true, BodyType2D::Dynamic); // over the first gap
    PhysicsWorld& physics = PhysicsWorld::Of(w);
    std::vector<RaycastHit2D> hits;
    hits.reserve(16);
    int sawRock = 0;
    auto frame = [&](int k) {
        walker->object().SetPosition(Vec2{float(10 + k % 85), 1.2f}); // across the level, again and again
        physics.Step(0.02f);
        Physics2D::RaycastAll({2.5f, 2}, {0, -1}, Physics2D::kMaxRayLength, Mask({kSolid}), hits);
        if (!hits.empty() && hits[0].collider == rock) ++sawRock;
        Physics2D::Raycast(walker->object().Position2(), {0, -1}, 3, Mask({kSolid}));
        Physics2D::OverlapBox(rock->object().Position2(), {1, 1}, 0);
    };
    for (int k = 0; k < 100; ++k)
        frame(k); // every cell of the level met once; the rock is below the ray's origin
    sawRock = 0;
    test::AllocationCounter allocations;
    for (int k = 100; k < 1100; ++k)
        frame(k);
    EXPECT_EQ(allocations.Stop(), 0);
    EXPECT_LT(rock->object().Position2().y, -1500) << "it should have fallen far";
    EXPECT_EQ(sawRock, 1000) << "the ray down the gap finds the rock all the way";
}

} // namespace
} // namespace engine::testing
