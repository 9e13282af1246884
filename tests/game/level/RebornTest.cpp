// Reborn at the nearest safe point and at a checkpoint, checkpoints replacing each other, the
// save-point boost, and the exit stand with a hero that dies or is reborn on it.
#include <gtest/gtest.h>

#include "engine/core/Registry.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/core/Configuration.hpp"
#include "game/items/TeleportStand.hpp"
#define SB_ALLOCATION_COUNTER_ONLY // the test program's replacement is in HeroAxesTest.cpp
#include "tests/AllocationCounter.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game::testing {
namespace {

/// Stands for a boss frozen by the hero's death.
struct RebornProbe : engine::Component, HeroRebornListener {
    // A count instead of a flag, so a reborn that notified its listeners twice would fail the
    // check for 1 too.
    int woken = 0;
    void OnHeroReborn() override { ++woken; }
};

using Reborn = LevelScene;

// The pointer returned does not keep the checkpoint alive: when another checkpoint is activated
// the earlier one is destroyed, so a test that outlives this needs an engine::Handle.
Checkpoint* PlaceCheckpoint(engine::World& w, engine::Vec2 at) {
    engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/level/checkpoint.json"}, engine::Vec3(at, 0));
    return o->GetComponent<Checkpoint>();
}

// `atCheckpoint` picks both the reborn call and the place the hero is expected at afterwards.
struct RebornCase {
    const char* name;
    bool atCheckpoint;
    float health; ///< after the reborn
};
void PrintTo(const RebornCase& c, std::ostream* os) {
    *os << c.name;
}

class RebornPaths : public LevelScene, public ::testing::WithParamInterface<RebornCase> {};

// Visits the checkpoint first and other ground after it, so the two possible reborn places differ
// and a path that used the wrong one would show.
TEST_P(RebornPaths, BringTheHeroBackAndWakeTheLevel) {
    const RebornCase& c = GetParam();
    Load("1-1");
    auto* probe = w.CreateObject("Boss")->AddComponent<RebornProbe>();
    Checkpoint* checkpoint = PlaceCheckpoint(w, {20, 3});
    Frames(5);
    Teleport({20, 3}); // touches the checkpoint
    Seconds(0.6f);
    ASSERT_TRUE(CheckpointTracker::Exists());
    Teleport({26, 2});
    Seconds(0.6f); // a safe sample on the ground
    // Read before the fall, as the place on the ground that the nearest-point reborn has to return
    // to.
    const engine::Vec2 safe = hero->RebornPosition();
    // Into the gap: dead, camera frozen, and the failed window after the show time.
    Teleport({31.5f, 2.5f});
    // The bound of 300 frames ends the wait even if the hero never dies; the assertion after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 300 && gm->state() == GameMaster::State::Playing; ++i) Frame();
    ASSERT_EQ(gm->state(), GameMaster::State::Failed);
    ASSERT_FALSE(hero->IsAlive());
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(engine::Time::Scale(), 0);

    // No frame runs between this call and the checks on the hero, the state, the time scale and
    // the listeners, so the reborn has to finish all of that before it returns.
    if (c.atCheckpoint) gm->RebornAtCheckpoint();
    else gm->RebornAtTheNearestPoint();
    const engine::Vec2 expected = c.atCheckpoint ? checkpoint->object().Position2() : safe;
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->object().Position2(), expected);
    EXPECT_FLOAT_EQ(hero->health()->HitPoints(), c.health);
    EXPECT_EQ(gm->state(), GameMaster::State::Playing);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(probe->woken, 1) << "both paths wake the level's objects";
    EXPECT_EQ(ui.continued, 1);
    EXPECT_EQ(gm->RebornCount(), 1);
    Frame();
    // The hero's place goes through ClampPosition first, because the camera need not stand exactly
    // on the hero where the clamp applies. Only one frame has passed, so a camera gliding back
    // slowly would fail.
    const engine::Vec3 clamped = camera->ClampPosition(engine::Vec3(expected, 0));
    EXPECT_NEAR(camera->object().Position().x, clamped.x, 1e-3f) << "the camera lands on the hero at once";
    EXPECT_NEAR(camera->object().Position().y, clamped.y, 1e-3f);
    // The two waits of 0.6 s, the fall and the show time are all counted. A clock restarted by the
    // reborn would hold about one frame here.
    EXPECT_GT(gm->TimeInLevel(), 1.5f) << "a reborn keeps the run going";
}

INSTANTIATE_TEST_SUITE_P(Cases, RebornPaths,
                         ::testing::Values(RebornCase{"NearestPoint", false, 3}, RebornCase{"Checkpoint", true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Steady play allocates nothing, checkpoints included: the second one touched (the first warmed the
// sound, the pictures and the pools up) shows its rays, fades them out and replaces the first
// without a single allocation.
TEST_F(Reborn, ACheckpointShowingItsRaysAllocatesNothing) {
    Load("1-1");
    Checkpoint* a = PlaceCheckpoint(w, {10, 2});
    Checkpoint* b = PlaceCheckpoint(w, {14, 2});
    Frames(3);
    Teleport({10, 2});
    Seconds(2);
    ASSERT_TRUE(a->Activated());
    Teleport({14, 2});
    Frames(1); // moved: the contact begins in the next step
    // Counting starts after the teleport and its frame, so only the contact, the rays and the
    // replacement of the first checkpoint are measured.
    engine::test::AllocationCounter counter;
    Seconds(2); // the rays shown for a second, then faded
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_TRUE(b->Activated());
    EXPECT_FALSE(b->rays.Get()->activeSelf()) << "the rays came and went";
}

TEST_F(Reborn, TouchingASecondCheckpointDestroysTheFirst) {
    Load("1-1");
    Checkpoint* a = PlaceCheckpoint(w, {10, 2});
    Checkpoint* b = PlaceCheckpoint(w, {20, 3});
    // The handle turns false once its object is destroyed, which the raw pointer `a` cannot tell;
    // `a` is not used again after the second checkpoint is touched.
    engine::Handle<Checkpoint> first(a);
    Frames(3);
    EXPECT_FALSE(CheckpointTracker::Exists()) << "none touched yet";
    // The count covers checkpoints that exist, touched or not, which is why it is 3 while Exists()
    // is still false. Destroying the first later brings it to 2.
    EXPECT_EQ(CheckpointTracker::RefCount(), 3) << "the map's own and two placed";
    Teleport({10, 2});
    Seconds(0.2f);
    EXPECT_TRUE(a->Activated());
    EXPECT_EQ(CheckpointTracker::Instance()->ActiveCheckpoint(), a);
    Teleport({20, 3});
    Seconds(0.2f);
    EXPECT_FALSE(first) << "the earlier checkpoint is gone";
    EXPECT_EQ(CheckpointTracker::Instance()->ActiveCheckpoint(), b);
    EXPECT_EQ(CheckpointTracker::RefCount(), 2);
    // Touching it again does nothing: its trigger is off.
    Teleport({24, 2});
    Seconds(0.2f);
    Teleport({20, 3});
    Seconds(0.2f);
    EXPECT_EQ(CheckpointTracker::Instance()->ActiveCheckpoint(), b);
    EXPECT_FALSE(b->GetComponent<engine::BoxCollider2D>()->enabled());
    // Hit points are taken away first, since otherwise the final check for 3 would pass even if
    // the reborn restored nothing.
    hero->health()->TakeDamage(2);
    Seconds(1.5f);
    gm->RebornAtCheckpoint();
    EXPECT_EQ(hero->object().Position2(), engine::Vec2(20, 3));
    EXPECT_FLOAT_EQ(hero->health()->HitPoints(), 3) << "full health at a checkpoint";
}

TEST_F(Reborn, TheTrackerGoesWithTheLevel) {
    Load("1-1");
    Frames(3);
    Teleport({37, 2}); // the map's checkpoint
    Seconds(0.2f);
    ASSERT_TRUE(CheckpointTracker::Exists());
    // The scene source builds the same map under this name, so the new level has a checkpoint of
    // its own, but an untouched one. The fixture's `gm`, `hero` and `camera` are not set again by
    // this call and must not be used after it.
    w.LoadSceneNow("1-2");
    EXPECT_FALSE(CheckpointTracker::Exists()) << "a new level starts without an active checkpoint";
}

TEST_F(Reborn, TheSavePointBoostPlacesACheckpointOnlyOnSolidGround) {
    Load("1-1");
    Frames(10);
    PlayerData* profile = DataManager::PlayerData();
    // Adding one makes two, so the profile starts with one already. The count then goes 2, still 2
    // after the refusal in the air, 1, and 0 after the second placing.
    BoostItems::AddQuantityInPlayerBag(*profile, BoostItems::Type::Savepoint, 1); // two in the bag
    ASSERT_EQ(BoostItems::GetQuantityInPlayerBag(*profile, BoostItems::Type::Savepoint), 2);
    Teleport({6, 6}); // in the air
    Frame();
    EXPECT_FALSE(gm->UseSavePointBoost());
    EXPECT_EQ(BoostItems::GetQuantityInPlayerBag(*profile, BoostItems::Type::Savepoint), 2) << "kept";
    Seconds(1); // landed
    ASSERT_TRUE(hero->isOnSolidGround());
    EXPECT_TRUE(gm->UseSavePointBoost());
    Seconds(0.2f);
    ASSERT_TRUE(CheckpointTracker::Exists()) << "placed under the hero, it activates at once";
    // Copied now, because the second boost replaces this checkpoint and the tracker then gives the
    // new place.
    const engine::Vec2 firstPlace = CheckpointTracker::Instance()->GetActiveCheckpointPosition();
    Teleport({20, 3});
    // Time for the hero to come to rest, as the boost is refused unless he is on solid ground.
    Seconds(0.5f);
    EXPECT_TRUE(gm->UseSavePointBoost());
    Seconds(0.2f);
    EXPECT_EQ(BoostItems::GetQuantityInPlayerBag(*profile, BoostItems::Type::Savepoint), 0);
    EXPECT_FALSE(gm->UseSavePointBoost()) << "the bag is empty";
    EXPECT_NE(CheckpointTracker::Instance()->GetActiveCheckpointPosition(), firstPlace) << "the second replaced it";
}

// ---------------------------------------------------------------- the exit stand

using ExitStand = LevelScene;

// Callers use the result without a null check, so the loaded map must contain a stand.
TeleportStand* Stand(engine::World& w) { return w.FindObjectOfType<TeleportStand>(); }

TEST_F(ExitStand, CompletesTheLevelAfterTheWaitAndTheFade) {
    Load("1-1");
    Frames(3);
    Teleport({75, 2});
    Frames(2);
    ASSERT_FALSE(Stand(w)->Armed());
    // The wait and the fade add up to 1.8 s. At about 1.5 s the level must still be playing, and
    // 0.4 s later, at about 1.9 s, it must be completed.
    Seconds(1.5f);
    EXPECT_EQ(gm->state(), GameMaster::State::Playing) << "1 s of waiting, then a 0.8 s fade";
    Seconds(0.4f);
    EXPECT_EQ(gm->state(), GameMaster::State::Completed);
    EXPECT_TRUE(Record(1, 1).completed);
}

TEST_F(ExitStand, ADeadHeroDoesNotSetItOff) {
    Load("1-1");
    Frames(3);
    hero->Die();
    Frame();
    // With the collider on, contact is possible again, so the stand has to refuse because the hero
    // is dead and not merely because nothing touched it.
    hero->GetComponent<engine::BoxCollider2D>()->SetEnabled(true); // even if its body still touched
    Teleport({75, 2});
    Seconds(3);
    EXPECT_TRUE(Stand(w)->Armed());
    EXPECT_NE(gm->state(), GameMaster::State::Completed);
}

struct StandCase {
    const char* name;
    float after;   ///< seconds after reaching the stand
};
void PrintTo(const StandCase& c, std::ostream* os) {
    *os << c.name;
}

class ExitStandInterrupted : public LevelScene, public ::testing::WithParamInterface<StandCase> {};

// The stand has to be armed again by the death itself, before the failed window, and must then run
// its whole wait and fade from the start.
TEST_P(ExitStandInterrupted, ByADeathReArmsAndTheExitStillWorksAfterTheReborn) {
    Load("1-1");
    Frames(3);
    Teleport({75, 2});
    Seconds(GetParam().after);
    ASSERT_FALSE(Stand(w)->Armed());
    hero->Die();
    Frames(2);
    EXPECT_TRUE(Stand(w)->Armed()) << "re-armed, not dead";
    for (int i = 0; i < 300 && gm->state() == GameMaster::State::Playing; ++i) Frame();
    ASSERT_EQ(gm->state(), GameMaster::State::Failed) << "the death runs as usual";
    gm->RebornAtTheNearestPoint();
    // Stepping away to x 70 before coming back makes the touch at x 75 a new contact; the 2.2 s
    // that follow exceed the full 1.8 s.
    Teleport({70, 2});
    Seconds(0.3f);
    Teleport({75, 2});
    Seconds(2.2f);
    EXPECT_EQ(gm->state(), GameMaster::State::Completed);
}

// The wait lasts until 1 s and the fade until 1.8 s, so 0.5 s falls in the first and 1.3 s in the
// second.
INSTANTIATE_TEST_SUITE_P(Cases, ExitStandInterrupted,
                         ::testing::Values(StandCase{"DuringTheWait", 0.5f}, StandCase{"DuringTheFade", 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitStand, ARebornDuringTheWaitReArmsIt) {
    Load("1-1");
    Frames(3);
    Teleport({75, 2});
    Seconds(0.3f);
    gm->Reborn({70, 2}, 0);
    Frames(2);
    EXPECT_TRUE(Stand(w)->Armed());
    // Longer than the whole 1.8 s, so a countdown left running from the first touch would have
    // completed the level by now.
    Seconds(2.5f);
    EXPECT_EQ(gm->state(), GameMaster::State::Playing) << "away from the stand nothing happens";
}

} // namespace
} // namespace game::testing
