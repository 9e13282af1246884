// The hero's axe supply, rate of fire, refills, pooled axes and what a thrown axe does.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/Pool.hpp"
#include "game/items/Axe.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/level/DecrepitTile.hpp"
#include "tests/game/items/ItemsFixture.hpp"

namespace game::testing {
namespace {

// A hero at the origin with a thrower that has a pool of two axes, a supply of five and half a
// second between throws. Tests either throw through the launcher, which checks delay and supply,
// or take an axe straight from its pool and skip both.
class Axes : public ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        hero->SetPosition(engine::Vec2{0, 0});
        launcher = hero->AddComponent<AxeProjectile>();
        launcher->projectilePrefab = {"templates/items/axe.json"};
        launcher->poolSize = 2;
        launcher->offsetShootPosition = {1, 0.5f};
        // Template, pool size and offset are in place before the first frame. Delay and supply are
        // set after it, so the tests begin at 0.5 s and five axes whatever start-up made of them.
        Frames(1);
        launcher->shootDelay = 0.5f; // attack speed 2
        launcher->quantity = 0;
        launcher->AddQuantity(5);
    }
    // Pooled axes stay in the world as objects while unused, so those in flight are told by the
    // sleep flag and not by their number.
    std::vector<Axe*> Flying() {
        std::vector<Axe*> out;
        for (Axe* a : w.FindObjectsOfType<Axe>()) if (!a->sleep) out.push_back(a);
        return out;
    }
    AxeProjectile* launcher = nullptr;
};

TEST_F(Axes, ThrowsAtMostOncePerShootDelayWhileAxesLastAndCountsThem) {
    int launched0 = profile->launchedProjectiles;
    EXPECT_FALSE(launcher->Launch()) << "the delay runs from the level's start";
    Seconds(0.55f);
    EXPECT_TRUE(launcher->Launch());
    EXPECT_FALSE(launcher->Launch());
    Seconds(0.3f);
    EXPECT_FALSE(launcher->Launch()) << "a press inside the delay is dropped";
    // 0.3 + 0.25 = 0.55 s since the last throw, just over the delay of 0.5. Had the refused press
    // restarted the delay, 0.25 s would have passed and this throw would fail too.
    Seconds(0.25f);
    EXPECT_TRUE(launcher->Launch());
    EXPECT_EQ(launcher->quantity, 3);
    EXPECT_EQ(counters->projectiles, 3);
    EXPECT_EQ(profile->launchedProjectiles - launched0, 2);
    launcher->quantity = 0;
    // Waits out the delay, so the empty supply is the one reason left for the refusal.
    Seconds(0.6f);
    EXPECT_FALSE(launcher->Launch()) << "none left";
    launcher->AddQuantity(1);
    EXPECT_EQ(counters->projectiles, 1);
    // Thrown right after the refill: a refusal for want of axes does not start the delay again.
    EXPECT_TRUE(launcher->Launch());
}

struct FacingCase {
    // Used as the hero's x scale: 1 faces right, -1 left. The axe's scale, start offset, speed and
    // spin must all be multiplied by it.
    float facing;
};
void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << (c.facing > 0 ? "facing right" : "facing left");
}
class AxeFacing : public Axes, public ::testing::WithParamInterface<FacingCase> {};
TEST_P(AxeFacing, FliesMirroredAndSpinsByTheFacing) {
    float sx = GetParam().facing;
    hero->SetLocalScale(engine::Vec2{sx, 1});
    Seconds(0.6f);
    ASSERT_TRUE(launcher->Launch());
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    Axe* a = flying[0];
    EXPECT_EQ(a->object().LocalScale().x, sx);
    // The hero stands at x = 0 and the shoot offset is 1, so the axe starts at 1 or -1. No frame
    // runs between the throw and these checks, so they see the launch values unchanged.
    EXPECT_NEAR(a->object().Position().x, sx * 1, 1e-4f);
    EXPECT_NEAR(a->body2D->Velocity().x, a->speed * sx, 1e-3f);
    EXPECT_NEAR(a->body2D->AngularVelocity(), a->rotationSpeed * sx, 1e-2f);
}
INSTANTIATE_TEST_SUITE_P(Sides, AxeFacing, ::testing::Values(FacingCase{1}, FacingCase{-1}));

TEST_F(Axes, ThrowsReuseThePoolAndMakeNoObjects) {
    Seconds(0.6f);
    launcher->AddQuantity(100);
    size_t objects = w.Objects().size();
    // Twelve throws from a pool of two, 0.55 s apart, while an axe may fly for five seconds: the
    // pool has to hand out axes again rather than make new ones. The object count is taken before
    // the first throw.
    for (int i = 0; i < 12; ++i) {
        Seconds(0.55f);
        ASSERT_TRUE(launcher->Launch());
    }
    EXPECT_EQ(w.Objects().size(), objects);
    EXPECT_EQ(launcher->hammersPool()->Count(), 2);
}

TEST_F(Axes, AnAxeFromThePoolStartsStillUprightAndOpaque) {
    Pool<Axe>& pool = *launcher->hammersPool();
    Axe* a = pool.Get(true);
    a->Launch({0, 3, 0}, 1, 1);
    Frames(3);
    a->Stop();       // hit something: falls, fades after 2 s and goes back
    Seconds(2.7f);
    ASSERT_TRUE(a->sleep);
    // The axe goes back to the pool still faded, so it is the next Get that has to restore it. The
    // colour is kept both on the axe and on its sprite, and both are checked.
    EXPECT_LT(a->color.a, 1);
    Axe* again = pool.Get(false);
    ASSERT_EQ(again, a);
    EXPECT_TRUE(a->alive);
    EXPECT_FLOAT_EQ(a->color.a, 1);
    EXPECT_FLOAT_EQ(a->sprite->color.a, 1);
    EXPECT_EQ(a->body2D->Velocity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(a->body2D->AngularVelocity(), 0);
    EXPECT_EQ(a->object().Rotation(), 0);
    EXPECT_FLOAT_EQ(a->body2D->gravityScale, a->gravityScale) << "the authored gravity is back";
}

TEST_F(Axes, ABusyAxeForcedIntoANewThrowLosesItsOldFlight) {
    Pool<Axe>& pool = *launcher->hammersPool();
    Axe* first = pool.Get(true);
    first->Launch({0, 3, 0}, 1, 1);
    // Takes the second axe of the pool of two, so both are busy and the forced Get below comes
    // round to the first.
    pool.Get(true)->Launch({0, 6, 0}, 1, 1);
    Frames(5);
    first->body2D->SetAngularVelocity(900);
    Axe* reused = pool.Get(true);
    ASSERT_EQ(reused, first);
    EXPECT_EQ(reused->body2D->Velocity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(reused->body2D->AngularVelocity(), 0);
    Seconds(4.9f);
    EXPECT_FALSE(reused->sleep) << "the old flight's life time was cancelled";
}

TEST_F(Axes, AnEnemyHitRebouncesAtHalfSpeedAndASecondEnemyIsNotHurt) {
    Axe* a = launcher->hammersPool()->Get(true);
    // The last argument is the damage, read back at the end to show that the hit leaves it alone.
    a->Launch({0, 3, 0}, 1, 2);
    Frames(2);
    engine::Vec2 v = a->body2D->Velocity();
    EXPECT_TRUE(a->OnEnemyHit());
    // The horizontal speed turns round and halves: 10 would become -5. The first hit also clears
    // alive, and that makes the second one return false.
    EXPECT_NEAR(a->body2D->Velocity().x, -0.5f * v.x, 1e-3f);
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(a->OnEnemyHit());
    EXPECT_FLOAT_EQ(a->damage, 2);
}

TEST_F(Axes, LeavingTheCameraViewReturnsItAtOnceAndFlyingOutItsLifeToo) {
    // A tagged object with a box plays the camera's view, and the exit is called by hand, so no
    // physics step is needed for it.
    auto* view = w.CreateObject("View");
    view->SetTag("MainCamera");
    auto* viewBox = view->AddComponent<engine::BoxCollider2D>();
    Axe* a = launcher->hammersPool()->Get(true);
    a->Launch({0, 3, 0}, 1, 1);
    a->OnTriggerExit2D(*viewBox);
    EXPECT_TRUE(a->sleep);
    Axe* b = launcher->hammersPool()->Get(true);
    b->Launch({0, 3, 0}, 1, 1);
    // 4.9 s and then 5.1 s close in on the five second life from both sides.
    Seconds(4.9f);
    EXPECT_FALSE(b->sleep);
    Seconds(0.2f);
    EXPECT_TRUE(b->sleep) << "five seconds without a hit";
}

TEST_F(Axes, AnAxeStrikingACrumblingTileBreaksItOnceAndDropsAway) {
    auto* tileObject = w.CreateObject("Crumbling");
    tileObject->SetLayer(engine::Project::LayerIndex("Breakable"));
    tileObject->SetPosition(engine::Vec2{4, 3});
    tileObject->AddComponent<engine::BoxCollider2D>();
    tileObject->AddComponent<DecrepitTile>();
    // The tile is removed during the test, so it is watched through a handle, which gives null
    // afterwards; a plain pointer would dangle.
    auto tile = tileObject->GetHandle();
    Frames(1);
    int expa0 = profile->expaPoints;
    Axe* a = launcher->hammersPool()->Get(true);
    a->Launch({1, 3, 0}, 1, 1);
    Seconds(1);
    EXPECT_FALSE(tile.Get()) << "broken and removed";
    EXPECT_FALSE(a->alive);
    EXPECT_FLOAT_EQ(a->body2D->gravityScale, 2);
    // One point and one broken brick for the whole second, however long the axe touched the tile.
    EXPECT_EQ(profile->expaPoints - expa0, 1);
    EXPECT_EQ(counters->bricksBroken, 1);
}

} // namespace
} // namespace game::testing
