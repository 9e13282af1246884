// The hero's axes in a level, driven through the on-screen attack button: the supply and its
// refills (pick-up, the axe-pack boost), what a thrown axe breaks and kills, and the pool's reuse.
#include "engine/core/Object.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Pool.hpp"
#include "game/effects/Scraps.hpp"
#include "game/items/Axe.hpp"
#include "game/ui/ButtonInventory.hpp"
#include "tests/AllocationCounter.hpp"
#include "tests/game/items/HeroItemsScene.hpp"

namespace game::testing {
namespace {

int Flying(engine::World& w) {
    int n = 0;
    for (Axe* a : w.FindObjectsOfType<Axe>())
        n += a->sleep ? 0 : 1;
    return n;
}

struct SupplyCase {
    const char* name;
    int axes;       ///< axes at the start
    bool pickUp;    ///< an axe lies at the hero's feet
    bool packBoost; ///< the axe-pack boost is used from the HUD (one in the bag)
    int presses;    ///< taps of the attack button, 1.2 s apart
    int thrown;
    int left;
};
void PrintTo(const SupplyCase& c, std::ostream* os) {
    *os << c.name;
}

class HeroAxeSupply : public HeroItemsScene, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(HeroAxeSupply, ThrowsOnlyWhatItHasAndTheHudShowsWhatIsLeft) {
    const auto& c = GetParam();
    if (c.pickUp) Place("items/axe_pickup", {9, kGroundTop + 0.5f});
    Load();
    PlayerData* profile = DataManager::PlayerData();
    ASSERT_NE(profile, nullptr);
    profile->bag[static_cast<size_t>(BoostItems::Type::HammersPack)] = c.packBoost ? 1 : 0;
    SetAxes(c.axes);
    if (c.pickUp) {
        Press("right");
        Seconds(1.2f);
        Release("right");
        Frames(3);
        EXPECT_EQ(launcher->quantity, c.axes + 1) << "the pick-up adds one at once";
        EXPECT_EQ(HudAxes(), std::to_string(c.axes + 1));
    }
    if (c.packBoost) {
        engine::Object* button = w.FindByName("BoostHammers");
        ASSERT_NE(button, nullptr);
        button->GetComponent<ButtonInventory>()->OnButton();
        const int pack = DataManager::GetConguration()->hammersPack;
        EXPECT_EQ(launcher->quantity, c.axes + pack) << "the boost reaches the hero's launcher";
        EXPECT_EQ(profile->bag[static_cast<size_t>(BoostItems::Type::HammersPack)], 0);
    }
    Seconds(1.1f); // the first throw waits one shot delay from the level's start
    const int launched0 = profile->launchedProjectiles;
    for (int i = 0; i < c.presses; ++i) {
        Attack();
        if (i == 0) {
            EXPECT_EQ(Flying(w), std::min(c.thrown, 1));
        }
        Seconds(1.2f);
    }
    EXPECT_EQ(profile->launchedProjectiles - launched0, c.thrown);
    EXPECT_EQ(launcher->quantity, c.left);
    EXPECT_EQ(gm->ProjectilesQuantity(), c.left);
    EXPECT_EQ(HudAxes(), std::to_string(c.left));
}

INSTANTIATE_TEST_SUITE_P(Supply, HeroAxeSupply,
                         ::testing::Values(SupplyCase{"none", 0, false, false, 2, 0, 0},
                                           SupplyCase{"one", 1, false, false, 2, 1, 0},
                                           SupplyCase{"three", 3, false, false, 2, 2, 1},
                                           SupplyCase{"refilledByPickUp", 0, true, false, 2, 1, 0},
                                           SupplyCase{"refilledByPackBoost", 0, false, true, 2, 2, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

class HeroAxes : public HeroItemsScene {};

TEST_F(HeroAxes, TheHudCountsTheAxesTheLevelStartsWith) {
    Load();
    const int initial = DataManager::PlayerData()->initialPprojectiles();
    ASSERT_GT(initial, 0);
    EXPECT_EQ(launcher->quantity, initial);
    EXPECT_EQ(HudAxes(), std::to_string(initial));
}

TEST_F(HeroAxes, ATapPlaysTheThrowAndTheHeroGoesBackToStanding) {
    Load();
    SetAxes(1);
    Seconds(1.1f);
    Attack();
    EXPECT_TRUE(hero->IsThrowing());
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Throwing);
    Seconds(0.6f);
    EXPECT_FALSE(hero->IsThrowing());
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Standing);
}

TEST_F(HeroAxes, AnAxeBreaksTheBrickItStrikesOnceWithDebris) {
    Brick(8, 2);
    Brick(8, 3);
    Load();
    ASSERT_TRUE(BrickAt(8, 2) && BrickAt(8, 3));
    PlayerData* profile = DataManager::PlayerData();
    const int broken0 = profile->brokenBricks, expa0 = profile->expaPoints;
    SetAxes(1);
    Seconds(1.1f);
    Attack();
    int debris = 0;
    for (int i = 0; i < 60 && debris == 0; ++i) {
        Frame();
        for (Scraps* s : w.FindObjectsOfType<Scraps>())
            debris += s->sleep ? 0 : 1;
    }
    EXPECT_GT(debris, 0) << "the broken brick scatters";
    Seconds(1);
    EXPECT_NE(BrickAt(8, 2), BrickAt(8, 3)) << "exactly one of the two bricks is gone";
    EXPECT_EQ(profile->brokenBricks - broken0, 1);
    EXPECT_EQ(profile->expaPoints - expa0, 1) << "credited once";
    std::vector<Axe*> axes = w.FindObjectsOfType<Axe>();
    ASSERT_FALSE(axes.empty());
    for (Axe* a : axes)
        if (!a->sleep) {
            EXPECT_FALSE(a->alive) << "the axe stopped at the brick";
            EXPECT_LT(a->object().Position().x, 8.5f);
        }
}

TEST_F(HeroAxes, AnAxeKillsAWalkerAndTheKillCounts) {
    Place("enemies/walker", {8, kGroundTop});
    Load();
    const int enemies0 = gm->EnemiesCount();
    ASSERT_GE(enemies0, 1);
    SetAxes(1);
    launcher->timeElapsed = launcher->shootDelay + 0.1f; // throw at once, before the walker walks off
    Attack();
    Seconds(1.5f);
    EXPECT_EQ(gm->EnemiesKilled(), 1);
    EXPECT_EQ(gm->EnemiesCount(), enemies0 - 1);
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_FLOAT_EQ(hero->health()->HitPoints(), hero->health()->MaxHitPoints())
        << "it never reached the hero";
}

TEST_F(HeroAxes, ThrowsReuseTheSixPooledAxesAndCreateNothing) {
    Load();
    SetAxes(100);
    launcher->shootDelay = 0.25f;
    Seconds(0.3f);
    const size_t objects = w.Objects().size();
    for (int i = 0; i < 16; ++i) { // every pooled axe thrown, landed, faded, put back and thrown again
        Attack();
        Seconds(0.45f);
    }
    EXPECT_EQ(w.Objects().size(), objects) << "a throw creates nothing";
    EXPECT_EQ(launcher->hammersPool()->Count(), 6);
    EXPECT_EQ(launcher->quantity, 100 - 16);
}

// With all six in the air a throw takes the first one back, cancelling its flight. Such throws,
// with the flights and landings around them, allocate nothing.
TEST_F(HeroAxes, ThrowsThatTakeBackABusyAxeAllocateNothing) {
    for (int y = 2; y < 6; ++y)
        Wall(9, y); // the axes strike it and drop, none rolls out of view
    Load();
    SetAxes(100);
    launcher->shootDelay = 0.1f;
    Seconds(0.2f);
    auto throwSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Attack();
            Frames(6);
        }
    };
    // All six busy, five of them landed (the physics' contact lists at their largest), the first
    // taken back again and again.
    throwSome(15);
    Axe* first = launcher->hammersPool()->GetPrefab();
    ASSERT_FALSE(first->sleep);
    const int left = launcher->quantity;
    engine::test::AllocationCounter counter;
    throwSome(6);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(launcher->quantity, left - 6) << "the throws did happen";
    for (Axe* a : w.FindObjectsOfType<Axe>())
        EXPECT_FALSE(a->sleep) << "no axe went to sleep in the measured time";
    EXPECT_TRUE(first->alive) << "the first axe is the one in flight again";
}

// The whole round of a pooled axe: taken from the pool, thrown, landed, faded, put to sleep and woken
// by the next throw. Once every axe has been round once, more rounds allocate nothing.
TEST_F(HeroAxes, AxesGoingToSleepAndWakingAgainAllocateNothing) {
    for (int y = 2; y < 6; ++y)
        Wall(9, y);
    Load();
    SetAxes(100);
    launcher->shootDelay = 0.1f;
    Seconds(0.2f);
    int slept = 0;
    // The pooled axes, asleep or not, looked up once: the look-up itself makes a list.
    const std::vector<Axe*> axes = w.FindObjectsOfType<Axe>(true);
    ASSERT_FALSE(axes.empty());
    auto flying = [&] {
        int n = 0;
        for (Axe* a : axes)
            n += a->sleep ? 0 : 1;
        return n;
    };
    auto rounds = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Attack();
            Frames(6);
            ASSERT_GE(flying(), 1) << "the throw woke an axe";
            for (int f = 0; f < 600 && flying() > 0; ++f)
                Frames(1);
            ASSERT_EQ(flying(), 0) << "the axe went back to sleep";
            ++slept;
        }
    };
    rounds(8); // every pooled axe has been round once
    const int left = launcher->quantity;
    engine::test::AllocationCounter counter;
    rounds(4);
    EXPECT_EQ(counter.Stop(), 0);
    EXPECT_EQ(launcher->quantity, left - 4);
    EXPECT_EQ(slept, 12);
}

} // namespace
} // namespace game::testing
