// The hero's motor alone, without a scene: steps fed with what the character controller "touched",
// the move taken as asked (the controller's collisions are its own tests' business). What the scene
// tests meet through the buttons (run, jump heights, long jump, wall slide) is in HeroMovementTest;
// here are the rules whose timing or order a scene makes hard to pin: air-jump windows, latched
// taps, wall-jump steering, head bumps and landings, water.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "game/hero/HeroMotor.hpp"
#include "game/hero/RideablePlatform.hpp"

namespace game::testing {
namespace {

constexpr float kMotorStep = 0.02f;
constexpr float kMotorRun = 6, kMotorJump = 12;

HeroMotor::Contacts MotorGround() {
    HeroMotor::Contacts c;
    c.below = c.wasGrounded = true;
    return c;
}
HeroMotor::Contacts MotorAir() {
    return {};
}
HeroMotor::Contacts MotorWallOnTheRight() {
    HeroMotor::Contacts c;
    c.side = c.slidingWall = true;
    return c;
}

struct MotorEventsHeard : HeroMotor::Events {
    std::vector<std::string> said;
    void Flipped() override { said.push_back("flip"); }
    void WallSlide(bool sliding) override {
        if (sliding) said.push_back("slide");
    }
    void Jumped(bool inAir) override { said.push_back(inAir ? "air jump" : "jump"); }
    void HeadBumped(engine::Vec2 v) override { said.push_back("bump " + std::to_string(v.y > 0)); }
    void Landed() override { said.push_back("land"); }
};

class HeroMotorSteps : public ::testing::Test {
protected:
    HeroMotorSteps() { motor.SetSpeeds(kMotorRun, kMotorJump); }

    /// One physics step; the move goes as far as asked and leaves `after`.
    void Step(float axis, const HeroMotor::Contacts& before, const HeroMotor::Contacts& after) {
        now += kMotorStep;
        const HeroMotor::Move m = motor.Steer(axis, before, kMotorStep, now, events);
        moved = m.displacement;
        platform = m.platform;
        motor.Moved(motor.Velocity(), after, events);
    }
    void Steps(int n, float axis, const HeroMotor::Contacts& before, const HeroMotor::Contacts& after) {
        for (int i = 0; i < n; ++i)
            Step(axis, before, after);
    }
    /// Leaves the ground with a take-off jump (the step's move leaves the hero in the air).
    void TakeOff() {
        motor.LatchJumpDown();
        Step(0, MotorGround(), MotorAir());
    }

    HeroMotor motor{HeroMotor::Tuning{}};
    MotorEventsHeard events;
    double now = 100;
    engine::Vec2 moved, platform;
};

TEST_F(HeroMotorSteps, RunsAtItsSpeedTurnsRoundOnceAndMovesByVelocityTimesStep) {
    Step(1, MotorGround(), MotorGround());
    EXPECT_FLOAT_EQ(motor.Velocity().x, kMotorRun);
    EXPECT_FLOAT_EQ(moved.x, kMotorRun * kMotorStep);
    EXPECT_FLOAT_EQ(moved.y, -80 * kMotorStep * kMotorStep) << "gravity before the move";
    EXPECT_EQ(motor.Velocity().y, 0) << "the ground stops the fall";
    EXPECT_TRUE(events.said.empty()) << "facing right already, standing already";
    Steps(3, -0.5f, MotorGround(), MotorGround());
    EXPECT_FLOAT_EQ(motor.Velocity().x, -kMotorRun / 2);
    EXPECT_FALSE(motor.FacingRight());
    EXPECT_EQ(events.said, std::vector<std::string>{"flip"});
}

// After a take-off each air jump must come within nextJumpDelayMax (0.5 s); after walking off a
// ledge the air jump may come any time; a landing gives the air jump back.
struct MotorAirJumpCase {
    const char* name;
    bool tookOff; // false: walked off a ledge
    int stepsInAir;
    bool jumps;
};
class AirJumpWindow : public HeroMotorSteps, public ::testing::WithParamInterface<MotorAirJumpCase> {};

TEST_P(AirJumpWindow, AnAirJumpComesInTimeOrNotAtAll) {
    const MotorAirJumpCase& c = GetParam();
    if (c.tookOff)
        TakeOff();
    else
        Step(0, MotorGround(), MotorAir()); // the ground ends under the feet
    // Hold the first press no longer (no long jump), then fall freely.
    motor.LatchJumpUp();
    Steps(c.stepsInAir, 0, MotorAir(), MotorAir());
    events.said.clear();
    const float before = motor.Velocity().y;
    motor.LatchJumpDown();
    Step(0, MotorAir(), MotorAir());
    if (c.jumps) {
        EXPECT_FLOAT_EQ(motor.Velocity().y, kMotorJump);
        EXPECT_EQ(motor.JumpRemaining(), 0);
        EXPECT_EQ(events.said, std::vector<std::string>{"air jump"});
    } else {
        EXPECT_FLOAT_EQ(motor.Velocity().y, before - 80 * kMotorStep);
        EXPECT_EQ(motor.JumpRemaining(), 1);
        EXPECT_TRUE(events.said.empty());
    }
    // No third jump.
    motor.LatchJumpDown();
    Step(0, MotorAir(), MotorAir());
    EXPECT_LT(motor.Velocity().y, kMotorJump);
    EXPECT_EQ(motor.JumpRemaining(), c.jumps ? 0 : 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, AirJumpWindow,
                         ::testing::Values(MotorAirJumpCase{"SoonAfterATakeOff", true, 10, true},
                                           MotorAirJumpCase{"LateAfterATakeOff", true, 30, false},
                                           MotorAirJumpCase{"LateAfterALedge", false, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroMotorSteps, ATapBetweenTwoStepsJumpsAndEndsTheHoldAtTheNextStep) {
    // Pressed and released within one frame: the press is taken by one step, the release by the next.
    motor.LatchJumpDown();
    motor.LatchJumpUp();
    Step(0, MotorGround(), MotorAir());
    EXPECT_FLOAT_EQ(motor.Velocity().y, kMotorJump);
    Steps(20, 0, MotorAir(), MotorAir());
    EXPECT_FALSE(motor.IsLongJumping()) << "the release ended the hold before the long-jump delay";
    EXPECT_EQ(motor.Gravity(), -80);
}

TEST_F(HeroMotorSteps, AHeldJumpTakesTheLighterGravityAfterItsDelayUntilTheApex) {
    TakeOff();
    Steps(5, 0, MotorAir(), MotorAir());
    EXPECT_FALSE(motor.IsLongJumping()) << "0.1 s of holding is not yet more than the delay";
    Step(0, MotorAir(), MotorAir());
    EXPECT_TRUE(motor.IsLongJumping());
    EXPECT_EQ(motor.Gravity(), -15);
    int steps = 0;
    while (motor.Velocity().y > 0 && steps < 200) {
        EXPECT_EQ(motor.Gravity(), -15);
        Step(0, MotorAir(), MotorAir());
        ++steps;
    }
    EXPECT_EQ(motor.Gravity(), -80) << "the long jump ends at the apex";
    EXPECT_NEAR(steps, 8, 1) << "2.4 units per second left at the switch, 0.3 less a step";
}

TEST_F(HeroMotorSteps, AWallJumpPushesAwayAndTheAxisSteersAgainOnlyAfterItsDelay) {
    Step(1, MotorAir(), MotorAir());
    Steps(20, 1, MotorWallOnTheRight(), MotorWallOnTheRight());
    EXPECT_TRUE(motor.IsWallSliding());
    EXPECT_FLOAT_EQ(motor.Velocity().y, -3) << "the slide's fastest fall";
    motor.LatchJumpDown();
    Step(1, MotorWallOnTheRight(), MotorAir());
    EXPECT_FLOAT_EQ(motor.Velocity().x, -5) << "away from the wall on the right";
    EXPECT_FLOAT_EQ(motor.Velocity().y, kMotorJump) << "no run-up bonus off a wall";
    EXPECT_EQ(motor.JumpRemaining(), 1) << "an air jump is left after a wall jump";
    // The axis still pushes right: the steps until more than 0.2 s has passed keep the jump's speed
    // (eleven steps of 0.02 s in float), the next one steers.
    Steps(11, 1, MotorAir(), MotorAir());
    EXPECT_FLOAT_EQ(motor.Velocity().x, -5);
    Step(1, MotorAir(), MotorAir());
    EXPECT_FLOAT_EQ(motor.Velocity().x, kMotorRun);
}

TEST_F(HeroMotorSteps, AHeadBumpStopsTheRiseAndTakesTheAirJumpAndALandingGivesItBack) {
    TakeOff();
    events.said.clear();
    HeroMotor::Contacts ceiling;
    ceiling.above = true;
    Step(0, MotorAir(), ceiling);
    EXPECT_EQ(events.said, std::vector<std::string>{"bump 1"}) << "told with the rising velocity";
    EXPECT_EQ(motor.Velocity().y, 0);
    EXPECT_EQ(motor.JumpRemaining(), 0);
    motor.LatchJumpDown();
    Step(0, MotorAir(), MotorAir());
    EXPECT_LT(motor.Velocity().y, 0) << "no air jump after a head bump";

    // Falling against the ceiling is no bump; touching down is a landing, once.
    events.said.clear();
    Step(0, MotorAir(), ceiling);
    HeroMotor::Contacts touchDown;
    touchDown.below = true;
    Step(0, MotorAir(), touchDown);
    Steps(3, 0, MotorGround(), MotorGround());
    EXPECT_EQ(events.said, std::vector<std::string>{"land"});
    EXPECT_EQ(motor.JumpRemaining(), 1);
}

TEST_F(HeroMotorSteps, WaterSlowsSpeedsGravitiesAndTheVelocityAndLeavingItRestoresThem) {
    TakeOff();
    Steps(8, 0, MotorAir(), MotorAir()); // held past the long-jump delay
    ASSERT_TRUE(motor.IsLongJumping());
    const engine::Vec2 v = motor.Velocity();
    motor.Slow(0.5f);
    EXPECT_FLOAT_EQ(motor.MoveSpeed(), kMotorRun / 2);
    EXPECT_FLOAT_EQ(motor.JumpForce(), kMotorJump / 2);
    EXPECT_FLOAT_EQ(motor.NormalGravity(), -40);
    EXPECT_FLOAT_EQ(motor.Gravity(), -7.5f) << "the long jump goes on under water, slowed";
    EXPECT_FLOAT_EQ(motor.Velocity().y, v.y / 2);
    motor.Slow(1);
    EXPECT_FLOAT_EQ(motor.MoveSpeed(), kMotorRun);
    EXPECT_FLOAT_EQ(motor.NormalGravity(), -80);
    EXPECT_FLOAT_EQ(motor.Gravity(), -15);
    EXPECT_FLOAT_EQ(motor.StartMoveSpeed(), kMotorRun) << "the profile's speed is kept apart";
}

struct MotorLift : RideablePlatform {
    engine::Vec2 step{0, 0.05f};
    engine::Vec2 dPosition() override { return step; }
};

TEST_F(HeroMotorSteps, ARiddenPlatformsDisplacementIsHandedOnUntilTheHeroLeavesIt) {
    engine::Component owner;
    MotorLift lift;
    motor.AttachPlatform(owner, lift);
    Step(0, MotorGround(), MotorGround());
    EXPECT_EQ(platform, lift.step);
    EXPECT_EQ(motor.Velocity().x, 0) << "the platform's share is not the hero's velocity";
    motor.DetachPlatform();
    Step(0, MotorGround(), MotorGround());
    EXPECT_EQ(platform, engine::Vec2{});
    EXPECT_FALSE(motor.StandingOnPlatform());
}

TEST_F(HeroMotorSteps, APlatformFreedUnderTheHeroStopsCarryingIt) {
    auto owner = std::make_unique<engine::Component>();
    MotorLift lift;
    motor.AttachPlatform(*owner, lift);
    Step(0, MotorGround(), MotorGround());
    ASSERT_EQ(platform, lift.step);
    owner.reset(); // gone with its rider detector, which never detached the hero
    Steps(3, 0, MotorGround(), MotorGround());
    EXPECT_EQ(platform, engine::Vec2{}) << "the last displacement is not added again";
    EXPECT_FALSE(motor.StandingOnPlatform());
    EXPECT_EQ(motor.PlatformOwner(), nullptr);
}

} // namespace
} // namespace game::testing
