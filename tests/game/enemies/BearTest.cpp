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

using BearState = EnemyAI::State;

// What the bear is doing, as a player would tell it apart on screen.
enum class BearPhase { Ready, Roar, Charge, Slide, Stunned, Rest };
const char* BearPhaseName(BearPhase p) {
    static const char* names[] = {"ready", "roar", "charge", "slide", "stunned", "rest"};
    return names[static_cast<int>(p)];
}

BearPhase BearPhaseOf(const BearAI& b) {
    switch (b.runState) {
    case BearAI::READY: return b.roaring ? BearPhase::Roar : BearPhase::Ready;
    case BearAI::CHARGING: return BearPhase::Charge;
    case BearAI::SLIDING_OR_STUNNED: return b.canReceiveDamage ? BearPhase::Stunned : BearPhase::Slide;
    default: return BearPhase::Rest;
    }
}

class BearScene : public BossScene<BearAI> {
protected:
    /// Runs until the bear is in this phase (at most `seconds`); false if it never was.
    bool Until(BearPhase p, float seconds = 15) {
        return RunUntil([&] { return BearPhaseOf(*boss) == p; }, seconds);
    }
};

struct BearStep {
    BearPhase phase;
    float at; // seconds from the start of the watch
};
struct BearCycleCase {
    const char* name;
    float heroX; // the hero stands here (the bear starts at x 32)
    float seconds;
    std::vector<BearStep> steps; // the phases in order, each entered at about `at`
};
void PrintTo(const BearCycleCase& c, std::ostream* os) {
    *os << c.name;
}
class BearCycle : public BearScene, public ::testing::WithParamInterface<BearCycleCase> {};

// The phase cycle over hero positions, timed: each phase comes in its order, at its time (within a
// few frames' tolerance), and the bear is open to hits exactly while it is stunned.
TEST_P(BearCycle, RoarsChargesSlidesCrashesAndRestsOnItsClock) {
    LoadArena("dev/bear");
    const BearCycleCase& c = GetParam();
    Place(c.heroX);
    const double start = engine::Time::Now();
    std::vector<BearStep> seen;
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames; ++i) {
        Frame();
        const BearPhase p = BearPhaseOf(*boss);
        if (seen.empty() || seen.back().phase != p)
            seen.push_back({p, static_cast<float>(engine::Time::Now() - start)});
        ASSERT_EQ(boss->canReceiveDamage, p == BearPhase::Stunned) << "frame " << i;
        if (p == BearPhase::Stunned) {
            ASSERT_EQ(boss->CurrentState(), BearState::ATONIC) << "frame " << i;
        }
    }
    std::string got;
    for (const BearStep& s : seen) got += std::string(BearPhaseName(s.phase)) + "@" + std::to_string(s.at) + " ";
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
        BearCycleCase{"byTheWallItSlidesIntoTheWall",
                  4,
                  10.6f,
                  {{BearPhase::Roar, 0.02f}, {BearPhase::Charge, 0.58f}, {BearPhase::Slide, 4.05f}, {BearPhase::Stunned, 4.8f},
                   {BearPhase::Rest, 7.8f}, {BearPhase::Ready, 10.32f}}},
        // In the open: it slides past the hero for brakeDuration, then rests, and charges back.
        BearCycleCase{"inTheOpenItSlidesPastAndRests",
                  20,
                  5.5f,
                  {{BearPhase::Roar, 0.02f}, {BearPhase::Charge, 0.58f}, {BearPhase::Slide, 1.78f}, {BearPhase::Rest, 2.78f},
                   {BearPhase::Ready, 5.3f}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BearRefusedCase {
    const char* name;
    BearPhase phase; // hit in this phase
};
void PrintTo(const BearRefusedCase& c, std::ostream* os) {
    *os << c.name;
}
class BearRefusesHits : public BearScene, public ::testing::WithParamInterface<BearRefusedCase> {};

// Outside the stun no hit lands: the health is never lowered (not even for a frame), no flinch, and a
// last hit point is not taken either. Hits are axes and direct damage from any other source.
TEST_P(BearRefusesHits, OutsideTheStunNoHitLeaksThrough) {
    LoadArena("dev/bear");
    const BearRefusedCase& c = GetParam();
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
    EXPECT_NE(boss->CurrentState(), BearState::DEAD);
}
INSTANTIATE_TEST_SUITE_P(Cases, BearRefusesHits,
                         ::testing::Values(BearRefusedCase{"ready", BearPhase::Ready}, BearRefusedCase{"roar", BearPhase::Roar},
                                           BearRefusedCase{"charge", BearPhase::Charge}, BearRefusedCase{"slide", BearPhase::Slide},
                                           BearRefusedCase{"rest", BearPhase::Rest}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stunned, it is hurt and flinches (still harmless to touch), and goes back to the stun pose after the flinch; a second crash
// (GetStack again) clears the flinch together with the routine it stops.
TEST_F(BearScene, StunnedItIsHurtFlinchesAndGoesBackToTheStun) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(BearPhase::Stunned));
    const float hp = BossHp();
    boss->TakeHit(DamageKind::Axe, 1);
    EXPECT_FLOAT_EQ(BossHp(), hp - 1);
    EXPECT_TRUE(boss->hitted);
    EXPECT_EQ(boss->CurrentState(), BearState::ATONIC) << "dazed while it flinches: touching it does not hurt";
    EXPECT_TRUE(boss->healthBar->activeSelf());
    Seconds(boss->hitDelay + 0.1f);
    EXPECT_FALSE(boss->hitted);
    EXPECT_EQ(boss->CurrentState(), BearState::ATONIC) << "back to the stun";
    EXPECT_TRUE(boss->canReceiveDamage);
    boss->TakeHit(DamageKind::Axe, 1);
    ASSERT_TRUE(boss->hitted);
    boss->GetStack();
    EXPECT_FALSE(boss->hitted);
    EXPECT_FALSE(boss->attacking);
    EXPECT_EQ(boss->CurrentState(), BearState::ATONIC);
}

// Every axe that reaches the stunned bear hurts it, wherever it was thrown from and at whatever height
// it meets the bear (an axe stops at the first thing it strikes: the bear's hide must not stop it short
// of the part that takes the hit). The distances differ by fractions of an axe's step per frame.
TEST_F(BearScene, EveryAxeThatReachesTheStunnedBearHurtsIt) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(BearPhase::Stunned));
    const float side = boss->controller->faceDir > 0 ? -1.0f : 1.0f; // it faces the wall it hit
    struct Throw {
        float distance; // from the bear's middle
        float height;   // over the floor
    } throws[] = {{3.0f, 1.2f}, {3.05f, 1.2f}, {4.02f, 0.6f}, {4.07f, 1.8f}, {5.11f, 2.1f}, {6.13f, 1.0f}}; // its six hit points
    for (const Throw& t : throws) {
        SCOPED_TRACE(::testing::Message() << "thrown from " << t.distance << " at height " << t.height);
        boss->GetStack(); // a fresh stun for each throw, against the same wall
        const float hp = BossHp();
        const float x = BossX() + side * t.distance;
        engine::Vec3 from{x, kArenaFloor + t.height, 0};
        Axe* axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>();
        axe->Launch(from, -side, 1);
        for (int i = 0; i < 60 && BossHp() == hp; ++i) Frame();
        EXPECT_FLOAT_EQ(BossHp(), hp - 1);
        health->Set(1000, 0);
    }
}

// Killed in the slide and in the stun: nothing that was pending runs afterwards (no stun, no rest,
// no charge), it stays dead and down, the paw hurts no more and the scroll part drops.
class BearDeath : public BearScene, public ::testing::WithParamInterface<BearPhase> {};
TEST_P(BearDeath, DeathStopsWhatWasPending) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(GetParam()));
    const int runState = boss->runState;
    boss->health()->Die();
    hero->object().SetPosition(engine::Vec2{20, kArenaFloor}); // clear of the scroll part's pop
    const float x = BossX();
    Seconds(6);
    EXPECT_EQ(boss->CurrentState(), BearState::DEAD);
    EXPECT_EQ(boss->runState, runState);
    EXPECT_FALSE(boss->canReceiveDamage);
    EXPECT_NEAR(BossX(), x, 0.3f);
    for (auto& paw : boss->weaponColliders) EXPECT_FALSE(paw->enabled());
    EXPECT_TRUE(boss->ScrollDropped());
}
INSTANTIATE_TEST_SUITE_P(Cases, BearDeath, ::testing::Values(BearPhase::Slide, BearPhase::Stunned),
                         [](const auto& info) { return std::string(BearPhaseName(info.param)); });

// The hero dies while the bear is stunned: after the reborn the bear is ready again (not stunned, not
// open to hits, counted once, same health), and charges the hero anew.
TEST_F(BearScene, TheHeroRebornMidFightFindsTheBearReadyAndClosed) {
    LoadArena("dev/bear");
    Place(4);
    ASSERT_TRUE(Until(BearPhase::Stunned));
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
    EXPECT_NE(boss->CurrentState(), BearState::ATONIC);
    EXPECT_EQ(gm->EnemiesCount(), count);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    boss->TakeHit(DamageKind::Axe, 1);
    EXPECT_FLOAT_EQ(BossHp(), hp) << "open to hits after the reborn";
    Place(10);
    EXPECT_TRUE(Until(BearPhase::Charge, 4)) << "never charged again";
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
    int hits = 0;
    float hp = health->HitPoints();
    for (int i = 0; i < 60 * 60 && boss->IsAlive(); ++i) {
        const float dx = BossX() - Feet().x;
        const BearPhase p = BearPhaseOf(*boss);
        const bool coming = (p == BearPhase::Charge || p == BearPhase::Slide) && (boss->velocity.x > 0) == (dx < 0);
        if (jumpAt >= 0) {
            // Jump, air jump at the top, and come down behind the bear.
            const int t = i - jumpAt;
            if (t == 14) Release("jump");
            if (t == 16) Press("jump");
            if (t == 30) Release("jump");
            if (t > 30 && mover->isBelow()) jumpAt = -1;
        } else if (coming && std::fabs(dx) < 3.8f && mover->isBelow()) {
            Hold(nullptr);
            jumpAt = i;
            Press("jump");
        } else if (p == BearPhase::Stunned && std::fabs(dx) < 5) {
            Hold(dx < 0 ? "right" : "left"); // room to throw
        } else if (p == BearPhase::Stunned) {
            // Face it and throw.
            Hold(dx < 0 ? "left" : "right");
            if (i % 10 == 0) Press("attack");
            if (i % 10 == 3) Release("attack");
        } else if (BossX() > 12 && Feet().x > 5) {
            Hold("left"); // back to the wall, to be charged there
        } else {
            Hold(nullptr);
        }
        if (health->HitPoints() < hp) ++hits;
        hp = health->HitPoints();
        ASSERT_TRUE(hero->IsAlive()) << "frame " << i;
        Frame();
    }
    ASSERT_FALSE(boss->IsAlive()) << "hp left " << BossHp();
    EXPECT_EQ(boss->CurrentState(), BearState::DEAD);
    EXPECT_LE(hits, 1) << "the fight is fair: a hero who reads the bear is not worn down";
    FetchTheScrollPart(5);
}

} // namespace
} // namespace game::testing
