// The hero's movement in the developer scenes, pressed through the on-screen buttons' controls.
// Expected values come from the movement rules with the default fields: run speed 6, jump speed 12,
// gravity -80, long-jump gravity -15 after 0.1 s of holding, axis speed 5 per second.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {
namespace {

constexpr float kRun = 6, kJump = 12, kGravity = -80, kLongGravity = -15;

// Height gained by a jump of take-off speed v0, stepped as the hero steps it: gravity first, then the
// jump or release, then the hold rule, then the move. releaseStep < 0: the button stays held.
float ModelApex(float v0, int releaseStep) {
    float g = kGravity, vy = 0, y = 0, apex = 0, hold = 0;
    bool held = false, longJump = false;
    for (int i = 0; i < 500; ++i) {
        vy += g * kStep;
        if (i == 0) {
            vy = v0;
            held = true;
        } else if (i == releaseStep) {
            g = kGravity;
            held = false;
        }
        if (held) {
            if (longJump) {
                if (vy <= 0 || hold >= 1) g = kGravity;
            } else if (hold > 0.1f) {
                g = kLongGravity;
                longJump = true;
            }
            hold += kStep;
        }
        y += vy * kStep;
        apex = std::max(apex, y);
        if (vy < 0) break;
    }
    return apex;
}

class HeroMovement : public HeroScene {};

TEST_F(HeroMovement, RunsTheRampedDistanceInOneSecond) {
    Load("dev/flat");
    Frames(20);
    ASSERT_TRUE(mover->isBelow());
    float x0 = Feet().x;
    Press("right");
    // The axis ramps at 5 per second from the press; a physics step uses the axis sampled in the
    // frame before it.
    float axis = 0, expected = 0;
    for (int frame = 0; frame < 60; ++frame) {
        if (Frame()) expected += axis * kRun * kStep;
        axis = std::min(1.0f, axis + 5 * kFrame);
    }
    EXPECT_NEAR(Feet().x - x0, expected, 2e-3f);
    EXPECT_GT(expected, 5.2f);
    EXPECT_NEAR(hero->Velocity().x, kRun, 1e-4f);
    EXPECT_TRUE(hero->FacingRight());
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Running);
    EXPECT_NEAR(Feet().y, 2, 1e-3f) << "no hop while running on flat ground";

    // Turning round mirrors the whole hero.
    Release("right");
    Press("left");
    Frames(30);
    EXPECT_FALSE(hero->FacingRight());
    EXPECT_LT(hero->object().LocalScale().x, 0);
    EXPECT_NEAR(hero->Velocity().x, -kRun, 1e-4f);
}

struct TakeOffCase {
    const char* name;
    bool running;
    float speed;
};
void PrintTo(const TakeOffCase& c, std::ostream* os) {
    *os << c.name;
}
class HeroTakeOff : public HeroScene, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(HeroTakeOff, JumpSpeedGainsTheRunUpShare) {
    Load("dev/flat");
    Frames(10);
    if (GetParam().running) {
        Press("right");
        Frames(30);
    }
    Press("jump");
    Frame();
    NextStep();
    EXPECT_NEAR(hero->Velocity().y, GetParam().speed, 1e-3f);
    EXPECT_FALSE(mover->isBelow());
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Jumping);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeroTakeOff,
                         ::testing::Values(TakeOffCase{"standing", false, kJump},
                                           TakeOffCase{"fullRun", true, kJump*(1 + 0.22222f)}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ApexCase {
    const char* name;
    int releaseStep;
};
void PrintTo(const ApexCase& c, std::ostream* os) {
    *os << c.name;
}
class HeroApex : public HeroScene, public ::testing::WithParamInterface<ApexCase> {};

TEST_P(HeroApex, ReachesTheSteppedApexAndLandsOnce) {
    Load("dev/flat");
    Frames(10);
    float y0 = Feet().y;
    Press("jump");
    Frame();
    if (GetParam().releaseStep > 0) Release("jump");
    float apex = 0;
    bool sawLongGravity = false;
    int landings = 0;
    for (int i = 0; i < 120; ++i) {
        if (!Frame()) continue;
        apex = std::max(apex, Feet().y - y0);
        sawLongGravity = sawLongGravity || hero->CurrentGravity() == kLongGravity;
        if (mover->isBelow() && !mover->wasGroundedLastFrame()) ++landings;
    }
    EXPECT_NEAR(apex, ModelApex(kJump, GetParam().releaseStep), 2e-3f);
    EXPECT_EQ(sawLongGravity, GetParam().releaseStep < 0);
    EXPECT_EQ(hero->CurrentGravity(), kGravity) << "the long jump ends at the apex";
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(Feet().y, y0, 1e-3f);
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Standing);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeroApex, ::testing::Values(ApexCase{"tap", 1}, ApexCase{"held", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMovement, OneAirJumpInTimeAndNoneAfterIt) {
    Load("dev/flat");
    Frames(10);
    Press("jump"); // long jump for 0.25 s, then two more presses
    Frames(15);
    Release("jump");
    Frames(3);
    ASSERT_FALSE(mover->isBelow());
    Press("jump");
    Frame();
    NextStep();
    EXPECT_NEAR(hero->Velocity().y, kJump, 1e-3f) << "air jump";
    EXPECT_EQ(hero->JumpRemaining(), 0);
    Frame();
    EXPECT_EQ(hero->AnimatorState(), PlayerController::AirJumping);
    // Holding an air jump never gives the low gravity.
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_EQ(hero->CurrentGravity(), kGravity);
    }
    Release("jump");
    Frame();
    float before = hero->Velocity().y;
    Press("jump");
    Frame();
    NextStep();
    EXPECT_LT(hero->Velocity().y, before) << "no third jump";
    EXPECT_FALSE(mover->isBelow());
    // Landing gives the air jump back.
    Release("jump");
    for (int i = 0; i < 120 && !mover->isBelow(); ++i)
        Frame();
    ASSERT_TRUE(mover->isBelow());
    EXPECT_EQ(hero->JumpRemaining(), 1);
}

struct LateJumpCase {
    const char* name;
    bool tookOff; // jumped off the edge (timed air jumps) or walked off it (no time limit)
    bool airJumps;
};
void PrintTo(const LateJumpCase& c, std::ostream* os) {
    *os << c.name;
}
class HeroLateAirJump : public HeroScene, public ::testing::WithParamInterface<LateJumpCase> {};

TEST_P(HeroLateAirJump, AnAirJumpSixTenthsAfterLeavingTheGroundNeedsAWalkOff) {
    Load("dev/gap"); // the ground ends at x = 8
    Frames(10);
    Press("right");
    while (Feet().x < (GetParam().tookOff ? 7.6f : 8.0f))
        Frame();
    Release("right");
    if (GetParam().tookOff) {
        Press("jump");
        Frame();
        Release("jump");
    }
    while (mover->isBelow())
        Frame();
    Seconds(0.6f);
    ASSERT_FALSE(mover->isBelow());
    ASSERT_TRUE(hero->IsAlive());
    ASSERT_GT(Feet().x - 0.4f + mover->shellRadius, 8.0f) << "over the gap";
    float before = hero->Velocity().y;
    Press("jump");
    Frame();
    NextStep();
    if (GetParam().airJumps)
        EXPECT_NEAR(hero->Velocity().y, kJump, 1e-3f);
    else
        EXPECT_LT(hero->Velocity().y, before);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeroLateAirJump,
                         ::testing::Values(LateJumpCase{"afterTakeOff", true, false},
                                           LateJumpCase{"afterWalkingOff", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMovement, SlidesDownAWallItPushesIntoAndJumpsOffIt) {
    Load("dev/walls"); // the right wall's face is at x = 11
    Frames(10);
    Press("right");
    for (int i = 0; i < 120 && !mover->isHorizontal(); ++i)
        Frame();
    ASSERT_TRUE(mover->CollisionState().right);
    Press("jump"); // a long jump up along the wall, then the slide
    bool slid = false;
    for (int i = 0; i < 120 && !slid; ++i) {
        Frame();
        slid = hero->IsWallSliding() && hero->Velocity().y <= -3 + 1e-4f;
    }
    ASSERT_TRUE(slid) << "the fall is capped at the slide speed";
    NextStep();
    EXPECT_NEAR(hero->Velocity().y, -3, 1e-4f);
    EXPECT_EQ(hero->AnimatorState(), PlayerController::WallSliding);
    Release("jump");
    Frame();
    Press("jump");
    Frame();
    NextStep();
    EXPECT_NEAR(hero->Velocity().x, -5, 1e-4f) << "pushed away from the wall";
    EXPECT_NEAR(hero->Velocity().y, kJump, 1e-3f);
    // Steering (still right) is ignored for 0.2 s, then takes over again.
    int steps = 0;
    while (steps < 8)
        steps += Frame() ? 1 : 0;
    EXPECT_NEAR(hero->Velocity().x, -5, 1e-4f);
    Seconds(0.2f);
    EXPECT_NEAR(hero->Velocity().x, kRun, 1e-4f);
}

TEST_F(HeroMovement, PassesUpThroughAOneWayPlankAndStandsOnIt) {
    Load("dev/oneway"); // plank top at y = 3, one unit above the ground
    Frames(10);
    Press("jump");
    bool bumped = false;
    for (int i = 0; i < 90; ++i) {
        Frame();
        bumped = bumped || mover->isAbove();
    }
    EXPECT_FALSE(bumped);
    EXPECT_TRUE(mover->isBelow());
    EXPECT_NEAR(Feet().y, 3, 1e-3f);
    Release("jump");
    Frames(60);
    EXPECT_NEAR(Feet().y, 3, 1e-3f) << "it holds from above";
    EXPECT_FALSE(hero->isOnSolidGround()) << "a plank is no safe ground for reborn";
}

TEST_F(HeroMovement, WalksUpAndDownFortyFiveDegreeSlopesOnTheGround) {
    // Up from x = 7 to a plateau at y = 4 (x 9..12), down to the ground at x = 14.
    Load("dev/slopes");
    Frames(10);
    Press("right");
    auto surface = [](float x) { // the hill's height under x
        if (x < 7 || x > 14) return 2.0f;
        if (x < 9) return 2 + (x - 7);
        if (x <= 12) return 4.0f;
        return 4 - (x - 12);
    };
    int airborne = 0, airborneOnSlope = 0;
    float top = 0, lowestAboveGround = 0;
    while (Feet().x < 16) {
        if (!Frame()) continue;
        ASSERT_LT(w.FixedStepCount(), 100000u);
        float x = Feet().x, y = Feet().y;
        top = std::max(top, y);
        // The box rests on the higher of its two bottom corners.
        float rest = std::max(surface(x - 0.385f), surface(x + 0.385f));
        lowestAboveGround = std::max(lowestAboveGround, y - rest);
        if (!mover->isBelow()) {
            ++airborne;
            bool wholeBoxOnSlope = (x > 7.4f && x < 8.6f) || (x > 12.4f && x < 13.6f);
            if (wholeBoxOnSlope) ++airborneOnSlope;
        } else {
            EXPECT_NEAR(y, rest, 1e-3f) << "x = " << x;
        }
    }
    EXPECT_EQ(airborneOnSlope, 0) << "pulled onto the slope going down, lifted going up";
    // Where a slope meets flat ground the box rests on one corner until its centre is over the
    // flat part; it follows the ground there too, without a drop at the foot or a lift at the crest.
    EXPECT_EQ(airborne, 0);
    EXPECT_LT(lowestAboveGround, 1e-3f);
    EXPECT_NEAR(top, 4, 1e-3f);
    EXPECT_NEAR(Feet().y, 2, 1e-3f);
}

TEST_F(HeroMovement, RidesTheMovingPlatform) {
    Load("dev/platform");
    Frames(30);
    ASSERT_TRUE(hero->StandingOnElevator());
    float x0 = Feet().x;
    float platformX0 = w.FindByName("Platform")->Position().x;
    Seconds(2);
    float platformMoved = w.FindByName("Platform")->Position().x - platformX0;
    EXPECT_NEAR(platformMoved, 2.4f, 0.05f);
    EXPECT_NEAR(Feet().x - x0, platformMoved, 0.05f) << "carried along";
    EXPECT_TRUE(mover->isBelow());
    EXPECT_NEAR(hero->Velocity().x, 0, 1e-4f) << "the platform's share is not the hero's velocity";
    EXPECT_EQ(hero->AnimatorState(), PlayerController::Standing);
}

TEST_F(HeroMovement, DoesNotTunnelThroughAWallAtTenTimesTheRunSpeed) {
    Load("dev/flat"); // a one-tile stone wall from x = 17 to 18
    Frames(10);
    hero->MoveSpeedMultiply(10);
    Press("right");
    Seconds(2);
    EXPECT_NEAR(Feet().x, 17 - 0.4f, 2e-3f);
    EXPECT_TRUE(mover->CollisionState().right);
}

struct BumpCase {
    const char* name;
    const char* layer;
    int breakCalls;
};
void PrintTo(const BumpCase& c, std::ostream* os) {
    *os << c.name;
}
class HeroHeadBump : public HeroScene, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(HeroHeadBump, StopsTheRiseTakesTheAirJumpAndBreaksOnlyBricks) {
    Load("dev/flat");
    // A block over the hero's head: its bottom 0.5 above the top of the hero's box.
    auto* block = w.CreateObject("Block");
    block->SetLayer(engine::Project::LayerIndex(GetParam().layer));
    block->SetPosition(engine::Vec2{3, 2 + 1.9f + 0.5f + 0.5f});
    block->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    int calls = 0;
    engine::Object* hitObject = nullptr;
    gm->onBreakTile = [&](engine::Vec2, engine::Vec2, engine::Object* tile, bool checkHitEnemy) {
        ++calls;
        hitObject = tile;
        EXPECT_TRUE(checkHitEnemy);
    };
    Frames(10);
    Press("jump");
    bool bumped = false;
    for (int i = 0; i < 30 && !bumped; ++i) {
        if (!Frame()) continue;
        bumped = mover->isAbove();
    }
    ASSERT_TRUE(bumped);
    EXPECT_EQ(hero->Velocity().y, 0);
    EXPECT_EQ(hero->JumpRemaining(), 0);
    EXPECT_EQ(calls, GetParam().breakCalls);
    if (GetParam().breakCalls) {
        EXPECT_EQ(hitObject, block);
    }
    Release("jump");
    Frame();
    Press("jump");
    Frame();
    NextStep();
    EXPECT_LT(hero->Velocity().y, 0) << "no air jump after a head bump";
    Release("jump");
    Frames(60);
    EXPECT_EQ(calls, GetParam().breakCalls);
    EXPECT_EQ(hero->JumpRemaining(), 1) << "landing gives it back";
}
INSTANTIATE_TEST_SUITE_P(Cases, HeroHeadBump,
                         ::testing::Values(BumpCase{"brick", "Breakable", 1}, BumpCase{"stone", "Solid", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMovement, ARunSpeedOfZeroGivesNoRunUpInsteadOfDividingByZero) {
    Load("dev/flat");
    Frames(10);
    hero->MoveSpeedMultiply(0);
    Press("right");
    Frames(20);
    Press("jump");
    Frame();
    NextStep();
    EXPECT_NEAR(hero->Velocity().y, kJump, 1e-3f);
    EXPECT_EQ(hero->Velocity().x, 0);
}

TEST_F(HeroMovement, TheBodysAnimatorFollowsTheMovementStates) {
    Load("dev/flat");
    auto* animator = hero->object().Find("Body")->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    EXPECT_TRUE(animator->Controller()->Error().empty()) << animator->Controller()->Error();
    Frames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Press("right");
    Frames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_NEAR(animator->speed, 1, 1e-4f) << "full speed plays the run at its own rate";
    Press("jump");
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    Release("jump");
    Frames(12);
    EXPECT_EQ(animator->CurrentStateName(), "Fall");
    Release("right");
    Frames(60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    gm->HitPlayer(3);
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
}

TEST_F(HeroMovement, ProfileGivesTheRunAndJumpSpeeds) {
    Configuration config = Configuration::Load(std::string(SB_SOURCE_DIR) + "/assets/configuration.json");
    DataManager::SetConfigurationProvider([&config] { return &config; });
    DataManager::Initialize(config);
    Load("dev/flat");
    Frame();
    EXPECT_EQ(hero->MoveSpeed(), DataManager::PlayerData()->moveSpeed());
    EXPECT_EQ(hero->JumpForce(), DataManager::PlayerData()->jumpForce());
    EXPECT_EQ(hero->MoveSpeed(), kRun);
    EXPECT_EQ(hero->JumpForce(), kJump);
}

} // namespace
} // namespace game::testing
