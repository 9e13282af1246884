// The four power-ups picked up by the real hero: what each does, how long, how it ends, a second
// pick-up, and what ends them early (death, water).
#include "engine/core/Object.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/PlayerData.hpp"
#include "game/effects/GhostlyTrack.hpp"
#include "game/items/Coin.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/items/Magnet.hpp"
#include "game/items/MagnetEffector.hpp"
#include "game/items/Shield.hpp"
#include "game/items/ShieldEffector.hpp"
#include "game/items/Speeds.hpp"
#include "game/items/SpeedsEffector.hpp"
#include "game/items/Weight.hpp"
#include "tests/game/items/HeroItemsScene.hpp"

namespace game::testing {
namespace {

// The waits in these tests are added up from the pick-up. PickUp itself steps four frames (about
// 0.07 s), so each check keeps some distance from the moment a power changes state.
class PowerUps : public HeroItemsScene {
protected:
    /// Drops a power-up on the hero's spot and lets the hero pick it up.
    void PickUp(const char* type) {
        engine::Object* o = w.Instantiate(
            engine::TemplateRef{std::string("templates/items/") + type + ".json"}, hero->object().Position());
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(o, nullptr) << type;
        // Collecting destroys the object. The handle then reads null, where the raw pointer would
        // dangle.
        auto item = o->GetHandle();
        Frames(4);
        ASSERT_FALSE(item.Get()) << type << " was collected";
    }
    engine::Object* PlaceCoin(engine::Vec2 at) {
        return w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3(at, 0));
    }
    // Tracks marked free still exist as objects, so the number of GhostlyTrack objects does not
    // tell how many are in use.
    int BusyTracks() const {
        int n = 0;
        for (auto* t : w.FindObjectsOfType<GhostlyTrack>())
            n += t->free ? 0 : 1;
        return n;
    }
    Health& HeroHealth() { return *hero->health(); }
};

TEST_F(PowerUps, TheShieldStopsDamageForTenSecondsBlinkingAtTheEnd) {
    Load();
    PickUp("shield");
    ShieldEffector* shield = ShieldEffector::self;
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(hero->IsShielded());
    gm->HitPlayer(1);
    EXPECT_FLOAT_EQ(HeroHealth().HitPoints(), HeroHealth().MaxHitPoints());
    engine::Vec3 p = hero->object().Position();
    EXPECT_NEAR(shield->object().Position().y, p.y + hero->growth / 2, 1e-4f) << "centred on the hero";
    // 7.5 s is before the blink, which starts at 8 s; one second more, 8.5 s, is inside it.
    Seconds(7.5f);
    EXPECT_FALSE(shield->isBlinking);
    Seconds(1);
    EXPECT_TRUE(shield->isBlinking) << "its last two seconds";
    // The bounds leave the blink's rhythm open: they only rule out a sprite that is shown, or
    // hidden, nearly all of the half second.
    int hidden = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        hidden += shield->spriteRenderer->enabled() ? 0 : 1;
    }
    EXPECT_GT(hidden, 5);
    EXPECT_LT(hidden, 25);
    // 7.5 + 1 + 0.5 + 1.3 = 10.3 s, past the shield's ten. From here the shield pointer is stale,
    // so only self is read.
    Seconds(1.3f);
    EXPECT_EQ(ShieldEffector::self, nullptr);
    EXPECT_FALSE(hero->IsShielded());
    EXPECT_TRUE(HeroHealth().canReceiveDamage);
    gm->HitPlayer(1);
    EXPECT_FLOAT_EQ(HeroHealth().HitPoints(), HeroHealth().MaxHitPoints() - 1);
}

TEST_F(PowerUps, ASecondShieldAtNineSecondsLastsTenFromThenAndBlinksOnlyAtItsEndAgain) {
    Load();
    PickUp("shield");
    ShieldEffector* shield = ShieldEffector::self;
    Seconds(9);
    ASSERT_TRUE(shield->isBlinking);
    PickUp("shield");
    EXPECT_EQ(ShieldEffector::self, shield) << "one shield, refreshed";
    EXPECT_EQ(w.FindObjectsOfType<ShieldEffector>().size(), 1u);
    EXPECT_FALSE(shield->isBlinking) << "the refresh stops the expiry blink";
    // A refresh that arrives while the blink has the sprite hidden must also show it again, hence
    // the check on every frame.
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_TRUE(shield->spriteRenderer->enabled()) << "shown steadily, frame " << i;
    }
    // Counted from the second pick-up: 0.5 + 7.3 = 7.8 s, just before the blink at 8 s. The first
    // shield's own ten seconds run out during this wait, so its old end must not apply.
    Seconds(7.3f);
    EXPECT_FALSE(shield->isBlinking) << "not before its last two seconds";
    Seconds(1);
    EXPECT_TRUE(shield->isBlinking);
    EXPECT_TRUE(hero->IsShielded());
    // 7.8 + 1 + 1.5 = 10.3 s after the refresh.
    Seconds(1.5f);
    EXPECT_EQ(ShieldEffector::self, nullptr);
}

// The shield's protection and the blink after a hit are two flags: the end of one never ends the other.
TEST_F(PowerUps, AShieldTakenWhileBlinkingOutlastsTheBlink) {
    Load();
    gm->HitPlayer(1);
    ASSERT_FALSE(HeroHealth().canReceiveDamage) << "blinking after the hit";
    PickUp("shield");
    Seconds(1.5f);
    EXPECT_TRUE(HeroHealth().canReceiveDamage) << "the blink is over";
    // The blink no longer protects, so only the shield can stop this hit; the one point missing
    // below is from the hit before the pick-up.
    gm->HitPlayer(1);
    EXPECT_FLOAT_EQ(HeroHealth().HitPoints(), HeroHealth().MaxHitPoints() - 1) << "the shield still protects";
}

TEST_F(PowerUps, AShieldThatEndsDuringABlinkLeavesTheBlinkProtecting) {
    Load();
    PickUp("shield");
    Seconds(9.6f);
    HeroHealth().TakeDamage(1); // a hit the shield does not stop (a test's own), starting a blink
    ASSERT_FALSE(HeroHealth().canReceiveDamage);
    // 9.6 + 0.6 = 10.2 s ends the shield, while the blink is only 0.6 s old.
    Seconds(0.6f);
    ASSERT_EQ(ShieldEffector::self, nullptr) << "the shield has ended";
    EXPECT_FALSE(HeroHealth().canReceiveDamage) << "still blinking";
    gm->HitPlayer(1);
    EXPECT_FLOAT_EQ(HeroHealth().HitPoints(), HeroHealth().MaxHitPoints() - 1);
    // The blink is now 1.2 s old and has run out by itself.
    Seconds(0.6f);
    EXPECT_TRUE(HeroHealth().canReceiveDamage);
}

TEST_F(PowerUps, AWalkerThatWalksIntoTheShieldIsHurtAndTheHeroIsNot) {
    Place("enemies/walker", {7, kGroundTop});
    Load();
    PickUp("shield");
    // Kept as a baseline, so the check does not depend on how many enemies the level holds.
    const int enemies0 = gm->EnemiesCount();
    Press("right");
    Seconds(1.5f);
    Release("right");
    Seconds(0.5f);
    EXPECT_EQ(gm->EnemiesKilled(), 1) << "the walker's one hit point went on the shield";
    EXPECT_EQ(gm->EnemiesCount(), enemies0 - 1);
    EXPECT_FLOAT_EQ(HeroHealth().HitPoints(), HeroHealth().MaxHitPoints());
}

TEST_F(PowerUps, SpeedDoublesTheRunWithAfterImagesForTenSeconds) {
    Load();
    // Read before the pick-up, as the normal speed that the doubled and the restored speeds are
    // compared with.
    const float run = hero->MoveSpeed();
    PickUp("speed");
    Frames(2);
    SpeedsEffector* speeds = SpeedsEffector::self;
    ASSERT_NE(speeds, nullptr);
    // Ten after-images a second, each lasting two seconds, need 10 x 2 = 20 tracks at once; all
    // exist from the start and are reused.
    EXPECT_EQ(speeds->maxTracks, 20);
    EXPECT_EQ(w.FindObjectsOfType<GhostlyTrack>().size(), 20u);
    EXPECT_FLOAT_EQ(hero->MoveSpeed(), run * 2);
    Press("right");
    Seconds(1);
    EXPECT_NEAR(hero->Velocity().x, run * 2, 1e-3f) << "at full tilt";
    EXPECT_GE(BusyTracks(), 8) << "ten after-images a second, each fading over two seconds";
    Release("right");
    // With the second of running this makes 10.2 s, past the power's ten.
    Seconds(9.2f);
    EXPECT_EQ(SpeedsEffector::self, nullptr);
    EXPECT_FLOAT_EQ(hero->MoveSpeed(), run);
    // Longer than the two-second fade, so even an after-image left at the very end is gone.
    Seconds(2.2f);
    EXPECT_EQ(w.FindObjectsOfType<GhostlyTrack>().size(), 0u) << "every after-image went once faded";
}

TEST_F(PowerUps, WaterEndsSpeedAndDeathEndsEveryPower) {
    Load();
    PickUp("speed");
    Frames(2);
    hero->UnderWater(true, 0.5f, 0, 0);
    Frames(2);
    EXPECT_EQ(SpeedsEffector::self, nullptr);
    // self can be cleared while the object lives on, so the world is searched as well.
    EXPECT_TRUE(w.FindObjectsOfType<SpeedsEffector>().empty());
    // Out of the water again, so that the death is what ends the powers below.
    hero->UnderWater(false, 1, 0, 0);
    PickUp("shield");
    PickUp("speed");
    PickUp("magnet");
    Frames(2);
    ASSERT_TRUE(ShieldEffector::self && SpeedsEffector::self && MagnetEffector::self);
    hero->Die();
    Frames(2);
    EXPECT_FALSE(hero->IsAlive()) << "a shield does not stop falling out of the level";
    EXPECT_EQ(ShieldEffector::self, nullptr);
    EXPECT_EQ(SpeedsEffector::self, nullptr);
    EXPECT_EQ(MagnetEffector::self, nullptr);
    EXPECT_TRUE(w.FindObjectsOfType<ShieldEffector>().empty());
    EXPECT_TRUE(w.FindObjectsOfType<MagnetEffector>().empty());
}

TEST_F(PowerUps, TheMagnetPullsCoinsWithinFiveUnitsForFiveSeconds) {
    Load();
    PlayerData* profile = DataManager::PlayerData();
    // Half the hero's height above its feet; the coins are laid out from this point.
    const engine::Vec2 middle = hero->object().Position2() + engine::Vec2{0, hero->growth / 2};
    // Distances from the middle: (4, 1) is about 4.1 units, within the reach of five, and (7, 1)
    // about 7.1, beyond it.
    auto near = PlaceCoin(middle + engine::Vec2{4, 1})->GetHandle();
    auto far = PlaceCoin(middle + engine::Vec2{7, 1})->GetHandle();
    Frames(2);
    const int coins0 = profile->coins;
    PickUp("magnet");
    MagnetEffector* magnet = MagnetEffector::self;
    ASSERT_NE(magnet, nullptr);
    EXPECT_GT(magnet->object().Position().y, hero->object().Position().y + hero->growth) << "over the head";
    Seconds(1.5f);
    EXPECT_FALSE(near.Get()) << "pulled in and collected";
    EXPECT_EQ(profile->coins - coins0, 1);
    ASSERT_TRUE(far.Get());
    EXPECT_FALSE(far->GetComponent<Coin>()->magnetized);
    // A coin that comes within reach later is pulled too.
    auto later = PlaceCoin(middle + engine::Vec2{-3, 2})->GetHandle();
    Seconds(1.5f);
    EXPECT_FALSE(later.Get());
    // 1.5 + 1.5 + 2.2 = 5.2 s since the pick-up.
    Seconds(2.2f);
    EXPECT_EQ(MagnetEffector::self, nullptr) << "five seconds";
    // About 3.2 units away, so it would be pulled if the magnet still worked.
    auto after = PlaceCoin(middle + engine::Vec2{3, 1})->GetHandle();
    Seconds(1);
    ASSERT_TRUE(after.Get());
    EXPECT_FALSE(after->GetComponent<Coin>()->magnetized);
    // self is cleared when the pull ends, but the icon's object may stay while it fades, so the
    // search for it waits two seconds in all.
    Seconds(1);
    EXPECT_TRUE(w.FindObjectsOfType<MagnetEffector>().empty()) << "the icon faded out";
}

TEST_F(PowerUps, WeightDropsHoveringCoinsInViewButNotThoseBySolidGround) {
    Load();
    engine::Object* free = PlaceCoin({8, 5});
    engine::Object* byGround = PlaceCoin({10, kGroundTop + 0.3f});
    engine::Object* faraway = PlaceCoin({38, 5});
    Frames(2);
    PickUp("weight");
    Frames(1);
    // A hovering coin is kinematic; turning its body dynamic is what lets it fall.
    auto bodyType = [](engine::Object* o) { return o->GetComponent<engine::Rigidbody2D>()->bodyType; };
    EXPECT_EQ(bodyType(free), engine::BodyType2D::Dynamic);
    EXPECT_EQ(bodyType(byGround), engine::BodyType2D::Kinematic);
    EXPECT_EQ(bodyType(faraway), engine::BodyType2D::Kinematic) << "beyond 1.5 times the view";
    Seconds(1);
    EXPECT_LT(free->Position().y, 3) << "it fell to the ground";
}

struct BonusCase {
    BonusType type;
    const char* name;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in BonusCase's namespace;
// without it a failure would print the parameter's raw bytes.
void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}
// PowerUps already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class BonusPowerUps : public PowerUps, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusPowerUps, ABonusTileDrawingAPowerUpReleasesIt) {
    Load();
    // A static call that works on the running level, so Load comes first.
    Item* item = LevelCounters::CreateBonusItem(GetParam().type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->object().name(), GetParam().name);
    switch (GetParam().type) {
    case BonusType::SHIELD:
        EXPECT_NE(dynamic_cast<Shield*>(item), nullptr);
        break;
    case BonusType::SPEEDS:
        EXPECT_NE(dynamic_cast<Speeds*>(item), nullptr);
        break;
    case BonusType::MAGNET:
        EXPECT_NE(dynamic_cast<Magnet*>(item), nullptr);
        break;
    // Stands for WEIGHT, the one listed kind without its own case. A kind added to the list below
    // needs a case here, or it is expected to be a Weight.
    default:
        EXPECT_NE(dynamic_cast<Weight*>(item), nullptr);
        break;
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, BonusPowerUps,
                         ::testing::Values(BonusCase{BonusType::WEIGHT, "Weight"},
                                           BonusCase{BonusType::SHIELD, "Shield"},
                                           BonusCase{BonusType::SPEEDS, "Speeds"},
                                           BonusCase{BonusType::MAGNET, "Magnet"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
