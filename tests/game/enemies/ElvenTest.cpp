// The elven archer in its arena (dev/elven), fought as a player meets it: it walks, draws its bow at
// the hero bending body and arms to aim, shoots one arrow, then stands defenceless. Axes rebound from
// it harmlessly; an arrow of its own, sent back by an axe that strikes it in flight, costs it its
// damage. The cycle freezes while the hero is dead and goes on with the pending phase after the reborn.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/ElvenAI.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/level/GameMaster.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/mechanisms/ElvenArrow.hpp"
#include "tests/game/enemies/BossScene.hpp"

namespace game::testing {
namespace {

using ElvenState = EnemyAI::State;

const char* ElvenPhaseName(int p) {
    static const char* names[] = {"walk", "attack", "defenceless"};
    return p >= 0 && p < 3 ? names[p] : "?";
}

class ElvenScene : public BossScene<ElvenAI> {
protected:
    std::vector<ElvenArrow*> Arrows() const { return w.FindObjectsOfType<ElvenArrow>(); }
    int ArrowCount() const { return static_cast<int>(Arrows().size()); }
    /// Runs until the archer is in this phase (at most `seconds`); false if it never was.
    bool Until(int phase, float seconds = 15) {
        return RunUntil([&] { return boss->elvenState == phase; }, seconds);
    }
    /// Runs until an arrow of the archer's is in flight; the arrow or null.
    ElvenArrow* UntilArrow(float seconds = 15) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && Arrows().empty(); ++i) Frame();
        return Arrows().empty() ? nullptr : Arrows().front();
    }
    /// An axe thrown from (x, y) towards the archer.
    Axe* AxeAt(float x, float y) {
        const float dir = x < boss->posX() ? 1.0f : -1.0f;
        engine::Vec3 from{x, y, 0};
        Axe* axe = w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>();
        axe->Launch(from, dir, 1);
        return axe;
    }
    /// An axe thrown at the arrow from just ahead of it.
    Axe* AxeAtArrow(const ElvenArrow& a) {
        const engine::Vec3 p = a.object().Position();
        return AxeAt(p.x + (p.x < boss->posX() ? -1.2f : 1.2f), p.y);
    }
    float BodyAngle() const { return boss->bodyController->LocalRotation(); }
    float HandsAngle() const { return boss->handsController->LocalRotation(); }
};

struct ElvenSpan {
    int phase;
    double start, end;
};

struct ElvenCycleCase {
    const char* name;
    float heroX; // the hero stands here; the archer starts at x 32
};
void PrintTo(const ElvenCycleCase& c, std::ostream* os) {
    *os << c.name;
}
class ElvenCycle : public ElvenScene, public ::testing::WithParamInterface<ElvenCycleCase> {};

// Three cycles, timed: walk (2-6 s), attack (1.667 s) facing the hero with body and arms bent down at
// it (the body taking half the angle), defenceless (2 s) standing straight; one arrow per attack,
// leaving launchTime into it.
TEST_P(ElvenCycle, WalksDrawsShootsAndStandsDefencelessOnItsCountdown) {
    LoadArena("dev/elven");
    const ElvenCycleCase& c = GetParam();
    Place(c.heroX);
    const double t0 = engine::Time::Now();
    std::vector<ElvenSpan> spans;
    std::vector<double> arrows;
    int inFlight = ArrowCount();
    for (int i = 0; i < 60 * 40 && spans.size() < 10; ++i) {
        Frame();
        const double now = engine::Time::Now() - t0;
        const int p = boss->elvenState;
        if (spans.empty() || spans.back().phase != p) {
            if (!spans.empty()) spans.back().end = now;
            spans.push_back({p, now, -1});
        }
        if (p != ElvenAI::WALK) {
            ASSERT_NE(boss->CurrentState(), ElvenState::MOVE) << ElvenPhaseName(p) << " frame " << i;
        }
        if (p == ElvenAI::ATTACK && now - spans.back().start > 0.1 && std::fabs(Feet().x - BossX()) > 1.5f) {
            ASSERT_EQ(boss->controller->faceDir, c.heroX < BossX() ? -1 : 1) << "aims facing the hero";
            // The hero's middle is below the bow: both bend down, the body by half the angle (at most 30).
            const float aim = BodyAngle() + HandsAngle();
            ASSERT_LT(aim, -1) << "frame " << i;
            ASSERT_GT(aim, -90) << "frame " << i;
            ASSERT_NEAR(BodyAngle(), std::max(-30.0f, aim * 0.5f), 0.01f) << "frame " << i;
        }
        if (p == ElvenAI::DEFENCELESS) {
            ASSERT_FLOAT_EQ(BodyAngle(), 0);
            ASSERT_FLOAT_EQ(HandsAngle(), 0);
        }
        const int n = ArrowCount();
        if (n > inFlight) {
            ASSERT_EQ(p, ElvenAI::ATTACK) << "an arrow outside the attack";
            arrows.push_back(now);
        }
        inFlight = n;
    }
    ASSERT_GE(spans.size(), 10u);
    std::string got;
    for (const ElvenSpan& s : spans) got += std::string(ElvenPhaseName(s.phase)) + "@" + std::to_string(s.start) + " ";
    int attacks = 0;
    for (size_t i = 1; i + 1 < spans.size(); ++i) {
        const ElvenSpan& s = spans[i];
        EXPECT_EQ(s.phase, static_cast<int>((i + 0) % 3)) << "span " << i << ": " << got;
        const double len = s.end - s.start;
        switch (s.phase) {
        case ElvenAI::WALK:
            EXPECT_GE(len, 2 - 0.05) << got;
            EXPECT_LE(len, 6 + 0.05) << got;
            break;
        case ElvenAI::ATTACK:
            EXPECT_NEAR(len, 1.667, 0.05) << got;
            ASSERT_LT(static_cast<size_t>(attacks), arrows.size()) << "no arrow in the attack at " << s.start << ": " << got;
            EXPECT_NEAR(arrows[static_cast<size_t>(attacks)] - s.start, boss->launchTime, 0.05);
            ++attacks;
            break;
        case ElvenAI::DEFENCELESS: EXPECT_NEAR(len, boss->defenselessDuration, 0.05) << got; break;
        default: ADD_FAILURE() << "phase " << s.phase;
        }
    }
    EXPECT_EQ(arrows.size(), static_cast<size_t>(attacks)) << "one arrow per attack: " << got;
    EXPECT_GE(attacks, 2);
}
INSTANTIATE_TEST_SUITE_P(Cases, ElvenCycle,
                         ::testing::Values(ElvenCycleCase{"heroInFront", 10}, ElvenCycleCase{"heroBehind", 37}),
                         [](const auto& info) { return std::string(info.param.name); });

class ElvenShrugsOff : public ElvenScene, public ::testing::WithParamInterface<int> {};

// Axes rebound from it without harm in every phase, the last hit point too; bricks and stomps do no
// harm either.
TEST_P(ElvenShrugsOff, AxesReboundWithoutHarm) {
    LoadArena("dev/elven");
    Place(10);
    ASSERT_TRUE(Until(GetParam()));
    boss->health()->Set(boss->health()->MaxHitPoints(), boss->health()->MaxHitPoints() - 1);
    const float hp = BossHp();
    boss->TakeHit(DamageKind::Axe, 1);
    boss->TakeHit(DamageKind::Stomp, 1);
    boss->TakeHit(DamageKind::Brick, 5);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    const float side = boss->controller->faceDir > 0 ? 3.0f : -3.0f;
    Axe* axe = ThrowAxe(BossX() + side);
    const float towards = axe->body2D->Velocity().x;
    bool rebounded = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_FLOAT_EQ(BossHp(), hp) << "frame " << i;
        if (axe->body2D->Velocity().x * towards <= 0) rebounded = true;
    }
    EXPECT_TRUE(rebounded) << "the axe went through";
    EXPECT_FALSE(boss->hitted);
    EXPECT_TRUE(boss->IsAlive());
}
INSTANTIATE_TEST_SUITE_P(Cases, ElvenShrugsOff, ::testing::Values(ElvenAI::WALK, ElvenAI::ATTACK, ElvenAI::DEFENCELESS),
                         [](const auto& info) { return std::string(ElvenPhaseName(info.param)); });

// An axe that meets its arrow in flight sends it back: it flies the other way, no longer hurts the
// hero, and costs the archer its damage when it comes home; a second axe does not turn it again.
TEST_F(ElvenScene, ItsOwnArrowSentBackByAnAxeHurtsIt) {
    LoadArena("dev/elven");
    Place(10);
    ElvenArrow* arrow = UntilArrow();
    ASSERT_NE(arrow, nullptr);
    engine::Rigidbody2D* body = arrow->GetComponent<Arrow>()->body2d.Get();
    const float vx = body->Velocity().x;
    ASSERT_LT(vx, 0) << "shot at the hero";
    const float hp = BossHp();
    const float heroHp = health->HitPoints();
    // Thrown just ahead of it, flying at it.
    Axe* axe = AxeAtArrow(*arrow);
    for (int i = 0; i < 30 && !arrow->Turned(); ++i) Frame();
    ASSERT_TRUE(arrow->Turned()) << "the axe went past the arrow";
    EXPECT_GT(body->Velocity().x, 0) << "flies back";
    EXPECT_NEAR(body->Velocity().x, -vx, 0.01f);
    EXPECT_FALSE(axe->body2D->Velocity().x > 0 && axe->object().Position().x > arrow->object().Position().x) << "the axe flew on";
    AxeAtArrow(*arrow);
    const engine::Handle<engine::Rigidbody2D> flying(body);
    for (int i = 0; i < 60 * 4 && BossHp() == hp; ++i) {
        Frame();
        if (flying) {
            ASSERT_GT(flying->Velocity().x, 0) << "turned twice";
        }
    }
    EXPECT_FLOAT_EQ(BossHp(), hp - boss->damage);
    EXPECT_FLOAT_EQ(health->HitPoints(), heroHp);
    EXPECT_TRUE(boss->healthBar->activeSelf());
    Frames(2);
    EXPECT_EQ(ArrowCount(), 0) << "the arrow is spent on the archer";
}

// A sent-back arrow no longer hurts the hero: the hero stands in its way back.
TEST_F(ElvenScene, ATurnedArrowPassesTheHeroHarmlessly) {
    LoadArena("dev/elven");
    Place(10);
    ElvenArrow* arrow = UntilArrow();
    ASSERT_NE(arrow, nullptr);
    // Half way to the hero, far from the archer.
    for (int i = 0; i < 120 && arrow->object().Position().x > 20; ++i) Frame();
    AxeAtArrow(*arrow);
    for (int i = 0; i < 30 && !arrow->Turned(); ++i) Frame();
    ASSERT_TRUE(arrow->Turned());
    health->Set(5, 0);
    // The hero jumps into its path, just ahead of it.
    Place(arrow->object().Position().x + 1.5f);
    hero->object().SetPosition(engine::Vec2{arrow->object().Position().x + 1.5f, arrow->object().Position().y - 0.9f});
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(health->HitPoints(), 5);
}

// A hero standing within (1, 1) of the archer keeps its aim pose as it was, but it still turns to him.
TEST_F(ElvenScene, AHeroTooCloseKeepsTheAimButNotTheFacing) {
    LoadArena("dev/elven");
    Place(10);
    ASSERT_TRUE(Until(ElvenAI::ATTACK));
    Frames(6);
    const float body = BodyAngle(), hands = HandsAngle();
    ASSERT_LT(body, -1);
    const int face = boss->controller->faceDir;
    hero->object().SetPosition(engine::Vec2{BossX() + face * 0.5f, kArenaFloor});
    Frames(2);
    hero->object().SetPosition(engine::Vec2{BossX() - face * 0.5f, kArenaFloor}); // behind it, still close
    Frames(3);
    EXPECT_EQ(boss->controller->faceDir, -face) << "turned to the hero";
    EXPECT_FLOAT_EQ(BodyAngle(), body);
    EXPECT_FLOAT_EQ(HandsAngle(), hands);
}

// Killed (by its own arrow): no phase, no arrow after its death; counted once; the part drops.
TEST_F(ElvenScene, DeathEndsTheCycle) {
    LoadArena("dev/elven");
    Place(10);
    ASSERT_TRUE(Until(ElvenAI::ATTACK));
    const int killed = gm->EnemiesKilled();
    boss->health()->Set(boss->health()->MaxHitPoints(), boss->health()->MaxHitPoints() - 1);
    boss->TakeHit(DamageKind::Arrow, boss->damage);
    ASSERT_FALSE(boss->IsAlive());
    hero->object().SetPosition(engine::Vec2{4, kArenaFloor});
    int arrows = ArrowCount();
    for (int i = 0; i < 60 * 10; ++i) {
        Frame();
        ASSERT_EQ(boss->elvenState, ElvenAI::ATTACK) << "frame " << i;
        ASSERT_LE(ArrowCount(), arrows) << "an arrow shot after death, frame " << i;
        arrows = std::min(arrows, ArrowCount());
    }
    EXPECT_EQ(boss->CurrentState(), ElvenState::DEAD);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    EXPECT_TRUE(boss->ScrollDropped());
}

struct ElvenRebornCase {
    const char* name;
    int diesIn, resumes;
};
void PrintTo(const ElvenRebornCase& c, std::ostream* os) {
    *os << c.name;
}
class ElvenReborn : public ElvenScene, public ::testing::WithParamInterface<ElvenRebornCase> {};

// The hero dies mid-fight: the countdown freezes (no phase change, no arrow) while the hero is dead,
// and the reborn starts the pending phase at once; not counted again, same health.
TEST_P(ElvenReborn, TheCycleFreezesAndResumesWithThePendingPhase) {
    LoadArena("dev/elven");
    const ElvenRebornCase& c = GetParam();
    Place(10);
    ASSERT_TRUE(Until(c.diesIn));
    const float hp = BossHp();
    const int count = gm->EnemiesCount();
    const int arrows = ArrowCount();
    hero->Die();
    int frames = 0;
    for (; frames < 60 * 6 && !hero->IsAlive(); ++frames) {
        Frame();
        if (!hero->IsAlive()) {
            ASSERT_EQ(boss->elvenState, c.diesIn) << "frame " << frames;
        }
        ASSERT_LE(ArrowCount(), arrows) << "an arrow at a dead hero";
    }
    ASSERT_TRUE(hero->IsAlive());
    ASSERT_GT(frames, 60);
    health->Set(1000, 0);
    EXPECT_TRUE(boss->enabled());
    EXPECT_EQ(boss->elvenState, c.resumes);
    EXPECT_EQ(gm->EnemiesCount(), count);
    EXPECT_FLOAT_EQ(BossHp(), hp);
    EXPECT_TRUE(Until((c.resumes + 1) % 3, 8));
}
INSTANTIATE_TEST_SUITE_P(Cases, ElvenReborn,
                         ::testing::Values(ElvenRebornCase{"inTheWalkItDraws", ElvenAI::WALK, ElvenAI::ATTACK},
                                           ElvenRebornCase{"inTheAttackItStandsDefenceless", ElvenAI::ATTACK, ElvenAI::DEFENCELESS},
                                           ElvenRebornCase{"defencelessItWalks", ElvenAI::DEFENCELESS, ElvenAI::WALK}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fight from the start to the archer's death, played with the buttons by a hero with a real hero's
// health: it keeps its distance facing the archer and throws an axe at each arrow as it comes, sending
// it back; the scroll part it drops ends the level.
TEST_F(ElvenScene, ARecordedFightDefeatsTheElvenArcher) {
    LoadArena("dev/elven");
    health->Set(5, 0);
    hero->Projectile()->AddQuantity(30);
    // The axe leaves when the arrow is this close (anything from 3 to 7 units sends it back).
    const float kParry = 5.0f;
    std::string hitLog;
    int hits = 0, jumpAt = -1, throwAt = -1000;
    float hp = health->HitPoints();
    for (int i = 0; i < 60 * 120 && boss->IsAlive(); ++i) {
        const float dx = BossX() - Feet().x;
        float arrowDx = 1e9f;
        for (ElvenArrow* a : Arrows()) {
            const float d = a->object().Position().x - Feet().x;
            if (!a->Turned() && (d > 0) == (dx > 0) && std::fabs(d) < std::fabs(arrowDx)) arrowDx = d;
        }
        const bool facing = (hero->object().LocalScale().x > 0) == (dx > 0);
        const bool cornered = (dx > 0 && Feet().x < 4) || (dx < 0 && Feet().x > 35);
        if (jumpAt >= 0) {
            const int t = i - jumpAt;
            if (t == 14) Release("jump");
            if (t == 16) Press("jump");
            if (t == 30) Release("jump");
            if (t > 30 && mover->isBelow()) jumpAt = -1;
        } else if (std::fabs(arrowDx) < kParry && i - throwAt > 30) {
            if (!facing) {
                Hold(dx > 0 ? "right" : "left");
            } else {
                Hold(nullptr);
                Press("attack");
                throwAt = i;
            }
        } else if (cornered && std::fabs(dx) < 4.5f && mover->isBelow()) {
            Hold(dx > 0 ? "right" : "left");
            jumpAt = i;
            Press("jump");
        } else if (std::fabs(dx) < 6 && !cornered) {
            Hold(dx > 0 ? "left" : "right");
        } else if (std::fabs(dx) > 10) {
            Hold(dx > 0 ? "right" : "left");
        } else if (!facing) {
            Hold(dx > 0 ? "right" : "left");
        } else {
            Hold(nullptr);
        }
        if (i - throwAt == 4) Release("attack");
        if (health->HitPoints() < hp) {
            ++hits;
            hitLog += "frame " + std::to_string(i) + " in " + ElvenPhaseName(boss->elvenState) + ", archer " +
                      std::to_string(dx) + " away, arrow " + std::to_string(arrowDx) + " away; ";
        }
        hp = health->HitPoints();
        ASSERT_TRUE(hero->IsAlive()) << "frame " << i << ": " << hitLog;
        Frame();
    }
    ASSERT_FALSE(boss->IsAlive()) << "hp left " << BossHp() << ": " << hitLog;
    EXPECT_LE(hits, 1) << "the fight is fair: a hero who reads the archer is not worn down: " << hitLog;
    FetchTheScrollPart();
}

} // namespace
} // namespace game::testing
