// The archer: its shooting cycle as a table of timed states, its aim (facing the hero, the body's
// share of the angle within its limits, the bow pointing at the hero's middle, arrows flying there
// nose first), no shots at a hero touching it, the flinch after hits, and its death (nothing more is
// shot, it fades out and goes, counted once).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/ArcherEnemyAI.hpp"
#include "game/items/Axe.hpp"
#include "game/mechanisms/Arrow.hpp"
#include "game/ui/EnemyHealthBar.hpp"
#include "tests/game/enemies/EnemyScene.hpp"

namespace game::testing {
namespace {

class ArcherScene : public EnemyScene {
protected:
    /// An archer standing at (x, y), switched on.
    ArcherEnemyAI* Archer(float x, float y = kGroundTop) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/enemies/archer.json"}, {x, y, 0});
        EXPECT_NE(o, nullptr);
        auto* a = o->GetComponent<ArcherEnemyAI>();
        NextStep();
        a->SetEnabled(true);
        return a;
    }
    /// One frame, counting the arrows that appeared in it.
    void ArcherFrame() {
        Frame();
        const auto now = w.FindObjectsOfType<Arrow>();
        for (Arrow* a : now)
            if (std::find(seen.begin(), seen.end(), a) == seen.end()) {
                seen.push_back(a);
                ++shots;
                if (!firstArrow) firstArrow = a->object().GetHandle();
            }
        // Forget those gone, so a new arrow at a freed address still counts.
        std::erase_if(seen, [&](Arrow* a) { return std::find(now.begin(), now.end(), a) == now.end(); });
    }
    void ArcherSeconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            ArcherFrame();
    }
    void AxeInto(const ArcherEnemyAI* a) {
        engine::Vec3 from{a->object().Position().x - 1.2f, a->object().Position().y + 0.8f, 0};
        w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>()->Launch(from, 1, 1);
    }
    static int ArcherAnim(const ArcherEnemyAI* a) { return a->animator->GetInteger("state"); }
    /// The middle of the hero's body, which the archer aims at.
    engine::Vec2 HeroMiddle() const { return hero->GetComponent<engine::Collider2D>()->bounds().Center(); }
    static float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }
    static float AngleBetween(engine::Vec2 u, engine::Vec2 v) {
        float d = std::fabs(Degrees(u) - Degrees(v));
        return d > 180 ? 360 - d : d;
    }

    std::vector<Arrow*> seen;
    int shots = 0;
    engine::Handle<engine::Object> firstArrow;
};

struct ArcherMoment {
    float t; ///< seconds after it was switched on
    int anim;
    int shots;
};

TEST_F(ArcherScene, TheShootingCycleIsATableOfTimedStates) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{6, kGroundTop});
    const float heroHp = health->HitPoints();
    ArcherEnemyAI* a = Archer(12);
    // Defaults: a shot every 2 s; the shooting animation lasts 1 s and lets go at 0.6 s.
    const ArcherMoment table[] = {{0.5f, 1, 0}, {1.9f, 1, 0}, {2.1f, 2, 0}, {2.5f, 2, 0}, {2.7f, 2, 1},
                                  {3.1f, 1, 1}, {3.9f, 1, 1}, {4.1f, 2, 1}, {4.7f, 2, 2}, {5.1f, 1, 2}};
    float now = 0;
    for (const ArcherMoment& m : table) {
        ArcherSeconds(m.t - now);
        now = m.t;
        EXPECT_EQ(ArcherAnim(a), m.anim) << "at " << m.t << " s";
        EXPECT_EQ(shots, m.shots) << "at " << m.t << " s";
        EXPECT_EQ(a->FaceDirection(), -1) << "it faces the hero";
    }
    EXPECT_LT(health->HitPoints(), heroHp) << "the arrows hit the hero";
}

struct AimCase {
    const char* name;
    float archerX, archerY; ///< on a block from the ground up to archerY when above the ground
    float heroX, heroY;     ///< on a block from the ground up to heroY when above the ground
    int face;
    bool bodyAtLowerLimit;
};
void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}
class ArcherAims : public ArcherScene, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ArcherAims, FacesTheHeroAndPointsTheBowAtItsMiddle) {
    LoadFlat();
    const AimCase& c = GetParam();
    if (c.archerY > kGroundTop) Block(c.archerX - 1, kGroundTop, c.archerX + 1, c.archerY);
    if (c.heroY > kGroundTop) Block(c.heroX - 1, kGroundTop, c.heroX + 1, c.heroY);
    hero->object().SetPosition(engine::Vec2{c.heroX, c.heroY});
    Seconds(0.5f);
    ArcherEnemyAI* a = Archer(c.archerX, c.archerY);
    ArcherSeconds(0.5f);
    EXPECT_EQ(a->FaceDirection(), c.face);
    EXPECT_EQ(a->object().LocalScale().x > 0, c.face > 0) << "the art faces the hero too";
    const float body = a->bodyController->LocalRotation();
    EXPECT_GE(body, a->bodyMinSlopeAngle);
    EXPECT_LE(body, a->bodyMaxSlopeAngle);
    if (c.bodyAtLowerLimit) {
        EXPECT_FLOAT_EQ(body, a->bodyMinSlopeAngle) << "the arms make up the rest";
        EXPECT_LT(a->handsController->LocalRotation(), -1);
    } else {
        EXPECT_NEAR(body, (body + a->handsController->LocalRotation()) * a->bodySlopeMultiplier, 1e-3f);
    }
    const engine::Vec2 shoulder = a->handsController->Position2();
    EXPECT_LT(AngleBetween(a->muzzle->Position2() - shoulder, HeroMiddle() - shoulder), 1.0f)
        << "the bow points at the hero's middle";
    // The shot: from the muzzle to the hero's middle at the arrow speed, nose first.
    ArcherSeconds(2.4f);
    ASSERT_EQ(shots, 1);
    ASSERT_TRUE(firstArrow);
    Arrow* arrow = firstArrow->GetComponent<Arrow>();
    const engine::Vec2 v = arrow->body2d->Velocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), a->arrowSpeed, 1e-3f);
    EXPECT_LT(AngleBetween(v, HeroMiddle() - arrow->object().Position2()), 2.0f) << "it flies at the hero's middle";
    const engine::Object& ao = arrow->object();
    const float nose = ao.Rotation() + (ao.LocalScale().x < 0 ? 180.0f : 0.0f);
    const float r = nose * std::numbers::pi_v<float> / 180.0f;
    EXPECT_LT(AngleBetween({std::cos(r), std::sin(r)}, v), 1.0f) << "nose first";
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcherAims,
    ::testing::Values(AimCase{"levelLeft", 12, kGroundTop, 6, kGroundTop, -1, false},
                      AimCase{"levelRight", 8, kGroundTop, 14, kGroundTop, 1, false},
                      AimCase{"upRight", 6, kGroundTop, 10, 5, 1, false},
                      AimCase{"upLeft", 12, kGroundTop, 9, 5, -1, false},
                      // Steeply down: the body bends no further than its lower limit.
                      AimCase{"downLeft", 12, 6, 8.5f, kGroundTop, -1, true},
                      AimCase{"downRight", 6, 6, 9.5f, kGroundTop, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcherScene, AHeroCloseByTurnsItButKeepsItsAim) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{14, kGroundTop});
    ArcherEnemyAI* a = Archer(10);
    ArcherSeconds(0.5f);
    ASSERT_EQ(a->FaceDirection(), 1);
    const float body = a->bodyController->LocalRotation(), hands = a->handsController->LocalRotation();
    // Within a unit across and 0.3 up or down: it turns, but body and arms keep their angles.
    hero->object().SetPosition(engine::Vec2{9.1f, kGroundTop});
    ArcherSeconds(0.3f);
    EXPECT_EQ(a->FaceDirection(), -1);
    EXPECT_FLOAT_EQ(a->bodyController->LocalRotation(), body);
    EXPECT_FLOAT_EQ(a->handsController->LocalRotation(), hands);
}

TEST_F(ArcherScene, AHeroTouchingItIsNotShotAtAndTheClockRunsOn) {
    LoadFlat();
    health->hitPoints = 1000; // it stays alive while the archer's touch hurts it
    hero->object().SetPosition(engine::Vec2{11.8f, kGroundTop});
    ArcherEnemyAI* a = Archer(12);
    bool drew = false;
    for (int i = 0; i < 60 * 5; ++i) {
        ArcherFrame();
        drew |= ArcherAnim(a) == 2;
    }
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_FALSE(drew);
    EXPECT_EQ(shots, 0);
    // Stepped away, the next shot comes at the next turn of its clock (at 6 s), not at once.
    hero->object().SetPosition(engine::Vec2{6, kGroundTop});
    ArcherSeconds(0.5f);
    EXPECT_EQ(ArcherAnim(a), 1);
    ArcherSeconds(1.2f);
    EXPECT_EQ(shots, 1);
}

struct FlinchCase {
    const char* name;
    std::vector<float> hitsAt; ///< axes thrown at these seconds after it was switched on
    std::vector<ArcherMoment> moments;
};
void PrintTo(const FlinchCase& c, std::ostream* os) {
    *os << c.name;
}
class ArcherFlinches : public ArcherScene, public ::testing::WithParamInterface<FlinchCase> {};

TEST_P(ArcherFlinches, AHitMakesItFlinchOnceAndCancelsAShotInProgress) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{5, kGroundTop});
    const FlinchCase& c = GetParam();
    ArcherEnemyAI* a = Archer(12);
    a->health()->hitPoints = 10;
    EnemyHealthBar* bar = a->healthBar->GetComponent<EnemyHealthBar>();
    EXPECT_FALSE(a->healthBar->activeSelf()) << "no bar before the first hit";
    float now = 0;
    size_t next = 0;
    for (const ArcherMoment& m : c.moments) {
        while (now < m.t - 1e-4f) {
            if (next < c.hitsAt.size() && now >= c.hitsAt[next]) {
                AxeInto(a);
                ++next;
            }
            ArcherFrame();
            now += kFrame;
        }
        EXPECT_EQ(ArcherAnim(a), m.anim) << "at " << m.t << " s";
        EXPECT_EQ(shots, m.shots) << "at " << m.t << " s";
    }
    EXPECT_FLOAT_EQ(a->health()->HitPoints(), 10.0f - static_cast<float>(c.hitsAt.size())) << "every hit counts";
    EXPECT_TRUE(a->healthBar->activeSelf());
    ASSERT_GT(bar->MaxWidth(), 0);
    EXPECT_NEAR(bar->sprite->size.x / bar->MaxWidth(), a->health()->HitPoints() / 10.0f, 1e-3f)
        << "the bar shows the share of hit points left";
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcherFlinches,
    ::testing::Values(
        // A flinch of 0.5 s, the clock of the shots running on.
        FlinchCase{"whileAiming", {1.0f}, {{1.2f, 3, 0}, {1.7f, 1, 0}, {2.1f, 2, 0}, {2.7f, 2, 1}}},
        // During a shot: the flinch replaces it, no arrow leaves and its own return to aiming is dropped.
        FlinchCase{"duringAShot", {2.3f}, {{2.5f, 3, 0}, {2.75f, 3, 0}, {3.0f, 1, 0}, {3.9f, 1, 0}, {4.7f, 2, 1}}},
        // A second hit while flinching lowers the bar but does not make the flinch longer.
        FlinchCase{"twiceInAFlinch", {1.0f, 1.25f}, {{1.2f, 3, 0}, {1.5f, 3, 0}, {1.7f, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArcherScene, ADeadArcherShootsNoMoreFadesOutAndIsCountedOnce) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{5, kGroundTop});
    ArcherEnemyAI* a = Archer(12);
    a->health()->hitPoints = 1;
    engine::Handle<engine::Object> root = a->object().GetHandle();
    const int killed = gm->EnemiesKilled();
    // Killed while drawing, before the release.
    ArcherSeconds(2.3f);
    ASSERT_EQ(ArcherAnim(a), 2);
    AxeInto(a);
    ArcherSeconds(0.3f);
    ASSERT_FALSE(a->IsAlive());
    EXPECT_EQ(ArcherAnim(a), 0);
    // A release that still came would shoot nothing.
    a->LaunchArrow();
    ArcherSeconds(1.5f);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(ArcherAnim(a), 0);
    ASSERT_TRUE(root) << "it waits before fading";
    ArcherSeconds(1.5f);
    EXPECT_FALSE(root) << "faded out and removed";
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
}

TEST_F(ArcherScene, ItNeitherAimsNorShootsAtADeadHeroAndShootsAgainAfterItsReborn) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{6, kGroundTop});
    ArcherEnemyAI* a = Archer(12);
    ArcherSeconds(1.5f);
    hero->Die();
    // Its shot was due half a second later and would have left 0.6 s after that.
    bool drew = false;
    for (int i = 0; i < 60 * 1.4f; ++i) {
        ArcherFrame();
        drew |= ArcherAnim(a) == 2;
    }
    ASSERT_FALSE(hero->IsAlive());
    EXPECT_FALSE(drew);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(ArcherAnim(a), 1);
    // A development level brings the hero back by itself; the archer shoots at it again.
    for (int i = 0; i < 60 * 3 && !hero->IsAlive(); ++i) ArcherFrame();
    ASSERT_TRUE(hero->IsAlive());
    ArcherSeconds(3);
    EXPECT_GE(shots, 1);
}

} // namespace
} // namespace game::testing
