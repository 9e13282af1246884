// The scorpion in its arena: it patrols until the hero enters its attack zone, then spits venom on
// its clock, each shot leaving half a second after the tail is drawn back (the warning), only while
// the hero is still in the zone, never after its death; leaving the zone cuts no attack short.
#include "engine/core/Time.hpp"
#include "game/enemies/AttackEffector.hpp"
#include "game/enemies/ScorpionAI.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "tests/game/enemies/BossScene.hpp"

namespace game::testing {
namespace {

using State = EnemyAI::State;

class ScorpionScene : public BossScene<ScorpionAI> {
protected:
    /// Venom globs in flight.
    int Shots() const { return static_cast<int>(w.FindObjectsOfType<Arrow>().size()); }
    /// Runs `seconds`, noting when attacks start and shots leave (seconds from the start).
    void Watch(float seconds, std::vector<double>& attacks, std::vector<double>& shots) {
        const double t0 = engine::Time::Now();
        bool was = boss->attacking;
        int inFlight = Shots();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            if (boss->attacking && !was) attacks.push_back(engine::Time::Now() - t0);
            was = boss->attacking;
            const int n = Shots();
            if (n > inFlight) shots.push_back(engine::Time::Now() - t0);
            inFlight = n;
        }
    }
};

struct ScorpionCycleCase {
    const char* name;
    float heroX;       // the scorpion starts at x 32 facing right (it patrols)
    float seconds;
    int attacks;       // attacks started
    double firstShot;  // seconds to the first shot (< 0: none)
};
void PrintTo(const ScorpionCycleCase& c, std::ostream* os) {
    *os << c.name;
}
class ScorpionCycle : public ScorpionScene, public ::testing::WithParamInterface<ScorpionCycleCase> {};

// Timed over hero positions: out of the zone only patrols; inside, the first shot comes half the
// cooldown after the hero came in plus the wind-up, then one per cooldown.
TEST_P(ScorpionCycle, ShootsOnItsClockOnlyWhileTheHeroIsInTheZone) {
    LoadArena("dev/scorpion");
    const ScorpionCycleCase& c = GetParam();
    Place(c.heroX, 32);
    std::vector<double> attacks, shots;
    Watch(c.seconds, attacks, shots);
    EXPECT_EQ(static_cast<int>(attacks.size()), c.attacks);
    EXPECT_EQ(shots.size(), attacks.size()) << "one shot per attack";
    if (c.firstShot < 0) {
        EXPECT_TRUE(shots.empty());
        return;
    }
    ASSERT_FALSE(shots.empty());
    EXPECT_NEAR(shots[0], c.firstShot, 0.1);
    for (size_t i = 0; i < shots.size() && i < attacks.size(); ++i)
        EXPECT_NEAR(shots[i] - attacks[i], boss->launchTime, 0.05) << "the tail is drawn back first";
    for (size_t i = 1; i < attacks.size(); ++i) EXPECT_NEAR(attacks[i] - attacks[i - 1], boss->betweenAttacks, 0.05);
}
INSTANTIATE_TEST_SUITE_P(Cases, ScorpionCycle,
                         ::testing::Values(ScorpionCycleCase{"outOfTheZone", 12, 4, 0, -1},
                                           // 1.2 s of clock and 0.5 s of wind-up, then every 2.4 s.
                                           ScorpionCycleCase{"inTheZone", 27, 4.5f, 2, 1.7},
                                           ScorpionCycleCase{"behindItInTheZone", 36, 4.5f, 2, 1.7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Its clock runs from the start of the level; a hero who comes in after a long while out of the zone
// still gets half the cooldown before the wind-up, not a shot the moment it comes in.
TEST_F(ScorpionScene, ComingInLateStillLeavesHalfTheCooldownBeforeTheFirstShot) {
    LoadArena("dev/scorpion");
    Place(12, 32);
    Seconds(5); // out of the zone: it only patrols, its clock running
    Place(27, 32);
    std::vector<double> attacks, shots;
    Watch(2.2f, attacks, shots);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0], boss->betweenAttacks * 0.5 + boss->launchTime, 0.1) << "shot at once on coming in";
}

TEST_F(ScorpionScene, LeavingDuringTheWindUpStopsTheShotButNotTheAttack) {
    LoadArena("dev/scorpion");
    Place(27, 32);
    for (int i = 0; i < 60 * 3 && !boss->attacking; ++i) Frame();
    ASSERT_TRUE(boss->attacking);
    const double start = engine::Time::Now();
    Place(10); // out of the zone at once
    const int inFlight = Shots();
    while (boss->attacking && engine::Time::Now() - start < 3) {
        Frame();
        EXPECT_EQ(Shots(), inFlight) << "a shot at a hero who has left";
        if (boss->attacking) {
            EXPECT_EQ(boss->CurrentState(), State::IDLE) << "the attack was cut short";
        }
    }
    EXPECT_NEAR(engine::Time::Now() - start, boss->meleeAttackDuration, 0.05);
    EXPECT_FALSE(boss->attackState);
    // Then it patrols again.
    Seconds(0.3f);
    EXPECT_EQ(boss->CurrentState(), State::MOVE);
}

TEST_F(ScorpionScene, LeavingDuringAFlinchDoesNotCutItShort) {
    LoadArena("dev/scorpion");
    Place(27, 32);
    Seconds(0.3f); // in the zone, before its first attack
    ASSERT_FALSE(boss->attacking);
    boss->TakeHit(DamageKind::Axe, 1);
    ASSERT_TRUE(boss->hitted);
    const double start = engine::Time::Now();
    Place(10);
    while (boss->hitted && engine::Time::Now() - start < 3) {
        EXPECT_EQ(boss->CurrentState(), State::IDLE) << "the flinch was cut short";
        Frame();
    }
    EXPECT_NEAR(engine::Time::Now() - start, boss->hitDelay, 0.05);
    Seconds(0.1f);
    EXPECT_EQ(boss->CurrentState(), State::MOVE);
}

TEST_F(ScorpionScene, ADeadScorpionShootsNothingAndDropsItsScrollOnce) {
    LoadArena("dev/scorpion");
    Place(27, 32);
    for (int i = 0; i < 60 * 3 && !boss->attacking; ++i) Frame();
    ASSERT_TRUE(boss->attacking);
    const int inFlight = Shots();
    const int killed = gm->EnemiesKilled();
    boss->health()->Die();
    Place(8);
    Seconds(2);
    EXPECT_EQ(Shots(), inFlight) << "the wind-up's shot left after death";
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    EXPECT_TRUE(boss->ScrollDropped());
    EXPECT_TRUE(scroll->object().activeSelf());
    // The hero coming back into its zone wakes nothing.
    Place(27);
    Seconds(3);
    EXPECT_EQ(Shots(), inFlight);
    EXPECT_EQ(boss->CurrentState(), State::DEAD);
}

TEST_F(ScorpionScene, AHitDuringTheWindUpDoesNotStopTheShot) {
    LoadArena("dev/scorpion");
    Place(27, 32);
    for (int i = 0; i < 60 * 3 && !boss->attacking; ++i) Frame();
    ASSERT_TRUE(boss->attacking);
    const int inFlight = Shots();
    const float hp = BossHp();
    boss->TakeHit(DamageKind::Axe, 1);
    EXPECT_FLOAT_EQ(BossHp(), hp - 1);
    EXPECT_FALSE(boss->hitted) << "no flinch during an attack";
    Seconds(0.6f);
    EXPECT_EQ(Shots(), inFlight + 1);
}

} // namespace
} // namespace game::testing
