// The armoured walker: its shell cycle as a table of timed states after the hits a player lands
// (into the shell, one hit point healed, waking, walking on with the animation it had before the
// first hit), touching it in the shell, and its death leap through the floor.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/TurtleEnemyAI.hpp"
#include "game/items/Axe.hpp"
#include "tests/game/enemies/EnemyScene.hpp"

namespace game::testing {
namespace {

using ShellState = EnemyAI::State;

class ArmouredScene : public EnemyScene {
protected:
    /// An armoured walker at x facing right with `hp` hit points, switched on.
    TurtleEnemyAI* Armoured(float x, float hp) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/enemies/armoured_walker.json"},
                                          {x, kGroundTop, 0});
        EXPECT_NE(o, nullptr);
        auto* t = o->GetComponent<TurtleEnemyAI>();
        t->health()->hitPoints = hp;
        NextStep();
        t->SetEnabled(true);
        return t;
    }
    /// An axe thrown from just left of the walker, flying right into it.
    void AxeAt(const TurtleEnemyAI* t) {
        engine::Vec3 from{t->object().Position().x - 2, kGroundTop + 0.4f, 0};
        w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>()->Launch(from, 1, 1);
    }
    static int ShellAnim(const TurtleEnemyAI* t) { return t->animator->GetInteger("state"); }
    static float ShellX(const TurtleEnemyAI* t) { return t->object().Position().x; }
};

struct ShellMoment {
    float t;          ///< seconds after the first hit landed
    ShellState state;
    int anim;
    float hp;
    bool moving;      ///< it moved since the last moment
};
struct ShellCase {
    const char* name;
    float hp;
    std::vector<float> hitsAt; ///< further axes thrown at these seconds after the first hit
    std::vector<ShellMoment> moments;
};
void PrintTo(const ShellCase& c, std::ostream* os) {
    *os << c.name;
}
class ArmouredShell : public ArmouredScene, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ArmouredShell, TheShellCycleIsATableOfTimedStates) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const ShellCase& c = GetParam();
    TurtleEnemyAI* t = Armoured(9, c.hp);
    t->timeInArmor = 5;
    t->wakeupDuration = 0.9f;
    Seconds(0.3f);
    ASSERT_EQ(t->CurrentState(), ShellState::MOVE);
    ASSERT_EQ(ShellAnim(t), 1);
    AxeAt(t);
    for (int i = 0; i < 60 && t->health()->HitPoints() == c.hp; ++i) Frame();
    ASSERT_LT(t->health()->HitPoints(), c.hp) << "the axe hit it";
    float now = 0, lastX = ShellX(t);
    size_t nextHit = 0;
    for (const ShellMoment& m : c.moments) {
        while (now < m.t - 1e-4f) {
            if (nextHit < c.hitsAt.size() && now >= c.hitsAt[nextHit]) {
                AxeAt(t);
                ++nextHit;
            }
            Frame();
            now += kFrame;
        }
        EXPECT_EQ(t->CurrentState(), m.state) << "at " << m.t << " s";
        EXPECT_EQ(ShellAnim(t), m.anim) << "at " << m.t << " s";
        EXPECT_FLOAT_EQ(t->health()->HitPoints(), m.hp) << "at " << m.t << " s";
        EXPECT_EQ(std::fabs(ShellX(t) - lastX) > 0.01f, m.moving) << "at " << m.t << " s";
        lastX = ShellX(t);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmouredShell,
    ::testing::Values(
        // Two hit points, hit once and left alone: back at two after the shell, walking after waking.
        ShellCase{"hitOnce", 2, {}, {{0.2f, ShellState::ATONIC, 2, 1, false}, {4.8f, ShellState::ATONIC, 2, 1, false},
                                     {5.2f, ShellState::ATONIC, 3, 2, false}, {5.8f, ShellState::ATONIC, 3, 2, false},
                                     {6.3f, ShellState::MOVE, 1, 2, true}, {7.0f, ShellState::MOVE, 1, 2, true}}},
        // Hit again in the shell: the wait starts again, and it still walks on as it walked before
        // the first hit (not as it was in the shell).
        ShellCase{"hitInTheShell", 5, {2.0f}, {{1.0f, ShellState::ATONIC, 2, 4, false}, {2.5f, ShellState::ATONIC, 2, 3, false},
                                               {6.8f, ShellState::ATONIC, 2, 3, false}, {7.3f, ShellState::ATONIC, 3, 4, false},
                                               {8.4f, ShellState::MOVE, 1, 4, true}}},
        // Hit while waking: back into the shell, the wait restarts.
        ShellCase{"hitWhileWaking", 5, {5.3f}, {{5.2f, ShellState::ATONIC, 3, 5, false}, {5.6f, ShellState::ATONIC, 2, 4, false},
                                                {10.1f, ShellState::ATONIC, 2, 4, false}, {10.6f, ShellState::ATONIC, 3, 5, false},
                                                {11.7f, ShellState::MOVE, 1, 5, true}}},
        // Two hits within the shell's time kill a walker of two hit points.
        ShellCase{"twoHitsKill", 2, {1.0f}, {{0.5f, ShellState::ATONIC, 2, 1, false}, {1.5f, ShellState::DEAD, 2, 0, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArmouredScene, InItsShellTouchingItIsHarmlessButLandingOnItHurtsIt) {
    LoadFlat();
    TurtleEnemyAI* t = Armoured(9, 5);
    t->moveSpeed = 0;
    hero->object().SetPosition(engine::Vec2{4, kGroundTop});
    AxeAt(t);
    for (int i = 0; i < 60 && t->health()->HitPoints() == 5; ++i) Frame();
    ASSERT_EQ(t->CurrentState(), ShellState::ATONIC);
    const float heroHp = health->HitPoints();
    Press("right");
    Seconds(1.5f);
    Release("right");
    EXPECT_GT(Feet().x, 7.5f) << "the hero walked up to the shell";
    EXPECT_FLOAT_EQ(health->HitPoints(), heroHp) << "a shell does not hurt";
    EXPECT_FLOAT_EQ(t->health()->HitPoints(), 4) << "nor is it hurt by being touched";
    hero->object().SetPosition(engine::Vec2{9, kGroundTop + 3});
    for (int i = 0; i < 90 && t->health()->HitPoints() == 4; ++i) Frame();
    EXPECT_FLOAT_EQ(t->health()->HitPoints(), 4 - gm->damageFromCrush) << "landing on the shell hurts it";
    EXPECT_FLOAT_EQ(health->HitPoints(), heroHp);
    EXPECT_EQ(t->CurrentState(), ShellState::ATONIC);
}

TEST_F(ArmouredScene, KilledItLeapsFallsThroughTheFloorAndIsCountedOnce) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    TurtleEnemyAI* t = Armoured(9, 1);
    engine::Handle<engine::Object> root = t->object().GetHandle();
    const int killed = gm->EnemiesKilled();
    AxeAt(t);
    for (int i = 0; i < 60 && t->IsAlive(); ++i) Frame();
    ASSERT_EQ(t->CurrentState(), ShellState::DEAD);
    EXPECT_EQ(ShellAnim(t), 2);
    EXPECT_GT(t->controller->Body()->Velocity().y, 3) << "the death leap";
    bool wentUp = false;
    for (int i = 0; i < 90 && root; ++i) {
        Frame();
        wentUp |= t->object().Position().y > kGroundTop + 0.3f;
    }
    EXPECT_TRUE(wentUp);
    ASSERT_TRUE(root);
    EXPECT_LT(t->object().Position().y, kGroundTop - 1) << "through the floor";
    Seconds(2.5f);
    EXPECT_FALSE(root) << "faded out and removed";
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1);
}

} // namespace
} // namespace game::testing
