// Smooth drawing: an object that moves in fixed steps is drawn between its last two step positions,
// by how far the frame's clock has gone past the last step; where it is for the game never changes.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"

namespace engine {
namespace {

class StepMover : public Component {
public:
    Vec2 perStep{0.1f, 0};
    void FixedUpdate() override { object().Translate(perStep); }
};

TEST(InterpolationTest, DrawnBetweenTheLastTwoStepsAndWhereItIsAfterAMoveBetweenThem) {
    World w;
    w.SetFixedDelta(0.02f);
    Object* o = w.CreateObject("Mover");
    Object* child = w.CreateObject("Sprite", o);
    o->AddComponent<StepMover>();
    o->SetInterpolated(true);
    w.Frame(0.02f); // the first step only notes where it is
    w.Frame(0.02f);
    ASSERT_NEAR(o->Position2().x, 0.2f, 1e-5f);

    // Half a step past the last one: halfway from the step before.
    w.Frame(0.01f);
    EXPECT_NEAR(Time::FixedAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(o->Position2().x, 0.2f, 1e-5f) << "the game sees the stepped position";
    EXPECT_NEAR(o->DrawShift().x, -0.05f, 1e-5f);
    EXPECT_NEAR(child->DrawShift().x, -0.05f, 1e-5f) << "children are drawn with it";

    // A move between steps (a teleport in Update) is drawn where it lands.
    o->SetPosition(Vec2{5, 0});
    EXPECT_EQ(o->DrawShift().x, 0);
    // A jump of more than kMaxInterpolatedStep in one step is not smeared over the frames after it.
    o->GetComponent<StepMover>()->perStep = {3, 0};
    w.Frame(0.01f);
    w.Frame(0.005f);
    EXPECT_EQ(o->DrawShift().x, 0);

    // Switched off, it is drawn where it is; draw offsets add up the chain.
    o->GetComponent<StepMover>()->perStep = {0.1f, 0};
    w.Frame(0.02f);
    w.Frame(0.01f);
    ASSERT_NE(o->DrawShift().x, 0);
    o->SetInterpolated(false);
    o->SetDrawOffset({0, 1});
    child->SetDrawOffset({0, 0.5f});
    EXPECT_EQ(child->DrawShift(), (Vec2{0, 1.5f}));
}

} // namespace
} // namespace engine
