// The stone guardian in its arena (dev/maya), fought as a player meets it: it walks, stops facing the
// hero, raises its staff and casts one fire orb, then kneels in its cooldown, the only phase in which
// it can be hurt; every other hit is refused before it lands (the last one too). The cycle freezes
// while the hero is dead and goes on with the pending phase after the reborn.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "game/enemies/MayaAI.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "tests/game/enemies/BossScene.hpp"

namespace game::testing {
namespace {

using MayaState = EnemyAI::State;

const char* MayaPhaseName(int p) {
    static const char* names[] = {"walk", "pause", "attack", "cooldown"};
    return p >= 0 && p < 4 ? names[p] : "?";
}

class MayaScene : public BossScene<MayaAI> {
protected:
    int Orbs() const { return static_cast<int>(w.FindObjectsOfType<Arrow>().size()); }
    /// Runs until the guardian is in this phase (at most `seconds`); false if it never was.
    bool Until(int phase, float seconds = 15) {
        return RunUntil([&] { return boss->mayaState == phase; }, seconds);
    }
    std::string AnimState() const { return boss->animator->CurrentStateName(); }
};

struct MayaSpan {
    int phase;
    double start, end; // seconds from the start of the watch
};

struct MayaCycleCase {
    const char* name;
    float heroX;      // the hero stands here; the guardian starts at x 32
    float launchTime; // seconds into the cast of the orb's launch
};
void PrintTo(const MayaCycleCase& c, std::ostream* os) {
    *os << c.name;
}
class MayaCycle : public MayaScene, public ::testing::WithParamInterface<MayaCycleCase> {};

// Three cycles, timed: walk (2-5 s), pause (0-2 s) facing the hero, cast (0.9 s, longer only to hold a
// late launch), cooldown (3 s) and walk again; open to hits exactly in the cooldown; one orb per cast,
// leaving launchTime into it, also for a launch at or past the cast's usual 0.9 s.
TEST_P(MayaCycle, WalksPausesCastsAndRestsOnItsCountdown) {
    LoadArena("dev/maya");
    const MayaCycleCase& c = GetParam();
    boss->launchTime = c.launchTime;
    Place(c.heroX);
    const double t0 = engine::Time::Now();
    std::vector<MayaSpan> spans;
    std::vector<double> orbs;
    int inFlight = Orbs();
    for (int i = 0; i < 60 * 40 && spans.size() < 13; ++i) {
        Frame();
        const double now = engine::Time::Now() - t0;
        const int p = boss->mayaState;
        if (spans.empty() || spans.back().phase != p) {
            if (!spans.empty()) spans.back().end = now;
            spans.push_back({p, now, -1});
            if (p == MayaAI::ATTACK) {
                ASSERT_EQ(boss->controller->faceDir, c.heroX < BossX() ? -1 : 1) << "casts facing the hero";
            }
        }
        ASSERT_EQ(boss->canReceiveDamage, p == MayaAI::COOLDOWN) << "frame " << i;
        if (p != MayaAI::WALK) {
            ASSERT_NE(boss->CurrentState(), MayaState::MOVE) << MayaPhaseName(p) << " frame " << i;
        }
        const int n = Orbs();
        if (n > inFlight) {
            ASSERT_EQ(p, MayaAI::ATTACK) << "an orb outside the cast";
            orbs.push_back(now);
        }
        inFlight = n;
    }
    ASSERT_GE(spans.size(), 13u);
    std::string got;
    for (const MayaSpan& s : spans) got += std::string(MayaPhaseName(s.phase)) + "@" + std::to_string(s.start) + " ";
    const double cast = std::max(0.9, c.launchTime + 0.2);
    int casts = 0;
    // The first span starts at the watch's first frame (the walk began in the level's start).
    for (size_t i = 1; i + 1 < spans.size(); ++i) {
        const MayaSpan& s = spans[i];
        EXPECT_EQ(s.phase, static_cast<int>((i) % 4)) << "span " << i << ": " << got;
        const double len = s.end - s.start;
        switch (s.phase) {
        case MayaAI::WALK:
            EXPECT_GE(len, 2 - 0.05) << got;
            EXPECT_LE(len, 5 + 0.05) << got;
            break;
        case MayaAI::PAUSE:
            EXPECT_LE(len, 2 + 0.05) << got;
            break;
        case MayaAI::ATTACK: {
            EXPECT_NEAR(len, cast, 0.05) << got;
            ASSERT_LT(static_cast<size_t>(casts), orbs.size()) << "no orb in the cast at " << s.start << ": " << got;
            EXPECT_NEAR(orbs[static_cast<size_t>(casts)] - s.start, c.launchTime, 0.05);
            ++casts;
            break;
        }
        case MayaAI::COOLDOWN: EXPECT_NEAR(len, boss->cooldownDuration, 0.05) << got; break;
        default: ADD_FAILURE() << "phase " << s.phase;
        }
    }
    EXPECT_EQ(orbs.size(), static_cast<size_t>(casts)) << "one orb per cast: " << got;
    EXPECT_GE(casts, 3);
}
INSTANTIATE_TEST_SUITE_P(Cases, MayaCycle,
                         ::testing::Values(MayaCycleCase{"heroInFront", 10, 0.55f}, MayaCycleCase{"heroBehind", 37, 0.55f},
                                           // The boss base's default launch, later than the usual cast.
                                           MayaCycleCase{"lateLaunchStillLeaves", 10, 1.0f},
                                           MayaCycleCase{"launchPastTheCast", 10, 1.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

class MayaRefusesHits : public MayaScene, public ::testing::WithParamInterface<int> {};

// Outside the cooldown no hit lands: the health is never lowered, not even for a frame (no heal-back),
// there is no flinch, the bar stays as it was, and a last hit point is not taken either.
TEST_P(MayaRefusesHits, OutsideTheCooldownNoHitLeaksThrough) {
    LoadArena("dev/maya");
    Place(10);
    ASSERT_TRUE(Until(GetParam()));
    boss->health()->Set(boss->health()->MaxHitPoints(), boss->health()->MaxHitPoints() - 1);
    const float hp = BossHp();
    const bool bar = boss->healthBar->activeSelf();
    boss->TakeHit(DamageKind::Axe, 1);
    boss->TakeHit(DamageKind::Stomp, 1);
    boss->TakeHit(DamageKind::Brick, 5);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    EXPECT_TRUE(boss->IsAlive());
    EXPECT_FALSE(boss->hitted);
    EXPECT_EQ(boss->healthBar->activeSelf(), bar);
    ThrowAxe(BossX() + (boss->controller->faceDir > 0 ? 3.0f : -3.0f));
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(BossHp(), hp) << "frame " << i;
        if (boss->mayaState == MayaAI::COOLDOWN) break;
    }
    EXPECT_NE(boss->CurrentState(), MayaState::DEAD);
}
INSTANTIATE_TEST_SUITE_P(Cases, MayaRefusesHits, ::testing::Values(MayaAI::WALK, MayaAI::PAUSE, MayaAI::ATTACK),
                         [](const auto& info) { return std::string(MayaPhaseName(info.param)); });

// In the cooldown an axe hurts: the bar comes up, it flinches, and the flinch ends in the cooldown pose;
// the cooldown is not lengthened by hits.
TEST_F(MayaScene, InTheCooldownItIsHurtAndFlinchesBackToTheCooldownPose) {
    LoadArena("dev/maya");
    Place(10);
    ASSERT_TRUE(Until(MayaAI::COOLDOWN));
    Frames(2);
    EXPECT_EQ(AnimState(), "Cooldown");
    EXPECT_TRUE(boss->healthBar->activeSelf()) << "the opening is shown";
    const float hp = BossHp();
    const double start = engine::Time::Now();
    ThrowAxe(BossX() + (boss->controller->faceDir > 0 ? 3.0f : -3.0f));
    for (int i = 0; i < 60 && BossHp() == hp; ++i) Frame();
    EXPECT_FLOAT_EQ(BossHp(), hp - 1);
    EXPECT_TRUE(boss->hitted);
    Frames(2);
    EXPECT_EQ(AnimState(), "Hurt");
    Seconds(boss->hitDelay + 0.1f);
    EXPECT_FALSE(boss->hitted);
    EXPECT_EQ(boss->mayaState, MayaAI::COOLDOWN);
    EXPECT_EQ(AnimState(), "Cooldown");
    ASSERT_TRUE(Until(MayaAI::WALK, 4));
    EXPECT_LT(engine::Time::Now() - start, boss->cooldownDuration);
    EXPECT_FALSE(boss->canReceiveDamage);
}

// Killed in the cooldown: no phase, no cast and no orb after its death; counted once, the part drops.
TEST_F(MayaScene, DeathEndsTheCycle) {
    LoadArena("dev/maya");
    Place(10);
    ASSERT_TRUE(Until(MayaAI::COOLDOWN));
    const int killed = gm->EnemiesKilled();
    boss->health()->Set(boss->health()->MaxHitPoints(), boss->health()->MaxHitPoints() - 1);
    boss->TakeHit(DamageKind::Axe, 1);
    ASSERT_FALSE(boss->IsAlive());
    hero->object().SetPosition(engine::Vec2{4, kArenaFloor}); // clear of the scroll part's pop
    int orbs = Orbs();
    const float x = BossX();
    for (int i = 0; i < 60 * 12; ++i) {
        Frame();
        ASSERT_EQ(boss->mayaState, MayaAI::COOLDOWN) << "frame " << i;
        ASSERT_LE(Orbs(), orbs) << "an orb cast after death, frame " << i;
        orbs = std::min(orbs, Orbs());
        ASSERT_FALSE(boss->canReceiveDamage);
    }
    EXPECT_EQ(boss->CurrentState(), MayaState::DEAD);
    EXPECT_NEAR(BossX(), x, 0.1f);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    EXPECT_TRUE(boss->ScrollDropped());
}

struct MayaRebornCase {
    const char* name;
    int diesIn;  // the hero dies in this phase
    int resumes; // the phase entered at the reborn
};
void PrintTo(const MayaRebornCase& c, std::ostream* os) {
    *os << c.name;
}
class MayaReborn : public MayaScene, public ::testing::WithParamInterface<MayaRebornCase> {};

// The hero dies mid-fight: the countdown freezes (no phase change, no orb) while the hero is dead, and
// the reborn starts the phase that was due next at once; it is not counted again and keeps its health.
TEST_P(MayaReborn, TheCycleFreezesAndResumesWithThePendingPhase) {
    LoadArena("dev/maya");
    const MayaRebornCase& c = GetParam();
    Place(10);
    ASSERT_TRUE(Until(c.diesIn));
    const float hp = BossHp();
    const int count = gm->EnemiesCount();
    const int orbs = Orbs();
    hero->Die();
    int frames = 0;
    for (; frames < 60 * 6 && !hero->IsAlive(); ++frames) {
        Frame();
        if (!hero->IsAlive()) {
            ASSERT_EQ(boss->mayaState, c.diesIn) << "frame " << frames;
            ASSERT_FALSE(boss->enabled());
        }
        ASSERT_LE(Orbs(), orbs) << "an orb at a dead hero";
    }
    ASSERT_TRUE(hero->IsAlive());
    ASSERT_GT(frames, 60) << "the reborn came too soon to show the freeze";
    health->Set(1000, 0);
    EXPECT_TRUE(boss->enabled());
    EXPECT_EQ(boss->mayaState, c.resumes);
    EXPECT_EQ(boss->canReceiveDamage, c.resumes == MayaAI::COOLDOWN);
    EXPECT_FALSE(boss->hitted);
    EXPECT_EQ(gm->EnemiesCount(), count);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    // And the cycle goes on from there.
    EXPECT_TRUE(Until((c.resumes + 1) % 4, 6));
}
INSTANTIATE_TEST_SUITE_P(Cases, MayaReborn,
                         ::testing::Values(MayaRebornCase{"inThePauseItCastsAtOnce", MayaAI::PAUSE, MayaAI::ATTACK},
                                           MayaRebornCase{"inTheCooldownItWalks", MayaAI::COOLDOWN, MayaAI::WALK},
                                           MayaRebornCase{"inTheWalkItPauses", MayaAI::WALK, MayaAI::PAUSE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Placed in a level, the guardian keeps walking and casts nothing while the hero is far off (an orb
// cast from out of sight would cross the level at it); once the hero has come within wakeDistance the
// cycle runs, and goes on when the hero steps back out of it.
TEST_F(MayaScene, FarFromTheHeroItWalksUntilTheHeroComesNear) {
    LoadArena("dev/maya");
    boss->wakeDistance = 8;
    Place(3, 34);
    for (int i = 0; i < 60 * 12; ++i) {
        Frame();
        ASSERT_EQ(boss->mayaState, MayaAI::WALK) << "frame " << i << ", guardian at " << BossX();
        ASSERT_EQ(Orbs(), 0) << "frame " << i;
        ASSERT_GT(std::fabs(BossX() - Feet().x), 8.0f) << "the test's hero was to stay out of reach";
    }
    Place(BossX() > 20 ? BossX() - 6 : BossX() + 6);
    ASSERT_TRUE(Until(MayaAI::ATTACK, 8)) << "the cycle runs once the hero is near";
    Place(3);
    EXPECT_TRUE(Until(MayaAI::COOLDOWN, 3));
    EXPECT_TRUE(Until(MayaAI::WALK, 4));
    EXPECT_TRUE(Until(MayaAI::PAUSE, 6)) << "and goes on with the hero away again";
}

// The fight from the start to the guardian's death, played with the buttons by a hero with a real
// hero's health: it keeps its distance, jumps the orbs, and throws axes while the guardian kneels; the
// scroll part it drops ends the level.
TEST_F(MayaScene, ARecordedFightDefeatsMaya) {
    LoadArena("dev/maya");
    health->Set(5, 0);
    hero->Projectile()->AddQuantity(20);
    int jumpAt = -1;
    bool vaulting = false;
    // The take-off this far ahead of a low orb clears it (from about 1.25 to 2 units ahead).
    const float kOrbJump = 1.65f;
    std::string hitLog;
    int hits = 0;
    float hp = health->HitPoints();
    for (int i = 0; i < 60 * 90 && boss->IsAlive(); ++i) {
        const float dx = BossX() - Feet().x;
        // The nearest orb coming at the hero.
        float orbDx = 1e9f;
        for (Arrow* a : w.FindObjectsOfType<Arrow>()) {
            const float d = a->object().Position().x - Feet().x;
            if ((d > 0) == (dx > 0) && std::fabs(d) < std::fabs(orbDx)) orbDx = d;
        }
        const bool cornered = (dx > 0 && Feet().x < 4) || (dx < 0 && Feet().x > 35);
        if (jumpAt >= 0) {
            // Jump, and the air jump at the top: over an orb, or over the guardian.
            const int t = i - jumpAt;
            if (t == 14) Release("jump");
            if (vaulting && t == 16) Press("jump");
            if (vaulting && t == 30) Release("jump");
            if (t > 30 && mover->isBelow()) {
                jumpAt = -1;
                vaulting = false;
            }
        } else if (std::fabs(orbDx) < kOrbJump && mover->isBelow()) {
            Hold(nullptr);
            jumpAt = i;
            Press("jump");
        } else if (cornered && std::fabs(dx) < 4.5f && mover->isBelow()) {
            Hold(dx > 0 ? "right" : "left");
            jumpAt = i;
            vaulting = true;
            Press("jump");
        } else if (std::fabs(dx) < 6 && !cornered) {
            Hold(dx > 0 ? "left" : "right"); // too close: back off
        } else if (boss->mayaState == MayaAI::COOLDOWN) {
            // Face it and throw.
            if ((hero->object().LocalScale().x > 0) != (dx > 0)) Hold(dx > 0 ? "right" : "left");
            else Hold(nullptr);
            if (i % 10 == 0) Press("attack");
            if (i % 10 == 3) Release("attack");
        } else if (std::fabs(dx) > 9) {
            Hold(dx > 0 ? "right" : "left");
        } else {
            Hold(nullptr);
        }
        if (health->HitPoints() < hp) {
            ++hits;
            hitLog += "frame " + std::to_string(i) + " in " + MayaPhaseName(boss->mayaState) + ", guardian " +
                      std::to_string(dx) + " away, orb " + std::to_string(orbDx) + " away; ";
        }
        hp = health->HitPoints();
        ASSERT_TRUE(hero->IsAlive()) << "frame " << i << ": " << hitLog;
        Frame();
    }
    ASSERT_FALSE(boss->IsAlive()) << "hp left " << BossHp();
    EXPECT_LE(hits, 1) << "the fight is fair: a hero who reads the guardian is not worn down: " << hitLog;
    FetchTheScrollPart();
}

} // namespace
} // namespace game::testing
