// What each collectable does to the level's counters, the profile and the hero; pop-outs; chests.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/items/Chest.hpp"
#include "game/items/Coin.hpp"
#include "game/items/Item.hpp"
#include "tests/game/items/ItemsFixture.hpp"

namespace game::testing {
namespace {

// Plays items out in a live world: a test makes an item from its template, runs a few frames so
// its components start, then moves the hero onto it or calls its trigger directly. The effects are
// read back from the profile, the level counters, the hero's health and the axe launcher. Profile
// coin totals are compared with a reading taken beforehand, while level counters are read as they
// stand. Parameter tables supply the inputs and expected results of repeated scenarios. Chest
// tests must install the opened-before answer before making the chest, and coin tests depend on
// when a coin is made and whether it is launched.
struct CollectCase {
    const char* name;
    const char* tmpl;
    float madeAfter;    // seconds after the level's start the item is made
    float damageBefore; // the hero's damage taken before the touch
    int coins, collectedCoins, levelCoins;
    float damageAfter;
    int axes; // the launcher's count after the touch (starts at 3)
};
// GoogleTest finds this overload by argument-dependent lookup, so a failure names the case instead
// of dumping the struct's bytes.
void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << c.name;
}

class Collect : public ItemsFixture, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(Collect, ChangesCountersProfileAndHeroAndRemovesTheItem) {
    const auto& c = GetParam();
    auto* launcher = hero->AddComponent<AxeProjectile>();
    Frames(1);
    // Clearing the supply after the launcher's first frame makes the next call leave exactly 3,
    // whatever it started with. AddQuantity also reports to the level's projectile counter, which
    // is why both are compared with the same number at the end.
    launcher->quantity = 0;
    launcher->AddQuantity(3);
    health->damageTaken = c.damageBefore;
    Seconds(c.madeAfter);
    // Read after the wait and just before the item is made, so the differences below belong to
    // this one touch.
    int coins0 = profile->coins, collected0 = profile->collectedCoins;
    engine::Object* item = w.Instantiate(engine::TemplateRef{c.tmpl}, engine::Vec3{0, 0, 0});
    ASSERT_NE(item, nullptr);
    // The raw pointer must not be used once the item is destroyed; the handle can still be asked
    // and then gives nothing.
    auto handle = item->GetHandle();
    Frames(2);
    Touch({0, -0.5f});
    EXPECT_FALSE(handle.Get()) << "the item goes once collected";
    EXPECT_EQ(profile->coins - coins0, c.coins);
    EXPECT_EQ(profile->collectedCoins - collected0, c.collectedCoins);
    EXPECT_EQ(counters->coinsCollected, c.levelCoins);
    EXPECT_FLOAT_EQ(health->damageTaken, c.damageAfter);
    EXPECT_EQ(launcher->quantity, c.axes);
    EXPECT_EQ(counters->projectiles, c.axes);
}

// The expected values work out as follows: a vial takes damage 2 down to 1 but leaves 0 at 0, and
// is used up either way. A single axe takes 3 to 4, a pack 3 to 8. A coin made after one second
// still pays the profile but adds nothing to the level's count.
INSTANTIATE_TEST_SUITE_P(
    Items, Collect,
    ::testing::Values(CollectCase{"placedCoin", "templates/items/coin.json", 0, 0, 1, 1, 1, 0, 3},
                      CollectCase{"laterCoin", "templates/items/coin_pop.json", 1, 0, 1, 1, 0, 0, 3},
                      CollectCase{"vialHeals", "templates/items/vial.json", 0, 2, 0, 0, 0, 1, 3},
                      CollectCase{"vialOnHealthyHero", "templates/items/vial.json", 0, 0, 0, 0, 0, 0, 3},
                      CollectCase{"axe", "templates/items/axe_pickup.json", 0, 0, 0, 0, 0, 0, 4},
                      CollectCase{"axePack", "templates/items/axe_pack.json", 0, 0, 0, 0, 0, 0, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemsFixture, AnItemTouchedBeforeItsStartIsCollectedOnceAndOnlyThenRemoved) {
    int coins0 = profile->coins;
    engine::Object* item =
        w.Instantiate(engine::TemplateRef{"templates/items/coin_pop.json"}, engine::Vec3{5, 5, 0});
    auto handle = item->GetHandle();
    auto* relay = item->GetComponent<Coin>()->collectable.Get();
    ASSERT_NE(relay, nullptr);
    ASSERT_FALSE(item->GetComponent<Coin>()->HasStarted());
    // Two direct calls with no frame between them reach the coin while it has not started. The
    // first must be remembered and the second ignored.
    relay->OnTriggerEnter2D(*heroBox);
    relay->OnTriggerEnter2D(*heroBox);
    Frames(1);
    EXPECT_EQ(profile->coins - coins0, 1) << "counted once, though touched before its start";
    EXPECT_FALSE(handle.Get());
}

// The relay's parent carries no item component, so the touch has nothing to pass on and must leave
// the relay uncollected.
TEST_F(ItemsFixture, ARelayWithNoItemNeitherCountsNorRemoves) {
    auto* o = w.CreateObject("Loose");
    auto* relay = w.CreateObject("Collect", o)->AddComponent<Collectable>();
    relay->OnTriggerEnter2D(*heroBox);
    Frames(1);
    EXPECT_FALSE(o->IsDestroying());
    EXPECT_FALSE(relay->Collected());
}

struct PopCase {
    float hitX, vx;
};
void PrintTo(const PopCase& c, std::ostream* os) {
    *os << "hit at x " << c.hitX << ", flies at " << c.vx;
}
class PopOut : public ItemsFixture, public ::testing::WithParamInterface<PopCase> {};
TEST_P(PopOut, FliesUpAndAwayFromTheHitPoint) {
    engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/items/coin_pop.json"}, engine::Vec3{});
    auto* item = o->GetComponent<Item>();
    item->Launch({4, 2}, {GetParam().hitX, 1.5f});
    // Read without running a frame, so gravity has not yet changed the launch speed.
    auto v = item->body->Velocity();
    EXPECT_FLOAT_EQ(v.x, GetParam().vx);
    EXPECT_FLOAT_EQ(v.y, 10);
    EXPECT_EQ(o->Position(), (engine::Vec3{4, 2, 0}));
}
INSTANTIATE_TEST_SUITE_P(Sides, PopOut,
                         ::testing::Values(PopCase{3.5f, 2.5f}, PopCase{4.5f, -2.5f}, PopCase{4, -2.5f}));

class ChestTest : public ItemsFixture {
protected:
    Chest* MakeChest(bool openedBefore) {
        // Set before the chest exists, so the answer is ready when it starts. The flag is captured
        // by value because the function outlives this call.
        counters->isChestOpen = [openedBefore] { return openedBefore; };
        engine::Object* o =
            w.Instantiate(engine::TemplateRef{"templates/items/chest.json"}, engine::Vec3{0, 0, 0});
        Chest* c = o->GetComponent<Chest>();
        // The coin range is set before the first frame. The upper bound is exclusive: 4 and 7 give
        // 4, 5 or 6 coins.
        c->coinAmountMin = 4;
        c->coinAmountMax = 7;
        Frames(2);
        return c;
    }
    int CoinsInWorld() { return static_cast<int>(w.FindObjectsOfType<Coin>().size()); }
};

TEST_F(ChestTest, OpensOnceAndSpraysCoinsThatDoNotCountForTheLevel) {
    Chest* c = MakeChest(false);
    Touch({0, 0.5f});
    // The second touch finds the chest already open and must not raise the chest count to 2.
    Touch({0, 0.5f});
    Seconds(1);
    EXPECT_FALSE(c->closed);
    EXPECT_EQ(counters->chestsCollected, 1);
    EXPECT_GE(c->CoinsEmitted(), 4);
    EXPECT_LE(c->CoinsEmitted(), 6);
    for (Coin* coin : w.FindObjectsOfType<Coin>())
        EXPECT_FALSE(coin->statistical);
}

// The ground a chest stands on overlaps its trigger from the first step: a static collider is not a
// body that walks into it, so only something that moves there opens it.
TEST_F(ChestTest, StandingOnTheGroundDoesNotOpenItTheHeroDoes) {
    engine::Object* ground = w.CreateObject("Ground");
    ground->SetLayer(engine::Project::LayerIndex("Solid"));
    ground->SetPosition(engine::Vec2{0, -0.5f});
    // Centred at y -0.5 and 1.02 high, the ground reaches up to 0.01, so it slightly overlaps a
    // chest standing at 0.
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1.02f});
    Chest* c = MakeChest(false);
    Seconds(1);
    EXPECT_TRUE(c->closed);
    EXPECT_EQ(counters->chestsCollected, 0);
    Touch({0, 0.5f});
    EXPECT_FALSE(c->closed);
    EXPECT_EQ(counters->chestsCollected, 1);
}

TEST_F(ChestTest, OpenedInAnEarlierRunStaysOpenAndGivesNothing) {
    Chest* c = MakeChest(true);
    // Already open before any touch: the state comes from the level's answer, so opening it again
    // neither pays coins nor counts.
    EXPECT_FALSE(c->closed);
    Touch({0, 0.5f});
    Seconds(1);
    EXPECT_EQ(c->CoinsEmitted(), 0);
    EXPECT_EQ(CoinsInWorld(), 0);
    EXPECT_EQ(counters->chestsCollected, 0);
}

class ItemTemplates : public ItemsFixture, public ::testing::WithParamInterface<const char*> {};
TEST_P(ItemTemplates, LoadWithTheirParts) {
    engine::Object* o = w.Instantiate(engine::TemplateRef{GetParam()}, engine::Vec3{10, 10, 0});
    ASSERT_NE(o, nullptr);
    // Two frames let the parts start and update; a template that removed itself in that time would
    // fail below.
    Frames(2);
    EXPECT_FALSE(o->IsDestroying());
}
INSTANTIATE_TEST_SUITE_P(Items, ItemTemplates,
                         ::testing::Values("templates/items/scroll.json", "templates/items/level_items.json",
                                           "templates/effects/single_scrap.json",
                                           "templates/items/axe.json"));

TEST_F(ItemsFixture, AMagnetizedCoinIsPulledFasterEveryPhysicsStep) {
    // Eight units from the coin at the same height, so the pull is horizontal and the coin cannot
    // arrive within the frames measured.
    hero->SetPosition(engine::Vec2{8, 3});
    engine::Object* o =
        w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3{0, 3, 0});
    Frames(2);
    auto* coin = o->GetComponent<Coin>();
    coin->Magnetize(*hero, 0, 0.5f);
    EXPECT_TRUE(coin->magnetized);
    EXPECT_FALSE(coin->coll2d->enabled());
    EXPECT_FLOAT_EQ(o->Position().z, -9);
    // Frames and physics steps need not match one to one, so the steps that really ran are
    // counted.
    uint64_t step0 = w.FixedStepCount();
    Frames(6);
    float steps = static_cast<float>(w.FixedStepCount() - step0);
    ASSERT_GT(steps, 2);
    engine::Vec2 v = coin->body->Velocity();
    // Speed grows by 0.5 per step, with one increment beyond the steps counted: 6 steps give 0.5 *
    // 7 = 3.5.
    EXPECT_NEAR(v.Length(), 0.5f * (steps + 1), 1e-3f);
    EXPECT_GT(v.x, 0) << "towards the hero";
}

struct WeightCase {
    const char* name;
    bool nearGround, magnetized, falls;
};
void PrintTo(const WeightCase& c, std::ostream* os) {
    *os << c.name;
}
class CoinWeight : public ItemsFixture, public ::testing::WithParamInterface<WeightCase> {};
TEST_P(CoinWeight, HoveringCoinsDropExceptNextToSolidGroundOrWhenPulled) {
    auto* ground = w.CreateObject("Ground");
    ground->SetLayer(engine::Project::LayerIndex("Solid"));
    ground->SetPosition(engine::Vec2{0, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
    // Brings the ground into the world before the coin starts, since the coin looks for nearby
    // solid ground then.
    Frames(1);
    float y = GetParam().nearGround ? 0.9f : 4; // the ground's top is at 0.5
    engine::Object* o =
        w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3{0, y, 0});
    Frames(2);
    auto* coin = o->GetComponent<Coin>();
    // At 0.9 the coin is 0.4 above the ground's top and ignores weight; at 4 it is 3.5 above and
    // does not.
    EXPECT_EQ(coin->ignoreWeight, GetParam().nearGround);
    // Only the flag is set, without Magnetize, so no pull moves the coin and its height shows just
    // what GetDown did.
    if (GetParam().magnetized) coin->magnetized = true;
    float before = o->Position().y;
    coin->GetDown();
    Seconds(0.5f);
    // Falling means GetDown switched the body to dynamic; a coin that is held back keeps its
    // former body type and goes on hovering.
    EXPECT_EQ(coin->body->BodyType() == engine::BodyType2D::Dynamic, GetParam().falls);
    if (GetParam().falls)
        EXPECT_LT(o->Position().y, before - 0.3f);
    else
        EXPECT_NEAR(o->Position().y, before, 0.1f) << "still bobbing in place";
}
INSTANTIATE_TEST_SUITE_P(Coins, CoinWeight,
                         ::testing::Values(WeightCase{"inTheAir", false, false, true},
                                           WeightCase{"nextToGround", true, false, false},
                                           WeightCase{"pulledByMagnet", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses its own new world instead of the fixture, so both coins are made at time zero and their age
// cannot tell them apart.
TEST(CoinStatistics, ACoinLaunchedInTheLevelsFirstMomentsDoesNotCount) {
    engine::Project::EnsureLoaded();
    engine::World w;
    engine::Object* placed =
        w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3{0, 3, 0});
    engine::Object* popped =
        w.Instantiate(engine::TemplateRef{"templates/items/coin_pop.json"}, engine::Vec3{});
    // Launched before the first frame, so the coin's start must respect the launch and not count
    // it as one placed in the level.
    popped->GetComponent<Item>()->Launch({4, 3}, {3, 3});
    w.Frame(kFrame);
    EXPECT_TRUE(placed->GetComponent<Coin>()->statistical);
    EXPECT_FALSE(popped->GetComponent<Coin>()->statistical);
}

} // namespace
} // namespace game::testing
