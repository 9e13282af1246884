// The bear in its arena (dev/bear), fought as a player meets it: it roars, charges the hero in its run
// zone, slides on after a stop order, is stunned by a wall and only then can be hurt; every other hit
// is refused before it lands (the last one too). It stops everything at death, and after the hero's
// reborn it stands ready again, not open to hits.
#include <vector>

#include "engine/core/Time.hpp"
#include "game/enemies/AttackEffector.hpp"
#include "game/enemies/BearAI.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/level/GameMaster.hpp"
#include "tests/game/enemies/BossScene.hpp"

namespace game::testing {
namespace {

using State = EnemyAI::State;

// What the bear is doing, as a player would tell it apart on screen.
enum class Phase { Ready, Roar, Charge, Slide, Stunned, Rest };
const char* Name(Phase p) {
    static const char* names[] = {"ready", "roar", "charge", "slide", "stunned", "rest"};
    return names[static_cast<int>(p)];
}

Phase PhaseOf(const BearAI& b) {
    switch (b.runState) {
    case BearAI::READY: return b.roaring ? Phase::Roar : Phase::Ready;
    case BearAI::CHARGING: return Phase::Charge;
    case BearAI::SLIDING_OR_STUNNED: return b.canReceiveDamage ? Phase::Stunned : Phase::Slide;
    default: return Phase::Rest;
    }
}

class BearScene : public BossScene<BearAI> {
protected:
    /// Runs until the bear is in this phase (at most `seconds`); false if it never was.
    bool Until(Phase p, float seconds = 15) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && PhaseOf(*boss) != p; ++i) Frame();
        return PhaseOf(*boss) == p;
    }
};

struct Step {
    Phase phase;
    float at; // seconds from the start of the watch
};
struct CycleCase {
    const char* name;
    float heroX; // the hero stands here (the bear starts at x 32)
    float seconds;
    std::vector<Step> steps; // the phases in order, each entered at about `at`
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}
class BearCycle : public BearScene, public ::testing::WithParamInterface<CycleCase> {};

// The phase cycle over hero positions, timed: each phase comes in its order, at its time (within a
// few frames' tolerance), and the bear is open to hits exactly while it is stunned.
TEST_P(BearCycle, RoarsChargesSlidesCrashesAndRestsOnItsClock) {
    LoadArena("dev/bear");
    const CycleCase& c = GetParam();
    Place(c.heroX);
    const double start = engine::Time::Now();
    std::vector<Step> seen;
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames; ++i) {
        Frame();
        const Phase p = PhaseOf(*boss);
        if (seen.empty() || seen.back().phase != p)
            seen.push_back({p, static_cast<float>(engine::Time::Now() - start)});
        ASSERT_EQ(boss->canReceiveDamage, p == Phase::Stunned) << "frame " << i;
        if (p == Phase::Stunned) {
            ASSERT_EQ(boss->CurrentState(), State::ATONIC) << "frame " << i;
        }
    }
    std::string got;
    for (const Step& s : seen) got += std::string(Name(s.phase)) + "@" + std::to_string(s.at) + " ";
    ASSERT_EQ(seen.size(), c.steps.size()) << got;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phase, c.steps[i].phase) << "step " << i << ": " << got;
        EXPECT_NEAR(seen[i].at, c.steps[i].at, 0.2f) << "step " << i << ": " << got;
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BearCycle,
    ::testing::Values(
        // By the left wall: the stop order comes as it reaches the hero, the slide ends in the wall,
        // the stun lasts stackDuration, the rest restDuration, then it roars again.
        CycleCase{"byTheWallItSlidesIntoTheWall",
                  4,
                  10.6f,
                  {{Phase::Roar, 0.02f}, {Phase::Charge, 0.58f}, {Phase::Slide, 4.05f}, {Phase::Stunned, 4.8f},
                   {Phase::Rest, 7.8f}, {Phase::Ready, 10.32f}}},
        // In the open: it slides past the hero for brakeDuration, then rests, and charges back.
        CycleCase{"inTheOpenItSlidesPastAndRests",
                  20,
                  5.5f,
                  {{Phase::Roar, 0.02f}, {Phase::Charge, 0.58f}, {Phase::Slide, 1.78f}, {Phase::Rest, 2.78f},
                   {Phase::Ready, 5.3f}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    Phase phase; // hit in this phase
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}
class BearRefusesHits : public BearScene, public ::testing::WithParamInterface<RefusedCase> {};

// Outside the stun no hit lands: the health is never lowered (not even for a frame), no flinch, and a
// last hit point is not taken either. Hits are axes and direct damage from any other source.
TEST_P(BearRefusesHits, OutsideTheStunNoHitLeaksThrough) {
    LoadArena("dev/bear");
    const RefusedCase& c = GetParam();
    Place(4);
    ASSERT_TRUE(Until(c.phase));
    boss->health()->Set(boss->health()->MaxHitPoints(), boss->health()->MaxHitPoints() - 1);
    const float hp = BossHp();
    boss->TakeHit(DamageKind::Axe, 1);
    boss->TakeHit(DamageKind::Stomp, 1);
    boss->TakeHit(DamageKind::Brick, 5);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    EXPECT_TRUE(boss->IsAlive());
    EXPECT_FALSE(boss->hitted);
    ThrowAxe(BossX() + (boss->controller->faceDir > 0 ? -4.0f : 4.0f));
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(BossHp(), hp) << "frame " << i;
    }
    EXPECT_NE(boss->CurrentState(), State::DEAD);
}
INSTANTIATE_TEST_SUITE_P(Cases, BearRefusesHits,
                         ::testing::Values(RefusedCase{"ready", Phase::Ready}, RefusedCase{"roar", Phase::Roar},
                                           RefusedCase{"charge", Phase::Charge}, RefusedCase{"slide", Phase::Slide},
                                           RefusedCase{"rest", Phase::Rest}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stunned, it is hurt and flinches (still harmless to touch), and goes back to the stun pose after the flinch; a second crash
// (GetStack again) clears the flinch together with the routine it stops.
TEST_F(BearScene, StunnedItIsHurtFlinchesAndGoesBackToTheStun) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(Phase::Stunned));
    const float hp = BossHp();
    boss->TakeHit(DamageKind::Axe, 1);
    EXPECT_FLOAT_EQ(BossHp(), hp - 1);
    EXPECT_TRUE(boss->hitted);
    EXPECT_EQ(boss->CurrentState(), State::ATONIC) << "dazed while it flinches: touching it does not hurt";
    EXPECT_TRUE(boss->healthBar->activeSelf());
    Seconds(boss->hitDelay + 0.1f);
    EXPECT_FALSE(boss->hitted);
    EXPECT_EQ(boss->CurrentState(), State::ATONIC) << "back to the stun";
    EXPECT_TRUE(boss->canReceiveDamage);
    boss->TakeHit(DamageKind::Axe, 1);
    ASSERT_TRUE(boss->hitted);
    boss->GetStack();
    EXPECT_FALSE(boss->hitted);
    EXPECT_FALSE(boss->attacking);
    EXPECT_EQ(boss->CurrentState(), State::ATONIC);
}

// Killed in the slide and in the stun: nothing that was pending runs afterwards (no stun, no rest,
// no charge), it stays dead and down, the paw hurts no more and the scroll part drops.
class BearDeath : public BearScene, public ::testing::WithParamInterface<Phase> {};
TEST_P(BearDeath, DeathStopsWhatWasPending) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(GetParam()));
    const int runState = boss->runState;
    boss->health()->Die();
    hero->object().SetPosition(engine::Vec2{20, kArenaFloor}); // clear of the scroll part's pop
    const float x = BossX();
    Seconds(6);
    EXPECT_EQ(boss->CurrentState(), State::DEAD);
    EXPECT_EQ(boss->runState, runState);
    EXPECT_FALSE(boss->canReceiveDamage);
    EXPECT_NEAR(BossX(), x, 0.3f);
    for (auto& paw : boss->weaponColliders) EXPECT_FALSE(paw->enabled());
    EXPECT_TRUE(boss->ScrollDropped());
}
INSTANTIATE_TEST_SUITE_P(Cases, BearDeath, ::testing::Values(Phase::Slide, Phase::Stunned),
                         [](const auto& info) { return std::string(Name(info.param)); });

// The hero dies while the bear is stunned: after the reborn the bear is ready again (not stunned, not
// open to hits, counted once, same health), and charges the hero anew.
TEST_F(BearScene, TheHeroRebornMidFightFindsTheBearReadyAndClosed) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(Phase::Stunned));
    boss->TakeHit(DamageKind::Axe, 1);
    const float hp = BossHp();
    const int count = gm->EnemiesCount();
    hero->Die();
    for (int i = 0; i < 60 * 4 && !hero->IsAlive(); ++i) Frame();
    ASSERT_TRUE(hero->IsAlive());
    health->Set(1000, 0);
    EXPECT_TRUE(boss->enabled());
    EXPECT_EQ(boss->runState, BearAI::READY);
    EXPECT_FALSE(boss->canReceiveDamage);
    EXPECT_FALSE(boss->hitted);
    EXPECT_NE(boss->CurrentState(), State::ATONIC);
    EXPECT_EQ(gm->EnemiesCount(), count);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    boss->TakeHit(DamageKind::Axe, 1);
    EXPECT_FLOAT_EQ(BossHp(), hp) << "open to hits after the reborn";
    Place(10);
    EXPECT_TRUE(Until(Phase::Charge, 4)) << "never charged again";
}

// The fight from the start to the bear's death, played with the buttons by a hero with a real
// hero's health: it waits by the left wall, double-jumps over the charge so that the bear slides into
// the wall, steps back and throws axes while the bear is stunned; the scroll part it drops ends the
// level.
TEST_F(BearScene, ARecordedFightDefeatsTheBear) {
    LoadArena("dev/bear");
    health->Set(5, 0);
    hero->Projectile()->AddQuantity(20);
    int jumpAt = -1; // frame of the take-off of the current double jump
    const char* held = nullptr;
    auto hold = [&](const char* control) {
        if (held == control) return;
        if (held) Release(held);
        if (control) Press(control);
        held = control;
    };
    int hits = 0;
    float hp = health->HitPoints();
    for (int i = 0; i < 60 * 60 && boss->IsAlive(); ++i) {
        const float dx = BossX() - Feet().x;
        const Phase p = PhaseOf(*boss);
        const bool coming = (p == Phase::Charge || p == Phase::Slide) && (boss->velocity.x > 0) == (dx < 0);
        if (jumpAt >= 0) {
            // Jump, air jump at the top, and come down behind the bear.
            const int t = i - jumpAt;
            if (t == 14) Release("jump");
            if (t == 16) Press("jump");
            if (t == 30) Release("jump");
            if (t > 30 && mover->isBelow()) jumpAt = -1;
        } else if (coming && std::fabs(dx) < 3.8f && mover->isBelow()) {
            hold(nullptr);
            jumpAt = i;
            Press("jump");
        } else if (p == Phase::Stunned && std::fabs(dx) < 5) {
            hold(dx < 0 ? "right" : "left"); // room to throw
        } else if (p == Phase::Stunned) {
            // Face it and throw.
            hold(dx < 0 ? "left" : "right");
            if (i % 10 == 0) Press("attack");
            if (i % 10 == 3) Release("attack");
        } else if (BossX() > 12 && Feet().x > 5) {
            hold("left"); // back to the wall, to be charged there
        } else {
            hold(nullptr);
        }
        if (health->HitPoints() < hp) ++hits;
        hp = health->HitPoints();
        ASSERT_TRUE(hero->IsAlive()) << "frame " << i;
        Frame();
    }
    ASSERT_FALSE(boss->IsAlive()) << "hp left " << BossHp();
    EXPECT_EQ(boss->CurrentState(), State::DEAD);
    EXPECT_LE(hits, 1) << "the fight is fair: a hero who reads the bear is not worn down";
    hold(nullptr);
    Release("attack");
    Seconds(1.5f);
    ASSERT_TRUE(scroll->object().activeSelf());
    const float scrollX = scroll->object().Position().x;
    Press(scrollX < Feet().x ? "left" : "right");
    for (int i = 0; i < 60 * 5 && gm->state() == GameMaster::State::Playing; ++i) Frame();
    EXPECT_EQ(gm->state(), GameMaster::State::Completed) << "scroll at " << scroll->object().Position().x << ","
        << scroll->object().Position().y << " from " << scrollX << ", hero at " << Feet().x << "," << Feet().y << " bear " << BossX();
}

} // namespace
} // namespace game::testing
