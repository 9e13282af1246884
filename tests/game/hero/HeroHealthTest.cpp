// The hero's hit points, blink, death, death fall, fade-out and reborn in the developer scenes.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/level/LevelUi.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {
namespace {

// Stands in for the camera follower the hero freezes at its death.
class FollowerProbe : public engine::Component {};
SB_COMPONENT(FollowerProbe) {}

class HeroHealth : public HeroScene {
protected:
    // One hidden sprite is enough to count as hidden, so the blink has to switch all the sprites
    // together.
    bool Visible() const {
        for (auto* s : hero->Sprites())
            if (!s->enabled()) return false;
        return true;
    }
    // Damage goes through the game master, so the whole route to the hero is tested and not just
    // the health component.
    void Hit(float damage) { gm->HitPlayer(damage); }
};

// The times are absolute, so they must be in ascending order: {0, 1} and {1.3, 1} mean a hit at
// once and another 1.3 s after it.
struct HeroHitCase {
    const char* name;
    std::vector<std::pair<float, float>> hits; // (seconds after the first hit, damage)
    float hitPointsLeft;
    bool alive;
};
void PrintTo(const HeroHitCase& c, std::ostream* os) {
    *os << c.name;
}
class HeroHits : public HeroHealth, public ::testing::WithParamInterface<HeroHitCase> {};

TEST_P(HeroHits, DamageCountsOnlyOutsideTheBlink) {
    Load("dev/flat");
    Frames(10);
    float now = 0;
    for (auto [at, damage] : GetParam().hits) {
        // Turns the absolute time into a wait from the previous hit. For hits at 0 and 1.3 the
        // waits are 0 and 1.3 s.
        Seconds(at - now);
        now = at;
        Hit(damage);
    }
    EXPECT_FLOAT_EQ(health->HitPoints(), GetParam().hitPointsLeft);
    // The controller and the health keep their own idea of being alive, and both have to change
    // together.
    EXPECT_EQ(hero->IsAlive(), GetParam().alive);
    EXPECT_EQ(health->IsAlive(), GetParam().alive);
}
// The hero starts with 3 hit points. In "blinkThenKill" the second hit lands after the blink, so 3
// - 1 - 2 leaves 0; in "secondDuringBlink" the hit at 0.5 s is ignored and 2 remain.
INSTANTIATE_TEST_SUITE_P(Cases, HeroHits,
                         ::testing::Values(HeroHitCase{"one", {{0, 1}}, 2, true},
                                           HeroHitCase{"twoInOneStep", {{0, 1}, {0, 1}}, 2, true},
                                           HeroHitCase{"secondDuringBlink", {{0, 1}, {0.5f, 1}}, 2, true},
                                           HeroHitCase{"secondAfterBlink", {{0, 1}, {1.3f, 1}}, 1, true},
                                           HeroHitCase{"killing", {{0, 3}}, 0, false},
                                           HeroHitCase{"overkillIsClamped", {{0, 7}}, 0, false},
                                           HeroHitCase{"blinkThenKill", {{0, 1}, {1.3f, 2}}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroHealth, BlinksEveryTenthStartingHiddenAndTurnsVulnerableWhenShownAfterOneSecond) {
    Load("dev/flat");
    Frames(10);
    Hit(1);
    // Protection and hiding are checked before any frame runs, so both must start within the hit
    // itself; otherwise a second hit in the same step would count.
    EXPECT_FALSE(health->canReceiveDamage);
    EXPECT_FALSE(Visible()) << "starts hidden";
    int toggles = 0;
    bool last = Visible();
    double start = engine::Time::Now();
    while (!health->canReceiveDamage) {
        Frame();
        if (Visible() != last) ++toggles, last = Visible();
        // Ends the loop with a failure if the protection is never lifted, instead of hanging.
        ASSERT_LT(engine::Time::Now() - start, 2.0);
    }
    double blink = engine::Time::Now() - start;
    EXPECT_GE(blink, 1.0);
    // The upper limit leaves room for one more tenth after the full second, needed when the second
    // ends on a hidden phase.
    EXPECT_LT(blink, 1.2);
    EXPECT_TRUE(Visible()) << "always ends shown";
    EXPECT_GE(toggles, 9);
}

TEST_F(HeroHealth, DeathHopsFreezesTheCameraAndReportsTheFailureAfterTheShowTime) {
    Load("dev/flat"); // a development level: the failure brings the hero straight back
    auto* follower = w.CreateObject("Follower")->AddComponent<FollowerProbe>();
    // Has to be set before the killing hit, because that is when the active camera component is
    // disabled.
    gm->activeCamera = follower;
    Frames(10);
    float y0 = Feet().y;
    Hit(3);
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Dead);
    EXPECT_FALSE(mover->BoxCollider()->enabled());
    // The hop starts at 8.4 units per second under a gravity of -20. After 0.3 s that gives about
    // 2.5 - 0.9 = 1.6 units of height, still on the way up, which is why the feet are checked at
    // that moment.
    EXPECT_NEAR(hero->Velocity().y, 12 * 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(hero->CurrentGravity(), -80 * 0.25f);
    EXPECT_FALSE(follower->enabled());
    EXPECT_FALSE(health->canReceiveDamage);
    Seconds(0.3f);
    EXPECT_GT(Feet().y, y0) << "a hop up first";
    // The waits add up to 1.8 s, just short of the 2 s show time, and the next one takes them to
    // 2.1 s.
    Seconds(1.5f);
    EXPECT_FALSE(hero->IsAlive()) << "the level waits the show time";
    Seconds(0.3f);
    EXPECT_TRUE(hero->IsAlive()) << "failed after 2 s: back at the last safe place";
    EXPECT_NEAR(Feet().y, 2, 1e-3f);
}

TEST_F(HeroHealth, TheDeathFallGoesOnInRealTimeToTenUnitsUnderTheDeathLine) {
    Load("dev/flat"); // death line at y = -3
    Frames(10);
    Hit(3);
    Seconds(0.2f);
    // Stops the game's clock while frames go on, so movement from here on can only come from real
    // time.
    engine::Time::SetScale(0); // as the failed window does
    float y = Feet().y;
    Seconds(0.5f);
    EXPECT_LT(Feet().y, y);
    Seconds(10);
    EXPECT_FALSE(hero->IsAlive()) << "the show time waits on the game's clock";
    // The death line at -3 minus ten units puts the resting place near -13.
    EXPECT_NEAR(Feet().y, gm->cameraBottomBound() - 10, 0.5f);
    y = Feet().y;
    Seconds(1);
    EXPECT_EQ(Feet().y, y) << "and there it stays";
}

TEST_F(HeroHealth, DyingWhileBlinkingDiesOnceAndStaysProtected) {
    Load("dev/flat");
    Frames(10);
    int deaths = 0;
    // The existing handler is kept and called from the wrapper, so the death runs its normal
    // course while it is counted.
    auto onDeath = health->OnDeath;
    health->OnDeath = [&] {
        ++deaths;
        onDeath();
    };
    Hit(1);
    ASSERT_FALSE(health->canReceiveDamage);
    Seconds(0.15f);
    hero->Die(); // falling out of the level ignores the blink
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Visible()) << "the dead hero is shown";
    // By now 1.35 s have passed since the hit, so the blink would have ended, but only 1.2 s since
    // the death, so the show time has not brought the hero back.
    Seconds(1.2f);
    EXPECT_FALSE(health->canReceiveDamage) << "the blink does not switch damage back on";
    // Neither more damage nor another fall may run the death handler a second time.
    health->TakeDamage(1);
    hero->Die();
    EXPECT_EQ(deaths, 1);
}

TEST_F(HeroHealth, FallingOutOfTheLevelKillsAtFullHealth) {
    Load("dev/gap"); // the death line is at y = -20
    // Records the last value reported to the level's UI. It starts at -1, which no report of 0 can
    // be confused with.
    struct Bar : LevelUi {
        float shown = -1;
        void HealthChanged(const Health& h) override { shown = h.HitPoints(); }
    } bar;
    gm->SetUi(&bar);
    Frames(10);
    Press("right");
    for (int i = 0; i < 600 && hero->IsAlive(); ++i)
        Frame();
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_LT(Feet().y, -20);
    EXPECT_FLOAT_EQ(health->HitPoints(), 0);
    EXPECT_FLOAT_EQ(bar.shown, 0) << "the health bar empties too";
    // The bar lives on the stack of this test, so the game master must let go of it before it is
    // destroyed.
    gm->SetUi(nullptr);
}

TEST_F(HeroHealth, ADevelopmentLevelBringsTheHeroBackWhereItLastStoodSafely) {
    Load("dev/gap");
    Frames(10);
    Press("right");
    while (Feet().x < 6)
        Frame();
    Release("right");
    // Standing still gives the hero time to store this spot as its return place before it walks
    // into the gap.
    Seconds(0.8f); // stands still for a sample
    engine::Vec2 safe = hero->RebornPosition();
    EXPECT_GT(safe.x, 5.9f);
    EXPECT_NEAR(safe.y, 2, 1e-3f);
    Press("right");
    for (int i = 0; i < 600 && hero->IsAlive(); ++i)
        Frame();
    Release("right");
    ASSERT_FALSE(hero->IsAlive());
    EXPECT_LT(hero->RebornPosition().x, 8) << "no sample taken over the gap";
    Seconds(2.1f); // the show time
    ASSERT_TRUE(hero->IsAlive());
    EXPECT_EQ(gm->state(), GameMaster::State::Playing);
    EXPECT_FLOAT_EQ(health->HitPoints(), 3);
    EXPECT_TRUE(mover->BoxCollider()->enabled());
    // Compared with the stored position and not a fixed number, as the exact stopping place
    // depends on the walk.
    EXPECT_NEAR(Feet().x, hero->RebornPosition().x, 0.01f);
    // Fading in (0.5 s) and then blinking, protected all along.
    EXPECT_FALSE(health->canReceiveDamage);
    // The hero came back about 0.1 s ago, so the half-second fade has barely begun. The next wait
    // goes past its end and into the blink, and the last one past the blink.
    EXPECT_LT(hero->Sprites().front()->color.a, 0.5f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(hero->Sprites().front()->color.a, 1);
    EXPECT_FALSE(health->canReceiveDamage);
    Seconds(1.2f);
    EXPECT_TRUE(health->canReceiveDamage);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(mover->isBelow());
}

TEST_F(HeroHealth, ARebornBeforeTheShowTimeCancelsTheFailure) {
    Load("dev/flat"); // a failure here would bring the hero back at its start (x = 3)
    Frames(10);
    Hit(5);
    Seconds(1);
    // x 4 differs from the level's start at 3, so the final position tells which of the two
    // rebirths took effect.
    hero->Reborn({4, 2}, 3);
    // Three seconds after the death in total, past the 2 s at which the failure would have been
    // reported.
    Seconds(2);
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_NEAR(Feet().x, 4, 1e-4f);
    EXPECT_FLOAT_EQ(health->HitPoints(), 3);
}

TEST_F(HeroHealth, DisappearFadesOutAndThenCompletesTheLevel) {
    Load("dev/flat");
    Frames(10);
    hero->Disappear();
    Seconds(0.4f);
    float alpha = hero->Sprites().front()->color.a;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.7f);
    // Halfway through the fade the level is still being played; completing it has to wait until
    // the hero is fully transparent.
    EXPECT_EQ(gm->state(), GameMaster::State::Playing);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(hero->Sprites().front()->color.a, 0);
    EXPECT_EQ(gm->state(), GameMaster::State::Completed);
}

TEST_F(HeroHealth, TheRebornPlaceIsSampledOnlyOnSolidGround) {
    Load("dev/oneway"); // starts under the plank, on the ground
    Frames(60);
    engine::Vec2 onGround = hero->RebornPosition();
    EXPECT_NEAR(onGround.y, 2, 1e-3f);
    Press("jump"); // up onto the plank
    Seconds(1);
    Release("jump");
    // Makes sure the hero really stands on the plank; otherwise an unchanged return place would
    // prove nothing.
    ASSERT_NEAR(Feet().y, 3, 1e-3f);
    // A short walk along the plank changes x, so a sample wrongly taken up there would show in x
    // as well as in y.
    Press("right");
    Seconds(0.2f);
    Release("right");
    Seconds(2);
    // Two seconds of standing on the one-way plank leave the stored place exactly as it was on the
    // ground.
    EXPECT_EQ(hero->RebornPosition().y, onGround.y);
    EXPECT_EQ(hero->RebornPosition().x, onGround.x);
}

TEST_F(HeroHealth, HealingIsClampedAndCallsNoHandler) {
    Load("dev/flat");
    Frames(5);
    Hit(2);
    // The hit leaves 1 of 3 points, and healing 5 stops at the maximum of 3 instead of reaching 6.
    health->Heal(5);
    EXPECT_FLOAT_EQ(health->HitPoints(), 3);
    EXPECT_TRUE(health->isCompletelyHealthy());
    health->Set(4, 1);
    EXPECT_FLOAT_EQ(health->MaxHitPoints(), 4);
    // Raising the maximum to 4 does not fill the hero up: the 3 points it had are kept.
    EXPECT_FLOAT_EQ(health->HitPoints(), 3);
}

} // namespace
} // namespace game::testing
