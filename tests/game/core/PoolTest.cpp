/*
 * Checks the fixed-size object pool and the registry that shares one pool between users of the
 * same template. The tests clone a small pooled component that counts its forced wake-ups, so
 * reuse of a busy copy can be seen. The registry is reached through static calls rather than
 * through a world, so its test pairs each CreatePool with a Release.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/core/PooledObject.hpp"
#include "game/core/SharedPools.hpp"

namespace game {
namespace {

struct Spark : PooledObject {
    int forced = 0;
    void ForceWakeUp() override { ++forced; }
};

TEST(PoolTest, HandsOutSleepingCopiesAndForcesTheFirstWhenAllAreBusy) {
    engine::World w;
    engine::Object* original = w.CreateObject("Spark");
    original->AddComponent<Spark>();
    Pool<Spark> pool(*original, 5);
    EXPECT_EQ(pool.Count(), 5);
    std::vector<Spark*> got;
    for (int i = 0; i < 5; ++i) {
        got.push_back(pool.Get(false));
        ASSERT_NE(got.back(), nullptr);
        EXPECT_TRUE(got.back()->object().activeSelf());
    }
    EXPECT_EQ(pool.Get(false), nullptr);
    // All five copies are awake, so only a forced request succeeds; it takes the copy handed out
    // first.
    Spark* forced = pool.Get(true);
    EXPECT_EQ(forced, got[0]);
    EXPECT_EQ(forced->forced, 1);
    got[3]->Sleep();
    EXPECT_EQ(pool.Get(false), got[3]);
}

TEST(PoolTest, SharedPoolsShareByTemplateAndDropTheEntryAtTheLastRelease) {
    engine::World w;
    engine::Object* debris = w.CreateObject("Debris");
    debris->AddComponent<Spark>();
    auto* a = SharedPools<Spark>::CreatePool(*debris, 5);
    // The size 9 has no effect: the existing pool of 5 is returned with one more reference.
    auto* b = SharedPools<Spark>::CreatePool(*debris, 9);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Count(), 5);
    EXPECT_EQ(SharedPools<Spark>::RefsCount(a), 2);
    SharedPools<Spark>::Release(a);
    SharedPools<Spark>::Release(b);
    EXPECT_EQ(SharedPools<Spark>::Count(), 0);
    auto* c = SharedPools<Spark>::CreatePool(*debris, 3);
    EXPECT_EQ(c->Count(), 3);
    SharedPools<Spark>::Release(c);
}

} // namespace
} // namespace game
