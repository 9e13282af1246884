// The raycast mover against small physics scenes built in code: one step of Move at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/physics/CharacterController2D.hpp"

namespace game {
namespace {

using engine::Vec2;

// Calls Move once per physics step with the displacement it is given.
class MoverDriver : public engine::Component {
public:
    // Step writes delta and elevator before the frame and reads result after it. The first two are
    // displacements for one step, while result is a velocity in units per second.
    Vec2 delta, elevator, result;
    // MakeMover sets this right after creating the object. FixedUpdate uses it without a check, so
    // no frame may run before that.
    CharacterController2D* mover = nullptr;
    void FixedUpdate() override { result = mover->Move(delta, elevator); }
};
// MakeMover adds this component by its type name in JSON.
SB_COMPONENT(MoverDriver) {}

// The displacements in the tests are speeds times this step: 6 per second is 0.12 per step, and a
// gravity of 80 adds 80 * 0.02 * 0.02 = 0.032 of fall in a step that starts at rest.
constexpr float kStep = 0.02f;
constexpr float kWidth = 0.8f, kHeight = 1.9f;
constexpr float kSkin = 0.015f; // the mover's default shellRadius

class MoverScene : public ::testing::Test {
protected:
    // Block, Slope and MakeMover refer to layers by name, so the project has to be loaded before
    // any scene is built.
    void SetUp() override { engine::Project::EnsureLoaded(); }

    // The position is the centre, so a block of height 1 at y -0.5 has its top at 0. The layer and
    // the oneWay flag are set separately: a one-way platform needs both, because the mover picks
    // its targets by layer mask.
    engine::Object* Block(Vec2 center, Vec2 size, const char* layer = "Solid", bool oneWay = false) {
        auto* o = w.CreateObject("Block");
        o->SetLayer(engine::Project::LayerIndex(layer));
        o->SetPosition(center);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->oneWay = oneWay;
        box->SetSize(size);
        return o;
    }
    // A right triangle standing on y = baseY from x0 to x0 + run, rising `rise` (negative run: falls right).
    engine::Object* Slope(float x0, float baseY, float run, float rise) {
        // The object is never positioned, so the points below are world coordinates.
        auto* o = w.CreateObject("Slope");
        o->SetLayer(engine::Project::LayerIndex("Solid"));
        auto* poly = o->AddComponent<engine::PolygonCollider2D>();
        // A run of -4 from x0 = 0 puts the upright side at x 0 and the low end at x 4. Both point
        // lists go counterclockwise.
        if (run > 0)
            poly->SetPoints({{x0, baseY}, {x0 + run, baseY}, {x0 + run, baseY + rise}});
        else
            poly->SetPoints({{x0, baseY}, {x0 - run, baseY}, {x0, baseY + rise}});
        return o;
    }
    // Replaces mover, driver and box, which Step, Feet, Left and Right then use, so it has to be
    // called before them. The default slope limit is 30 degrees; tests that climb or follow
    // steeper ground pass 50.
    CharacterController2D* MakeMover(Vec2 feet, int hRays = 3, int vRays = 2, float slopeLimit = 30) {
        // The box is shifted up by half its height, so the object's position is the middle of the
        // feet. The body is kinematic: it moves by what the mover does with the given
        // displacement, and gravity exists only as far as a test puts it into delta.
        engine::Json def = {
            {"name", "Mover"},
            {"layer", "Player"},
            {"position", {feet.x, feet.y, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
              {{"type", "BoxCollider2D"}, {"size", {kWidth, kHeight}}, {"offset", {0, kHeight / 2}}},
              {{"type", "CharacterController2D"},
               {"collisionMask", {"Solid", "Breakable"}},
               {"oneWayPlatformMask", {"OneWay"}},
               {"horizontalRayCount", hRays},
               {"verticalRayCount", vRays},
               {"slopeLimit", slopeLimit}},
              {{"type", "MoverDriver"}}}}};
        engine::Object* o = w.InstantiateJson(def, "test");
        mover = o->GetComponent<CharacterController2D>();
        driver = o->GetComponent<MoverDriver>();
        driver->mover = mover;
        box = o->GetComponent<engine::BoxCollider2D>();
        return mover;
    }
    // One physics step with this displacement; returns the velocity achieved.
    Vec2 Step(Vec2 delta, Vec2 elevator = {}) {
        // The inputs have to be in place before the frame, because the driver calls Move inside it
        // and leaves the velocity in result.
        driver->delta = delta;
        driver->elevator = elevator;
        w.Frame(kStep);
        return driver->result;
    }
    Vec2 Feet() const { return mover->object().Position2(); }
    // Taken from the collider and not from the object's position, so that flush contact is
    // measured at the box's real side.
    float Left() const { return box->bounds().x; }
    float Right() const { return box->bounds().x + box->bounds().w; }

    // The test framework builds a new fixture for each test, so every test starts with an empty
    // world.
    engine::World w;
    CharacterController2D* mover = nullptr;
    MoverDriver* driver = nullptr;
    engine::BoxCollider2D* box = nullptr;
};

TEST_F(MoverScene, RestingOnFlatGroundUnderGravityKeepsItsHeightAndStaysGrounded) {
    Block({0, -0.5f}, {20, 1});
    MakeMover({0, 0});
    for (int i = 0; i < 30; ++i) {
        // Each step asks for a fall of 0.032. If the ground did not stop it, 30 steps would sink
        // the feet by 0.96.
        Vec2 v = Step({0, -80 * kStep * kStep});
        EXPECT_TRUE(mover->isBelow()) << "step " << i;
        EXPECT_NEAR(v.y, 0, 1e-3f) << "step " << i;
        EXPECT_NEAR(Feet().y, 0, 1e-4f) << "step " << i;
    }
}

TEST_F(MoverScene, WalkingIntoAWallStopsFlushAndRecordsTheWall) {
    Block({0, -0.5f}, {20, 1});
    engine::Object* wall = Block({3, 2}, {1, 4});
    Block({-3, 2}, {1, 4});
    MakeMover({0, 0});
    // The wall's face is at 3 - 0.5 = 2.5 and the box's right side starts at 0.4, so 2.1 units at
    // 0.12 per step take 18 steps. The loop ends on contact with either side, which is why the
    // side is checked afterwards.
    for (int i = 0; i < 80 && !mover->isHorizontal(); ++i)
        Step({6 * kStep, -0.01f});
    ASSERT_TRUE(mover->CollisionState().right);
    EXPECT_FALSE(mover->isLeft());
    // One more push against the wall: the box has to stay flush and the hit has to be recorded
    // again.
    Step({6 * kStep, -0.01f});
    EXPECT_NEAR(Right(), 2.5f, 2e-3f);
    EXPECT_EQ(mover->LastHitHorizontal().collider, wall->GetComponent<engine::BoxCollider2D>());
    // And the same on the left side.
    for (int i = 0; i < 200 && !mover->isLeft(); ++i)
        Step({-6 * kStep, -0.01f});
    EXPECT_TRUE(mover->isLeft());
}

struct SlopeCase {
    const char* name;
    float degrees;
    // Whether the slope is within the limit of 30 degrees that MakeMover sets by default.
    bool climbs;
};
// GoogleTest finds this overload by argument type and prints the case by its name instead of its
// raw bytes.
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.name;
}
class MoverSlopes : public MoverScene, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopes, ClimbsOnlySlopesBelowTheLimitAndNeverReportsThemAsWalls) {
    const SlopeCase& c = GetParam();
    Block({0, -0.5f}, {40, 1});
    // Over a run of 4 units, 20 degrees give a rise of about 1.46 and 45 degrees a rise of 4.
    float rise = 4 * std::tan(c.degrees * 3.14159265f / 180);
    Slope(2, 0, 4, rise);
    // A plateau from x 6 to 10 at the height of the slope's upper end, so a body that gets up
    // finds level ground there.
    Block({8, rise / 2}, {4, rise});
    MakeMover({0, 0});
    float startX = Feet().x;
    bool lifted = false, sawUpSlope = false;
    for (int i = 0; i < 100; ++i) {
        Vec2 v = Step({4 * kStep, -80 * kStep * kStep});
        EXPECT_FALSE(mover->isHorizontal()) << "a slope is not a wall, step " << i;
        // While climbing, the body rises but the reported y velocity is exactly 0, so a caller
        // that feeds the result back into its own velocity gains no upward speed from the slope.
        if (mover->isGoingUpSlope()) {
            sawUpSlope = true;
            EXPECT_TRUE(mover->isBelow());
            EXPECT_EQ(v.y, 0);
        }
        lifted = lifted || Feet().y > 0.2f;
    }
    EXPECT_EQ(lifted, c.climbs);
    EXPECT_EQ(sawUpSlope, c.climbs);
    if (!c.climbs) {
        // The foot is at x 2, so the centre of a refused body has to stay before it.
        EXPECT_LT(Feet().x - startX, 2.0f);
    }
}
INSTANTIATE_TEST_SUITE_P(Angles, MoverSlopes,
                         ::testing::Values(SlopeCase{"gentle20", 20, true},
                                           SlopeCase{"justAboveLimit", 30.5f, false},
                                           SlopeCase{"steep45", 45, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks right up a slope of `degrees` from its foot at x = 1 to a plateau one unit up.
class MoverClimb : public MoverScene, public ::testing::WithParamInterface<float> {};

// The run is 1 / tangent, so each angle rises exactly one unit: at 45 degrees the top edge is at x
// 2, at 15 degrees near x 4.73. The limit of 50 lets all three angles be climbed.
TEST_P(MoverClimb, TheClimbStartsAtTheFootAndStopsFlushOnTheTop) {
    const float degrees = GetParam(), tangent = std::tan(degrees * 3.14159265f / 180);
    const float foot = 1, top = foot + 1 / tangent;
    Block({0, -0.5f}, {40, 1});
    Slope(foot, 0, 1 / tangent, 1);
    Block({top + 4, 0.5f}, {8, 1});
    MakeMover({0, 0}, 3, 2, 50);
    Step({0, -0.01f});
    // The box's right side is 0.4 from its centre; the step carries it 0.07 past the foot. The body
    // rests its downward rays, a skin inside the box, on the slope.
    mover->object().SetPosition(Vec2{foot - 0.4f - 0.05f, 0});
    // A step at the new place first, so that the body is grounded there when the climb begins.
    Step({0, -0.01f});
    Step({0.12f, -0.032f});
    ASSERT_TRUE(mover->isGoingUpSlope());
    // With the right side 0.07 past the foot, the outer ray is 0.07 - 0.015 = 0.055 past it, so a
    // 45 degree slope puts the feet at 0.055.
    EXPECT_NEAR(Feet().y, (Right() - kSkin - foot) * tangent, 2e-3f) << "on the slope, not above it";
    float highest = 0;
    for (int i = 0; i < 100 && Left() < top + 0.5f; ++i) {
        Step({0.12f, -0.032f});
        EXPECT_TRUE(mover->isBelow()) << "step " << i << ", x = " << Feet().x;
        // Kept over the whole climb, because a body thrown above the edge could settle again and
        // still pass the final height check.
        highest = std::max(highest, Feet().y);
        // Once the ray is past the edge, the plateau holds the height at 1 and the slope's formula
        // would give too much.
        if (Right() - kSkin < top) {
            EXPECT_NEAR(Feet().y, (Right() - kSkin - foot) * tangent, 2e-3f) << "step " << i;
        }
    }
    EXPECT_GT(Left(), top) << "the whole box on the plateau";
    EXPECT_NEAR(highest, 1, 1e-3f) << "no lift above the top";
    EXPECT_NEAR(Feet().y, 1, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Angles, MoverClimb, ::testing::Values(15.0f, 30.0f, 45.0f), [](const auto& info) {
    // The angle is cut to a whole number because a test name may not contain the decimal point of
    // a float.
    return "deg" + std::to_string(static_cast<int>(info.param));
});

struct DropCase {
    const char* name;
    float drop;   // how far the ground falls at the edge
    bool follows; // within one step's reach at the slope limit, or a ledge to fall from
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}
class MoverDrop : public MoverScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(MoverDrop, AWalkingBodyFollowsGroundFallingAwayWithinItsSlopeLimitAndFallsOffLedges) {
    const DropCase& c = GetParam();
    Block({-5, -0.5f}, {10, 1});         // the top at 0 until x = 0
    // The centre is lowered by the drop, which puts the top at exactly -drop.
    Block({5, -0.5f - c.drop}, {10, 1}); // then lower by the drop
    MakeMover({-0.5f, 0}, 3, 2, 50);
    Step({0, -0.01f});
    // Walking right at 6 per second under gravity, the velocity's fall cleared on the ground.
    float vy = 0;
    bool left = false;
    for (int i = 0; i < 20 && !left; ++i) {
        // From the ground this makes vy -1.6, a fall of 0.032 in the step. Even the shallow drop
        // of 0.05 is deeper, so the mover itself has to bring the body down for it to stay
        // grounded.
        vy -= 80 * kStep;
        Vec2 v = Step({0.12f, vy * kStep});
        vy = mover->isBelow() ? 0 : v.y;
        // The loop ends at the first step without ground, so the height checked below is that of a
        // body that has just left the edge. Twenty steps cover 2.4 units, and the left side is
        // past the edge after 0.9.
        left = !mover->isBelow();
    }
    EXPECT_EQ(left, !c.follows);
    if (c.follows) {
        EXPECT_NEAR(Feet().y, -c.drop, 1e-4f);
    } else {
        // On the ledge of 0.5, one step of fall leaves the feet still about 0.47 above the lower
        // ground.
        EXPECT_GT(Feet().y, -c.drop + 0.1f) << "falls, not pulled down the ledge";
    }
}
// At a limit of 50 degrees, a step of 0.12 reaches 0.12 * tan(50) = 0.143 down. A drop of 0.14 is
// therefore just followed, while 0.5 is a ledge.
INSTANTIATE_TEST_SUITE_P(Drops, MoverDrop,
                         ::testing::Values(DropCase{"shallowStep", 0.05f, true},
                                           DropCase{"stepAtTheLimit", 0.14f, true},
                                           DropCase{"ledge", 0.5f, false}, DropCase{"cliff", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverScene, AJumpIsNeverPulledBackOntoTheGround) {
    Block({0, -0.5f}, {20, 1});
    MakeMover({0, 0}, 3, 2, 50);
    Step({0, -0.01f});
    ASSERT_TRUE(mover->isBelow());
    // The same reach that lets a walking body follow falling ground could pull this one back down
    // by 0.01. An upward displacement must rule that out, however small it is.
    Step({0.12f, 0.01f}); // the smallest rise still leaves the ground
    EXPECT_FALSE(mover->isBelow());
    EXPECT_NEAR(Feet().y, 0.01f, 1e-4f);
}

TEST_F(MoverScene, AJumpIntoTheFootOfASlopeKeepsItsDisplacement) {
    Block({0, -0.5f}, {40, 1});
    // The foot is 0.05 beyond the box's right side at 0.4, so the step of 0.1 to the right enters
    // the slope.
    Slope(0.45f, 0, 4, 4 * std::tan(20 * 3.14159265f / 180));
    MakeMover({0, 0});
    Vec2 wanted{0.1f, 0.2f}; // rising by more than the jumping threshold
    Vec2 v = Step(wanted);
    EXPECT_FALSE(mover->isGoingUpSlope());
    // The result is a velocity, so an untouched displacement of 0.1 by 0.2 comes back divided by
    // the step: 5 and 10 units per second.
    EXPECT_NEAR(v.x, wanted.x / kStep, 1e-3f);
    EXPECT_NEAR(v.y, wanted.y / kStep, 1e-3f);
}

TEST_F(MoverScene, OneWayPlatformIsPassedFromBelowAndLandedOnFromAbove) {
    Block({0, -0.5f}, {20, 1});
    Block({0, 2.5f}, {4, 0.25f}, "OneWay", true); // top at 2.625
    MakeMover({0, 0});
    bool bumped = false;
    // Under the gravity of 30 used below, a start at 14 rises about 14 * 14 / 60 = 3.27 units,
    // enough to lift the feet over the top at 2.625.
    float vy = 14;
    float topY = 0;
    for (int i = 0; i < 200; ++i) {
        Vec2 v = Step({0, vy * kStep});
        bumped = bumped || mover->isAbove();
        // The returned velocity is carried on, so a platform that blocked the way up would cut the
        // jump short as well as set bumped.
        vy = mover->isBelow() ? 0 : v.y - 30 * kStep;
        topY = std::max(topY, Feet().y);
    }
    EXPECT_FALSE(bumped);
    EXPECT_GT(topY, 2.625f);
    EXPECT_TRUE(mover->isBelow());
    EXPECT_NEAR(Feet().y, 2.625f, 2e-3f);
}

TEST_F(MoverScene, OnlyAGroundedBodyMeetsOneWayBlocksWithItsBottomSidewaysRay) {
    Block({0, -0.5f}, {20, 1});
    Block({2, 0.1f}, {1, 0.2f}, "OneWay", true); // a low one-way step beside the feet
    // The block's left face is at x 1.5 and its top at 0.2, so only the lowest part of the body is
    // level with it.
    MakeMover({0, 0.0f});
    Step({0, -0.01f}); // grounded
    // Walking keeps pressing down, so the body stays grounded from step to step.
    for (int i = 0; i < 10; ++i)
        Step({0.3f, -0.01f});
    EXPECT_TRUE(mover->CollisionState().right) << "grounded: the one-way block's side is a wall";
    EXPECT_NEAR(Right(), 1.5f, 2e-3f);

    // Airborne (not grounded last step), the same move passes the block sideways.
    mover->object().SetPosition(Vec2{0, 0.05f});
    Step({0, 0.05f}); // rising: not below
    ASSERT_FALSE(mover->isBelow());
    Step({0.6f, 0.0001f});
    EXPECT_FALSE(mover->CollisionState().right);
    EXPECT_GT(Feet().x, 0.5f);
}

struct DownCase {
    const char* name;
    float dx; // the slope falls to the right: moving right is moving down it
    // Standing still counts as following too; only travel up the slope does not.
    bool followsSlope;
};
void PrintTo(const DownCase& c, std::ostream* os) {
    *os << c.name;
}
class MoverDownSlope : public MoverScene, public ::testing::WithParamInterface<DownCase> {};

TEST_P(MoverDownSlope, DescendingFollowsTheSlopeOnlyWhenItLeansTheWayOfTravel) {
    const DownCase& c = GetParam();
    float rise = 4 * std::tan(20 * 3.14159265f / 180);
    // The upper ground ends at x 0, where the slope begins, and the lower ground starts at x 4,
    // where it ends.
    Block({-4, rise - 0.5f}, {8, 1});
    Slope(0, -0.001f, -4, rise); // high at x = 0, down to the right until x = 4
    Block({8, -0.5f}, {8, 1});
    // The slope's surface under the box's left side, at x 1.1, is at about 1.46 - 0.40 = 1.06, so
    // the feet start just above it.
    MakeMover({1.5f, 1.1f});
    // Settle onto the slope first.
    for (int i = 0; i < 20; ++i)
        Step({0, -0.05f});
    ASSERT_TRUE(mover->isBelow());
    float y0 = Feet().y;
    // Downhill, 0.12 sideways needs 0.12 * tan(20) = 0.044 of descent, more than the 0.032 of
    // gravity given here. Without following the slope the body would be left hanging above it.
    Step({c.dx, -80 * kStep * kStep});
    EXPECT_EQ(mover->CollisionState().movingDownSlope, c.followsSlope);
    if (c.followsSlope) {
        EXPECT_NEAR(mover->CollisionState().slopeAngle, 20, 0.05f);
        EXPECT_TRUE(mover->isBelow());
        // Pulled onto the slope: at least the slope's drop under the (sped-up) run.
        EXPECT_LE(Feet().y, y0 - c.dx * std::tan(20 * 3.14159265f / 180) + 1e-4f);
    } else {
        EXPECT_EQ(mover->CollisionState().slopeAngle, 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Directions, MoverDownSlope,
                         ::testing::Values(DownCase{"downhill", 0.12f, true}, DownCase{"standing", 0, true},
                                           DownCase{"uphill", -0.12f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverScene, PlatformShareIsClippedSidewaysAppliedUpwardsAndLeftOutOfTheVelocity) {
    Block({0, -0.5f}, {20, 1});
    Block({1.0f, 2}, {1, 4}); // wall whose left face is at 0.5
    MakeMover({0, 0});
    Step({0, -0.01f});
    float x0 = Feet().x;
    // The body asks for nothing itself; the second argument is the platform's share. Only 0.1 of
    // its 0.5 sideways fits before the wall, its 0.3 upwards is taken whole, and neither part
    // appears in the returned velocity.
    Vec2 v = Step({0, 0}, {0.5f, 0.3f});
    EXPECT_TRUE(mover->CollisionState().right);
    EXPECT_NEAR(Right(), 0.5f, 2e-3f);
    EXPECT_LT(Feet().x - x0, 0.5f);
    EXPECT_NEAR(Feet().y, 0.3f, 1e-4f) << "the platform's y is never tested";
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
}

TEST_F(MoverScene, IsGroundSolidOnlyOnTheSolidLayer) {
    Block({0, -0.5f}, {4, 1});
    // Its top is at 0 like the first block's, so the two grounds differ in layer and flag but not
    // in height.
    Block({10, -0.125f}, {4, 0.25f}, "OneWay", true);
    MakeMover({0, 0});
    Step({0, -0.01f});
    EXPECT_TRUE(mover->isBelow());
    EXPECT_TRUE(mover->IsGroundSolid());
    mover->object().SetPosition(Vec2{10, 0});
    // A zero displacement clears the ground flag, so the isBelow checked after the next step comes
    // from the new ground and not from the old one.
    Step({0, 0});
    Step({0, -0.01f});
    EXPECT_TRUE(mover->isBelow());
    EXPECT_FALSE(mover->IsGroundSolid());
}

TEST_F(MoverScene, ZeroDisplacementClearsTheGroundFlagAndStillCarriesThePlatform) {
    Block({0, -0.5f}, {20, 1});
    MakeMover({0, 0});
    EXPECT_TRUE(mover->isBelow()) << "grounded before the first move";
    Step({0, 0}, {0.1f, 0});
    // With no displacement of its own the body finds no ground in this step, while
    // wasGroundedLastFrame still tells the state from before it.
    EXPECT_FALSE(mover->isBelow());
    EXPECT_TRUE(mover->wasGroundedLastFrame());
    EXPECT_NEAR(Feet().x, 0.1f, 1e-4f);
}

TEST_F(MoverScene, RayCountsBelowTwoAreClampedSoNoSideGoesUnprobed) {
    Block({0, -0.5f}, {20, 1});
    // The counts are 0 for the sideways rays and 1 for the vertical ones.
    MakeMover({0, 0}, 0, 1);
    for (int i = 0; i < 10; ++i) {
        // With no ray downwards, ten of these steps would sink the body by 0.5 instead of holding
        // it at 0.
        Vec2 v = Step({0, -0.05f});
        EXPECT_TRUE(std::isfinite(v.y));
        EXPECT_TRUE(mover->isBelow());
    }
    EXPECT_NEAR(Feet().y, 0, 1e-4f);
}

TEST_F(MoverScene, AThinWallStopsABodyMovingFurtherPerStepThanTheWallIsThick) {
    Block({0, -0.5f}, {40, 1});
    Block({3, 1}, {0.05f, 2}); // 5 cm thick, left face at 2.975
    MakeMover({0, 0});
    // Unhindered, the right side would go from 0.4 to 1.9 and then to 3.4, so the second step
    // spans the whole wall. It has to end at the near face, and the remaining steps push against
    // it.
    for (int i = 0; i < 20; ++i)
        Step({1.5f, -0.01f}); // 75 units per second
    EXPECT_TRUE(mover->CollisionState().right);
    EXPECT_NEAR(Right(), 2.975f, 2e-3f);
}

TEST_F(MoverScene, HeadBumpStopsFlushAndRecordsTheHitAbove) {
    Block({0, -0.5f}, {20, 1});
    engine::Object* ceiling = Block({0, 3}, {4, 1}); // bottom at 2.5
    MakeMover({0, 0});
    // The head starts at 1.9, 0.6 below the ceiling, so about three steps of 0.2 reach it. The
    // loop stops at the first contact, while the recorded hit is still that of the ceiling.
    for (int i = 0; i < 20 && !mover->isAbove(); ++i)
        Step({0, 0.2f});
    ASSERT_TRUE(mover->isAbove());
    EXPECT_NEAR(box->bounds().y + box->bounds().h, 2.5f, 2e-3f);
    EXPECT_EQ(mover->LastHitAbove().collider, ceiling->GetComponent<engine::BoxCollider2D>());
}

} // namespace
} // namespace game
