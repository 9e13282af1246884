// Hazards met by the real hero in a small level: what each one does to the hero and how often (the
// blink after a hit paces it), the fire drop's leap, the acid blob's burst and splash, arrows, pits,
// blades and sinking spikes.
#include <cmath>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/effects/EffectPlayer.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/mechanisms/AcidplantBlob.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/mechanisms/Firedrop.hpp"
#include "game/mechanisms/HazardTiles.hpp"
#include "game/mechanisms/HideSpikes.hpp"
#include "game/mechanisms/Sword.hpp"
#include "tests/game/items/HeroItemsScene.hpp"

namespace game::testing {
namespace {

using engine::Vec2;

// Builds one field override in the form Place takes as its third argument. The name is passed
// through letter for letter, so it must match the spelling the component uses, as with
// "timeToJumoApex".
nlohmann::json Number(const char* name, float v) { return {{"name", name}, {"type", "float"}, {"value", v}}; }
nlohmann::json Flag(const char* name, bool v) { return {{"name", name}, {"type", "bool"}, {"value", v}}; }

// Most tests place their hazards first and then call Load, which sets the level going with the
// hero in it; objects made straight in the world w, like the arrow and the arena spikes, come
// after Load.
class Hazards : public HeroItemsScene {
protected:
    Health& HeroHealth() { return *hero->health(); }
    // Damage is read as the distance from full health, so the hero must start a test unhurt and
    // must not be healed during it.
    float Lost() { return HeroHealth().MaxHitPoints() - HeroHealth().HitPoints(); }
    /// One frame of exactly one physics step.
    void Step() {
        // The input has to begin its frame before the world runs one, as the hero reads it during
        // that frame. Tests use Step instead of Seconds where they count steps or look at the
        // state after each one.
        input->BeginFrame();
        w.Frame(0.02f);
    }
    // Gives null when no such component is left, which the blob and arrow tests use to show that
    // the object is gone.
    template <class T> T* Find() { return w.FindObjectOfType<T>(true); }
};

// ---------------------------------------------------------------- touching hurts, once per blink

struct StandingCase {
    const char* name;
    // Chooses the hazard and nothing else: both kinds must pass the same timeline of hits.
    bool spikes; ///< spike tiles under the hero, else a spinning blade at it
};
void PrintTo(const StandingCase& c, std::ostream* os) { *os << c.name; }

class StandingInAHazard : public Hazards, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(StandingInAHazard, HurtsOnceThenNotDuringTheBlinkThenAgain) {
    if (GetParam().spikes)
        for (int x = 3; x <= 6; ++x)
            Spikes(x, 2);
    else
        Place("mechanisms/sword", {4.5f, 3});
    // The hero starts 0.6 above the ground and drops into the hazard. The checks then fall at 0.2,
    // 0.8 and 1.3 seconds: the first hit comes before 0.2 and the second between 0.8 and 1.3, so a
    // blink shorter than 0.6 seconds or longer than 1.3 fails here.
    Load({4.5f, kGroundTop + 0.6f});
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Lost(), 1) << "hurt at the first touch";
    EXPECT_FALSE(HeroHealth().canReceiveDamage) << "blinking";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Lost(), 1) << "nothing more during the blink";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Lost(), 2) << "hurt again once the blink is over, still touching";
    EXPECT_TRUE(hero->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Table, StandingInAHazard,
                         ::testing::Values(StandingCase{"Spikes", true}, StandingCase{"Blade", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neighbouring tiles merge, but a gap in the row starts a new area: the four tiles at x 10 to 13
// make one and the lone tile at x 20 makes another, so five tiles give a count of 2.
TEST_F(Hazards, SpikeTilesBecomeOneAreaPerRowAndAHeroBesideThemIsSafe) {
    for (int x = 10; x <= 13; ++x)
        Spikes(x, 2);
    Spikes(20, 2);
    Load();
    HazardTiles* tiles = Find<HazardTiles>();
    ASSERT_NE(tiles, nullptr) << "the level reads the hazard mark";
    EXPECT_EQ(tiles->AreaCount(), 2);
    Seconds(1);
    EXPECT_FLOAT_EQ(Lost(), 0);
    EXPECT_NEAR(hero->Position().y, kGroundTop, 0.05f);
}

TEST_F(Hazards, ShieldedOrBlinkingTheHeroIsNotHurtBySpikes) {
    for (int x = 3; x <= 6; ++x)
        Spikes(x, 2);
    Load({4.5f, kGroundTop + 3});
    // The shield goes up before the first frame, while the hero is still 3 units up, so it is in
    // place before the spikes are touched.
    hero->SetShielded(true);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Lost(), 0);
    EXPECT_TRUE(HeroHealth().canReceiveDamage) << "no hit, so no blink";
    hero->SetShielded(false);
    // The hero has not left the spikes, so this hit has to come from a contact that is still going
    // on, not from a new one.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Lost(), 1);
}

// ---------------------------------------------------------------- the fire drop

TEST_F(Hazards, AFireDropFourUnitsAboveItsBottomLeapsAtEightAndTipsOverInTwelveSteps) {
    // Placed 4 units above its bottom with 1 second to the apex, the drop needs a gravity of -2 *
    // 4 / 1² = -8 and a take-off speed of 8 * 1 = 8.
    Place("mechanisms/firedrop", {12, 6},
          {Number("bottom", 2), Number("timeToJumoApex", 1), Number("timeBetweenJumps", 0.5f)});
    Load();
    Firedrop* drop = Find<Firedrop>();
    ASSERT_NE(drop, nullptr);
    EXPECT_FLOAT_EQ(drop->gravity, -8);
    EXPECT_FLOAT_EQ(drop->jumpVelocity.y, 8);
    EXPECT_TRUE(drop->enabled()) << "its activator switched it on: the camera is near";
    engine::Rigidbody2D* body = drop->body2d.Get();
    ASSERT_NE(body, nullptr);
    // One counter runs through all the loops below with rising limits (200, 400, 500, 800), so a
    // drop stuck in a state fails the test instead of hanging it.
    int guard = 0;
    while (drop->state != Firedrop::State::Rising && ++guard < 200)
        Step();
    ASSERT_EQ(drop->state, Firedrop::State::Rising);
    // The tolerance covers one step of gravity, 8 * 0.02 = 0.16, which may already have slowed the
    // drop.
    EXPECT_NEAR(body->Velocity().y, 8, 0.2f);
    float top = 0;
    while (drop->state == Firedrop::State::Rising && ++guard < 400) {
        EXPECT_FLOAT_EQ(body->Rotation(), 0) << "head up while rising";
        Step();
        top = std::max(top, body->Position().y);
    }
    EXPECT_NEAR(top, 6, 0.1f) << "rises exactly to where it was placed";
    // Steps in which it turned, from the top on.
    int turning = body->Rotation() != 0 ? 1 : 0;
    // The step that ended the rise may already have turned the drop, so the count starts at 1 in
    // that case and the angle is compared from there on.
    float last = body->Rotation();
    // The loop ends at the third step without a turn. These steps are added up and not reset by a
    // later turn, so a pause in the middle of the turn counts towards the three.
    for (int still = 0; still < 3 && ++guard < 500;) {
        Step();
        if (body->Rotation() == last) {
            ++still;
            continue;
        }
        last = body->Rotation();
        ++turning;
    }
    // Twelve steps for 180 degrees make 15 degrees a step on average.
    EXPECT_EQ(turning, 12);
    EXPECT_FLOAT_EQ(last, -180) << "head-down as it falls";
    while (drop->state == Firedrop::State::Falling && ++guard < 800)
        Step();
    EXPECT_EQ(drop->state, Firedrop::State::Resting);
    EXPECT_NEAR(body->Position().y, 2, 1e-3f) << "back at the bottom, hidden";
    EXPECT_FALSE(drop->sprite->enabled());
}

struct NoLeapCase {
    const char* name;
    // The height is added to a bottom of 4, so the three cases are placed at y 7, 4 and 2.5.
    float timeToApex, heightAboveBottom;
};
class FireDropWithoutALeap : public Hazards, public ::testing::WithParamInterface<NoLeapCase> {};

TEST_P(FireDropWithoutALeap, StaysDisabledAndHiddenWhereItWasPlaced) {
    const NoLeapCase& c = GetParam();
    Place("mechanisms/firedrop", {12, 4 + c.heightAboveBottom},
          {Number("bottom", 4), Number("timeToJumoApex", c.timeToApex), Number("timeBetweenJumps", 0.2f)});
    Load();
    Firedrop* drop = Find<Firedrop>();
    ASSERT_NE(drop, nullptr);
    // Far longer than the 0.2 seconds between jumps, so a drop that could leap would have done so
    // many times.
    Seconds(3);
    EXPECT_FALSE(drop->CanLeap()) << c.name;
    EXPECT_FALSE(drop->enabled()) << c.name << ": the activator does not wake it";
    EXPECT_EQ(drop->state, Firedrop::State::Idle);
    Vec2 p = drop->object().Position2();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.y, 4 + c.heightAboveBottom, 1e-4f) << c.name << ": it never moves";
    EXPECT_FALSE(drop->sprite->enabled());
}

// The case names contain spaces, which GoogleTest does not accept in a test name, so the index
// names the test and the case name goes into the failure messages.
INSTANTIATE_TEST_SUITE_P(Table, FireDropWithoutALeap,
                         ::testing::Values(NoLeapCase{"zero time to apex", 0, 3},
                                           NoLeapCase{"placed at its bottom", 1, 0},
                                           NoLeapCase{"placed below its bottom", 1, -1.5f}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(Hazards, AFireDropLeapingThroughTheHeroHurtsItOnceAndNotWhileHiddenInTheLava) {
    Place("mechanisms/firedrop", {4.5f, 7},
          {Number("bottom", 2.5f), Number("timeToJumoApex", 0.8f), Number("timeBetweenJumps", 1.5f)});
    Load({4.5f, kGroundTop});
    // The wait between jumps is 1.5 seconds: at 1.3 the drop is still resting, and at 1.8 it is on
    // its first way up, which takes 0.8 seconds. The single hit is therefore from the rise alone.
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(Lost(), 0) << "resting at its bottom (inside the hero) it is hidden and harmless";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Lost(), 1) << "the leap went through the hero";
}

// ---------------------------------------------------------------- blobs, arrows, pits, blades

TEST_F(Hazards, AnAcidBlobBurstsJustAboveTheGroundWithItsSplashWhereTheRayHit) {
    Place("mechanisms/acid_blob", {14, 7});
    Load();
    AcidplantBlob* blob = Find<AcidplantBlob>();
    ASSERT_NE(blob, nullptr);
    auto handle = blob->object().GetHandle();
    // Copied now because the blob is destroyed in the loop below and its pointer must not be used
    // afterwards; from there on the handle tells whether it still exists.
    const float ray = blob->rayCastDistance;
    float lowest = 100;
    for (int i = 0; i < 150 && handle.Get(); ++i) {
        // Read before the step, while the object is known to exist, so the last value is the
        // height just before the burst.
        lowest = std::min(lowest, handle->Position().y);
        Step();
    }
    ASSERT_FALSE(handle.Get()) << "burst";
    EXPECT_GE(lowest, kGroundTop) << "never sank into the ground";
    // The extra 0.25 allows for the distance fallen in one step, since the ray may first reach the
    // ground somewhere within that step.
    EXPECT_LE(lowest, kGroundTop + ray + 0.25f);
    EffectPlayer* splash = Find<EffectPlayer>();
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->object().Position().y, kGroundTop, 1e-3f) << "on the ground, not a ray below the blob";
    EXPECT_NEAR(splash->object().Position().x, 14, 1e-3f);
    EXPECT_FLOAT_EQ(Lost(), 0);
}

TEST_F(Hazards, AnAcidBlobOnTheHeroHurtsItOnceAndIsGone) {
    Place("mechanisms/acid_blob", {4.5f, 6});
    Load({4.5f, kGroundTop});
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Lost(), 1);
    EXPECT_EQ(Find<AcidplantBlob>(), nullptr);
}

TEST_F(Hazards, AnArrowFliesFromItsMuzzleWithTheShootersDamage) {
    Load({4, kGroundTop});
    engine::Object* muzzle = w.CreateObject("Muzzle");
    muzzle->SetPosition(Vec2{12, kGroundTop + 1});
    engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/mechanisms/arrow.json"}, engine::Vec3{});
    ASSERT_NE(o, nullptr);
    Arrow* arrow = o->GetComponent<Arrow>();
    // The direction has length 3 but the arrow flies at 8, not 24, so its length does not count.
    // The arrow is created at the origin and has to be moved to the muzzle: from x 0, flying left,
    // it would never meet the hero at x 4. From x 12 it covers the 8 units in about a second.
    arrow->Launch({-3, 0}, *muzzle, 8, 2, -1);
    EXPECT_LT(o->LocalScale().x, 0) << "faces the way it flies";
    Frame();
    EXPECT_NEAR(arrow->body2d->Velocity().x, -8, 1e-3f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Lost(), 2);
    Seconds(3);
    EXPECT_EQ(Find<Arrow>(), nullptr) << "gone once off camera";
}

TEST_F(Hazards, APitKillsAWalkerAndAVulnerableHeroButNotAShieldedOne) {
    Place("enemies/walker", {14, kGroundTop});
    Place("mechanisms/abyss", {14, kGroundTop});
    Place("mechanisms/abyss", {24, kGroundTop});
    Load({24, kGroundTop + 2});
    hero->SetShielded(true);
    Seconds(0.5f);
    EXPECT_EQ(gm->EnemiesKilled(), 1) << "the walker died at once";
    EXPECT_TRUE(hero->IsAlive()) << "shielded";
    hero->SetShielded(false);
    // Moved out in the same frame in which the shield drops, so that the hero later enters the pit
    // anew, this time vulnerable.
    hero->object().SetPosition(Vec2{30, kGroundTop + 2});
    Seconds(0.5f);
    hero->object().SetPosition(Vec2{24, kGroundTop + 2});
    Seconds(0.5f);
    EXPECT_FALSE(hero->IsAlive());
}

struct SpinCase {
    float speed;
    bool faceOnSpin;
    // The expected result, not a setting: with faceOnSpin a positive speed mirrors the blade and a
    // negative one does not, and without it the blade stays unmirrored.
    bool mirrored;
};
class BladeSpin : public Hazards, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(BladeSpin, TurnsAtItsSpeedAndFacesItsSpinWhenAsked) {
    const SpinCase& c = GetParam();
    Place("mechanisms/sword", {14, 5}, {Number("speed", c.speed), Flag("faceOnSpin", c.faceOnSpin)});
    Load();
    Sword* blade = Find<Sword>();
    ASSERT_NE(blade, nullptr);
    const float start = blade->object().LocalRotation();
    Seconds(1);
    // One step at this speed turns 2 degrees, so the tolerance of 3 forgives a step more or less.
    EXPECT_NEAR(blade->object().LocalRotation() - start, c.speed, 3) << "degrees in a second";
    EXPECT_EQ(blade->object().LocalScale().x < 0, c.mirrored);
}

INSTANTIATE_TEST_SUITE_P(Table, BladeSpin,
                         ::testing::Values(SpinCase{-100, true, false}, SpinCase{100, true, true},
                                           SpinCase{100, false, false}));

TEST_F(Hazards, HiddenSpikesSinkOneUnitInOneSecondAndStay) {
    Load();
    engine::Object* o = w.CreateObject("ArenaSpikes");
    o->SetPosition(Vec2{10, 3});
    auto* hide = o->AddComponent<HideSpikes>();
    hide->Hide();
    // 25 steps are half a second and half the way, from 3 to 2.5. The next 40 bring the total to
    // 1.3 seconds, past the end, to show that the spikes stop at 2 and do not overshoot.
    for (int i = 0; i < 25; ++i)
        Step();
    EXPECT_NEAR(o->Position().y, 2.5f, 1e-3f);
    for (int i = 0; i < 40; ++i)
        Step();
    EXPECT_NEAR(o->Position().y, 2, 1e-5f);
}

} // namespace
} // namespace game::testing
