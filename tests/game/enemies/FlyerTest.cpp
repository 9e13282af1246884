// The flyer: its paths as a table (left and right between walls or between bounds, up and down
// between bounds, or between the floor and the ceiling it finds itself), and its death (it drops
// spinning under gravity and goes after its delay, or at once when the camera lets go of it).
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/enemies/AirEnemyAI.hpp"
#include "game/items/Axe.hpp"
#include "tests/game/enemies/EnemyScene.hpp"

namespace game::testing {
namespace {

class FlyerScene : public EnemyScene {
protected:
    /// A flyer at (x, y) set up by `setUp` before its start, then switched on.
    template <class F>
    AirEnemyAI* Flyer(float x, float y, F&& setUp) {
        engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/enemies/flying.json"}, {x, y, 0});
        EXPECT_NE(o, nullptr);
        auto* f = o->GetComponent<AirEnemyAI>();
        setUp(*f);
        NextStep();
        f->SetEnabled(true);
        return f;
    }
    static engine::Vec2 At(const AirEnemyAI* f) { return f->object().Position2(); }
};

struct FlyerPathCase {
    const char* name;
    bool vertical, bounded;
    engine::Vec2 bound1, bound2;
    float x, y;
    float ceiling;    ///< > 0: a block from this height up over the flyer
    float lo, hi;     ///< the flyer's x (or y) stays within these
    float nearLo, nearHi; ///< and reaches below the first and above the second: it goes end to end
};
void PrintTo(const FlyerPathCase& c, std::ostream* os) {
    *os << c.name;
}
class FlyerPaths : public FlyerScene, public ::testing::WithParamInterface<FlyerPathCase> {};

TEST_P(FlyerPaths, FliesEndToEndAndTurnsOnlyAtItsEnds) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const FlyerPathCase& c = GetParam();
    if (c.ceiling > 0) Block(c.x - 1, c.ceiling, c.x + 1, c.ceiling + 1);
    AirEnemyAI* f = Flyer(c.x, c.y, [&](AirEnemyAI& a) {
        a.verticalMovement = c.vertical;
        a.boundedPath = c.bounded;
        a.bound1 = c.bound1;
        a.bound2 = c.bound2;
    });
    const engine::Vec2 start = At(f);
    float lo = 1e9f, hi = -1e9f;
    int turns = 0;
    float last = c.vertical ? start.y : start.x, dirLast = 0;
    for (int i = 0; i < 60 * 14; ++i) {
        Frame();
        const engine::Vec2 p = At(f);
        const float v = c.vertical ? p.y : p.x;
        ASSERT_NEAR(c.vertical ? p.x : p.y, c.vertical ? start.x : start.y, 1e-4f) << "frame " << i;
        ASSERT_GE(v, c.lo) << "frame " << i;
        ASSERT_LE(v, c.hi) << "frame " << i;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        if (const float d = v - last; std::fabs(d) > 1e-5f) {
            if (dirLast != 0 && (d > 0) != (dirLast > 0)) ++turns;
            dirLast = d;
        }
        last = v;
    }
    EXPECT_LT(lo, c.nearLo);
    EXPECT_GT(hi, c.nearHi);
    EXPECT_GE(turns, 2) << "it turned at both ends";
    EXPECT_TRUE(f->IsAlive());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyerPaths,
    ::testing::Values(
        // Bounds 3 left and right of x 8: turns there (a step over at most), never at the walls.
        FlyerPathCase{"horizontalBounded", false, true, {-3, 0}, {3, 0}, 8, 5, 0, 4.9f, 11.1f, 5.2f, 10.8f},
        // No bounds: between the left wall (x 1) and the pillar (x 17) at the height of the pillar.
        FlyerPathCase{"horizontalOpen", false, false, {-3, 0}, {3, 0}, 8, 3, 0, 1.3f, 16.7f, 2.0f, 16.0f},
        // Bound 1 is the top, bound 2 the bottom.
        FlyerPathCase{"verticalBounded", true, true, {0, 2}, {0, -2}, 8, 5, 0, 2.9f, 7.1f, 3.2f, 6.8f},
        // Without bounds it flies between the floor (y 2) and 5 units over its start, never turning at
        // y 0 (which would keep it shaking at its start point).
        FlyerPathCase{"verticalOpen", true, false, {-5, 0}, {5, 0}, 8, 4, 0, 1.85f, 9.1f, 2.2f, 8.7f},
        // Under a ceiling at y 6 its top (0.65 over its origin) never enters it.
        FlyerPathCase{"verticalUnderCeiling", true, false, {-5, 0}, {5, 0}, 8, 4, 6, 1.85f, 5.35f, 2.2f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlyerDeathCase {
    const char* name;
    bool cameraLeaves; ///< switched off a moment after its death
};
class FlyerDeaths : public FlyerScene, public ::testing::WithParamInterface<FlyerDeathCase> {};

TEST_P(FlyerDeaths, AKilledFlyerDropsSpinningAndGoes) {
    LoadFlat();
    hero->object().SetPosition(engine::Vec2{2, kGroundTop});
    const FlyerDeathCase& c = GetParam();
    AirEnemyAI* f = Flyer(12, 6, [](AirEnemyAI& a) { a.moveSpeed = 0; });
    engine::Rigidbody2D* body = f->controller->Body();
    ASSERT_EQ(body->BodyType(), engine::BodyType2D::Kinematic);
    Seconds(0.5f);
    EXPECT_NEAR(At(f).y, 6, 1e-4f) << "it floats";
    engine::Handle<engine::Object> root = f->object().GetHandle();
    const int killed = gm->EnemiesKilled();
    engine::Vec3 from{9, 6.4f, 0};
    w.Instantiate(engine::TemplateRef{"templates/items/axe.json"}, from)->GetComponent<Axe>()->Launch(from, 1, 1);
    for (int i = 0; i < 60 && f->IsAlive(); ++i) Frame();
    ASSERT_FALSE(f->IsAlive());
    EXPECT_EQ(body->BodyType(), engine::BodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->gravityScale, f->GravityScale());
    const float spin = std::fabs(body->AngularVelocity());
    EXPECT_GE(spin, 50 * 0.9f);
    EXPECT_LE(spin, 539 * 1.1f);
    // The box spins about its own centre, which is above the object's origin: the origin circles
    // that centre, so its height depends on the (random) spin. The centre is what falls.
    const auto centreY = [](const engine::BoxCollider2D& box) {
        const engine::Rect b = box.bounds();
        return b.y + b.h / 2;
    };
    engine::BoxCollider2D* box = f->controller->BoxCollider();
    ASSERT_NE(box, nullptr);
    const float floated = centreY(*box);
    Seconds(0.5f);
    ASSERT_TRUE(root);
    EXPECT_LT(centreY(*box), floated - 0.5f) << "it falls";
    EXPECT_NE(f->object().Rotation(), 0) << "spinning";
    if (c.cameraLeaves) {
        // Far from the view: its activator (still on after the death) switches it off.
        body->SetPosition({200, 6});
        Frames(3);
        EXPECT_FALSE(root) << "a dead flyer goes as soon as it is switched off";
    } else {
        Seconds(f->timeDelayBeforeFade - 0.5f - 0.2f);
        EXPECT_TRUE(root) << "it lies until its delay ends";
        Seconds(0.4f);
    }
    EXPECT_FALSE(root);
    EXPECT_EQ(gm->EnemiesKilled(), killed + 1) << "counted once";
}
INSTANTIATE_TEST_SUITE_P(Cases, FlyerDeaths,
                         ::testing::Values(FlyerDeathCase{"afterItsDelay", false},
                                           FlyerDeathCase{"whenSwitchedOff", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
