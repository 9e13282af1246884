// The troll in its arena, fought as a player meets it: it walks to the hero and stands close, strikes
// while the hero stays in its melee zone (the club is raised first, the blow lands later), is hurt by
// axes and stomps and flinches, dies once (the scroll part drops once, everything stops) and fights
// on after the hero's reborn.
#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "game/enemies/AttackEffector.hpp"
#include "game/enemies/TrollAI.hpp"
#include "game/items/ShieldEffector.hpp"
#include "game/level/GameMaster.hpp"
#include "tests/game/enemies/BossScene.hpp"

namespace game::testing {
namespace {

using State = EnemyAI::State;
using TrollScene = BossScene<TrollAI>;

struct CycleCase {
    const char* name;
    float heroX;     // the hero stands here (the troll starts at x 32 facing left)
    float seconds;   // watched for this long
    int minAttacks, maxAttacks;
    int endFace;     // the way the troll faces at the end
    float minDistance, maxDistance; // |hero x - troll x| at the end
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}
class TrollCycle : public TrollScene, public ::testing::WithParamInterface<CycleCase> {};

// Timed over hero positions: far ahead it walks up and stops close; close it strikes on its
// cooldown, each blow landing well after the club went up; behind it, it turns and comes.
TEST_P(TrollCycle, FollowsStopsCloseAndStrikesOnItsCooldown) {
    LoadArena("dev/troll");
    const CycleCase& c = GetParam();
    Place(c.heroX);
    int attacks = 0;
    bool wasAttacking = false;
    double attackStart = -1, firstBlowAfter = -1;
    float hp = health->HitPoints();
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames; ++i) {
        Frame();
        if (boss->attacking && !wasAttacking) {
            ++attacks;
            attackStart = engine::Time::Now();
        }
        wasAttacking = boss->attacking;
        if (health->HitPoints() < hp) {
            if (firstBlowAfter < 0 && attackStart >= 0) firstBlowAfter = engine::Time::Now() - attackStart;
            hp = health->HitPoints();
        }
        // The hero never moves: only the troll's reach can close the gap, and never past contact.
        ASSERT_GE(std::fabs(Feet().x - BossX()), 1.2f) << "frame " << i;
    }
    EXPECT_GE(attacks, c.minAttacks);
    EXPECT_LE(attacks, c.maxAttacks);
    EXPECT_EQ(boss->controller->faceDir, c.endFace);
    const float d = std::fabs(Feet().x - BossX());
    EXPECT_GE(d, c.minDistance);
    EXPECT_LE(d, c.maxDistance);
    if (attacks > 0 && attackStart < engine::Time::Now() - 1) {
        // Announced: the club is raised for half a second before the blow can land.
        ASSERT_GE(firstBlowAfter, 0.0) << "the blows never hurt";
        EXPECT_GE(firstBlowAfter, 0.5);
        EXPECT_LE(firstBlowAfter, 0.9);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, TrollCycle,
    ::testing::Values(
        // 11.8 units to walk at 1.6 units per second: it arrives after about 8 s, stops close and strikes.
        CycleCase{"farAheadThenStrikes", 18, 12, 2, 3, -1, 1.8f, 2.3f},
        // In reach at once: a blow at once, then one every 2.2 s.
        CycleCase{"closeStrikesOnCooldown", 30, 6.2f, 3, 3, -1, 1.8f, 2.3f},
        // Behind the troll: it turns, walks back and stops close facing right.
        CycleCase{"behindTurnsAndComes", 37.5f, 5, 1, 2, 1, 1.8f, 2.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrollScene, OutOfReachItNeverStrikes) {
    LoadArena("dev/troll");
    Place(5);
    const float hp = health->HitPoints();
    // Walks the whole time (27 units to cover), never attacking.
    for (int i = 0; i < 60 * 5; ++i) {
        Frame();
        ASSERT_FALSE(boss->attacking) << "frame " << i;
    }
    EXPECT_EQ(boss->CurrentState(), State::MOVE);
    EXPECT_LT(BossX(), 32 - 6);
    EXPECT_EQ(health->HitPoints(), hp);
}

struct HitCase {
    const char* name;
    int how;           // 0 an axe, 1 an axe during an attack, 2 a stomp, 3 two axes a little apart
    float damage;      // hit points the troll loses
    bool flinches;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}
class TrollHits : public TrollScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(TrollHits, AxesAndStompsHurtAFlinchOnlyOutsideAnAttack) {
    LoadArena("dev/troll");
    const HitCase& c = GetParam();
    const float hp = BossHp();
    bool flinched = false, hurtWhileStomping = false;
    if (c.how == 1) {
        Place(28.5f, 32); // in reach: the first blow starts at once
        for (int i = 0; i < 30 && !boss->attacking; ++i) Frame();
        ASSERT_TRUE(boss->attacking);
        ThrowAxe(24);
    } else if (c.how == 2) {
        Place(10);
        // Falling onto its head from above.
        hero->object().SetPosition(engine::Vec2{BossX(), kArenaFloor + 5});
    } else {
        Place(10);
        ThrowAxe(26);
    }
    const float heroHp = health->HitPoints();
    double flinchStart = -1, flinchEnd = -1;
    for (int i = 0; i < 60 * 2; ++i) {
        if (c.how == 3 && i == 30) ThrowAxe(26); // a second hit in the middle of the flinch
        Frame();
        if (boss->hitted && flinchStart < 0) flinchStart = engine::Time::Now();
        if (!boss->hitted && flinchStart >= 0 && flinchEnd < 0) flinchEnd = engine::Time::Now();
        flinched |= boss->hitted;
        if (c.how == 2 && health->HitPoints() < heroHp) hurtWhileStomping = true;
        // One landing: the hero bounces off and gets away.
        if (c.how == 2 && BossHp() < hp) hero->object().SetPosition(engine::Vec2{10, kArenaFloor});
    }
    EXPECT_FLOAT_EQ(hp - BossHp(), c.damage);
    EXPECT_EQ(flinched, c.flinches);
    EXPECT_FALSE(hurtWhileStomping);
    if (c.how == 3) {
        // One flinch, restarted by the second hit: it lasts from the first hit to hitDelay after the second.
        ASSERT_GT(flinchEnd, 0);
        EXPECT_GT(flinchEnd - flinchStart, boss->hitDelay + 0.3);
    }
    // The bar shows what is left.
    engine::Object* bar = boss->healthBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Cases, TrollHits,
                         ::testing::Values(HitCase{"axe", 0, 1, true},
                                           HitCase{"axeDuringAnAttack", 1, 1, false},
                                           HitCase{"stomp", 2, 1, true},
                                           HitCase{"secondAxeRestartsTheFlinch", 3, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed in the middle of a blow: the attack's end never runs, the club stops hurting, the kill is
// counted once, the scroll part drops once from the side the troll faces and pops up, the bar goes a
// second later; more damage changes nothing. Taking the scroll ends the level.
TEST_F(TrollScene, DeathDropsTheScrollOnceAndStopsEverything) {
    LoadArena("dev/troll");
    Place(28.5f, 32);
    for (int i = 0; i < 30 && !boss->attacking; ++i) Frame();
    ASSERT_TRUE(boss->attacking);
    const int count = gm->EnemiesCount(), killed = gm->EnemiesKilled();
    const float heroHp = health->HitPoints();
    boss->health()->Die();
    // Out of the way of the scroll part's pop (it would end the level at once).
    hero->object().SetPosition(engine::Vec2{20, kArenaFloor});
    EXPECT_EQ(boss->CurrentState(), State::DEAD);
    EXPECT_FALSE(boss->attacking);
    EXPECT_FALSE(boss->enabled());
    EXPECT_FALSE(boss->weaponCollider->enabled());
    EXPECT_FALSE(scroll->object().activeSelf());
    const engine::Vec2 deadAt = boss->object().Position2();
    Seconds(0.3f);
    EXPECT_FALSE(scroll->object().activeSelf()) << "dropped before the fall's shake";
    Seconds(0.2f);
    ASSERT_TRUE(scroll->object().activeSelf());
    EXPECT_TRUE(boss->ScrollDropped());
    // Faces left (towards the hero): the offset is mirrored to the left, and it pops up.
    EXPECT_LT(scroll->object().Position().x, deadAt.x);
    EXPECT_GT(scroll->body->Velocity().y, 0);
    boss->health()->TakeDamage(5);
    Seconds(0.6f);
    EXPECT_FALSE(boss->healthBar->activeSelf());
    Seconds(1.5f);
    EXPECT_EQ(gm->EnemiesCount(), count - 1);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
    EXPECT_EQ(health->HitPoints(), heroHp) << "a dead troll's blow landed";
    EXPECT_EQ(boss->CurrentState(), State::DEAD);
    EXPECT_NEAR(boss->object().Position().x, deadAt.x, 0.05f) << "the body stays where it fell";
    EXPECT_TRUE(boss->object().activeInHierarchy());
    // The scroll has landed near the body; walking to it completes the level.
    const float scrollX = scroll->object().Position().x;
    EXPECT_NEAR(scrollX, deadAt.x, 4);
    Press(scrollX < Feet().x ? "left" : "right");
    for (int i = 0; i < 60 * 3 && gm->state() == GameMaster::State::Playing; ++i) Frame();
    EXPECT_EQ(gm->state(), GameMaster::State::Completed);
}

// The hero dies during a blow: the troll freezes; after the reborn only its own reset runs (not
// counted again, same depth, same health), its attack and flinch are cleared and it walks again.
TEST_F(TrollScene, TheHeroRebornMidFightFindsTheTrollFightingAgain) {
    LoadArena("dev/troll");
    Place(10);
    ThrowAxe(24);
    for (int i = 0; i < 90 && BossHp() == boss->health()->MaxHitPoints(); ++i) Frame();
    Seconds(1); // past the flinch
    Place(BossX() - 2);
    for (int i = 0; i < 90 && !boss->attacking; ++i) Frame();
    ASSERT_TRUE(boss->attacking);
    const float bossHp = BossHp();
    ASSERT_LT(bossHp, boss->health()->MaxHitPoints());
    const int count = gm->EnemiesCount();
    const float z = boss->object().Position().z;
    hero->Die();
    Frames(3);
    EXPECT_FALSE(boss->enabled()) << "frozen by the hero's death";
    EXPECT_EQ(boss->CurrentState(), State::IDLE);
    const float frozenAt = BossX();
    Seconds(1.5f);
    EXPECT_NEAR(BossX(), frozenAt, 0.01f);
    // A development level brings the hero back by itself once the death has shown.
    for (int i = 0; i < 60 * 2 && !hero->IsAlive(); ++i) Frame();
    ASSERT_TRUE(hero->IsAlive());
    health->Set(1000, 0);
    EXPECT_TRUE(boss->enabled());
    EXPECT_FALSE(boss->attacking);
    EXPECT_FALSE(boss->hitted);
    EXPECT_EQ(boss->CurrentState(), State::MOVE);
    EXPECT_EQ(gm->EnemiesCount(), count);
    EXPECT_FLOAT_EQ(boss->object().Position().z, z);
    EXPECT_FLOAT_EQ(BossHp(), bossHp);
    // It strikes again: the cooldown allows a first blow at once.
    Place(BossX() - 2);
    bool attacked = false;
    for (int i = 0; i < 60 && !attacked; ++i) {
        Frame();
        attacked = boss->attacking;
    }
    EXPECT_TRUE(attacked);
}

// The shield hurts the troll as its own rules say a hit does: once on touching, with a flinch.
TEST_F(TrollScene, TheShieldHurtsItThroughItsOwnHitRules) {
    LoadArena("dev/troll");
    Place(25, 32);
    auto* shield = w.Instantiate(engine::TemplateRef{"templates/items/shield_effector.json"}, hero->object().Position())
                       ->GetComponent<ShieldEffector>();
    shield->Execute();
    const float hp = BossHp(), heroHp = health->HitPoints();
    bool flinched = false;
    Press("right");
    for (int i = 0; i < 60 * 2 && BossHp() == hp; ++i) Frame();
    Release("right");
    for (int i = 0; i < 5; ++i) {
        Frame();
        flinched |= boss->hitted;
    }
    EXPECT_FLOAT_EQ(BossHp(), hp - 1);
    EXPECT_TRUE(flinched || boss->attacking);
    EXPECT_EQ(health->HitPoints(), heroHp) << "shielded";
}

// The blow and the fall shake the camera.
TEST_F(TrollScene, TheBlowShakesTheCamera) {
    LoadArena("dev/troll");
    Place(28.5f, 32);
    Seconds(1); // the camera settles on the hero
    CameraFollow* cam = gm->Camera();
    ASSERT_NE(cam, nullptr);
    // The next blow, from its start.
    for (int i = 0; i < 60 * 3 && boss->attacking; ++i) Frame();
    for (int i = 0; i < 60 * 3 && !boss->attacking; ++i) Frame();
    ASSERT_TRUE(boss->attacking);
    const engine::Vec3 still = cam->object().Position();
    float moved = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        moved = std::max(moved, std::fabs(cam->object().Position().y - still.y));
    }
    EXPECT_GT(moved, 0.01f);
}

} // namespace
} // namespace game::testing
