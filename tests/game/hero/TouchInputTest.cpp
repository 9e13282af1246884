// The on-screen buttons and the smoothed axis, pressed through the controls the keyboard, gamepad
// and replay use, in a developer scene with the real touch-controls template.
#include "game/hero/TouchInput.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/hero/InputController.hpp"
#include "game/hero/TouchControlsVisibility.hpp"
#include "game/hero/VirtualButton.hpp"
#include "tests/game/hero/HeroScene.hpp"

namespace game::testing {
namespace {

// One press (down true) or release of a named control. It is sent just before the frame of that
// number runs, so that frame already answers to it.
struct AxisEvent {
    int frame;
    const char* control;
    bool down;
};
// The axis value expected once the frame of that number has run. Checks must be listed by rising
// frame: the test walks them with one cursor, so an entry out of order would block the ones after
// it from being compared.
struct AxisCheck {
    int frame;
    float axis;
};
struct AxisCase {
    const char* name;
    // The player's 0 to 1 setting, not the rate itself: 0 gives 3 units per second and 1 gives 5.
    float sensitivity01;
    std::vector<AxisEvent> events;
    std::vector<AxisCheck> checks;
};
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchAxis : public HeroScene, public ::testing::WithParamInterface<AxisCase> {};

// Plays the events frame by frame and compares the axis at the listed frames. At setting 1 the
// rate is 5, so frame 0 ends at 5/60, frame 5 (the sixth frame held) at 0.5 and frame 11 at 1,
// where it stays.
TEST_P(TouchAxis, FollowsTheDirectionButtons) {
    Load("dev/flat");
    ASSERT_NE(TouchInput::Instance, nullptr);
    ASSERT_NE(InputController::instance, nullptr);
    TouchInput::Instance->SetSensitivity01(GetParam().sensitivity01);
    Frames(5);
    // The run ends at the last check, so an event after it would never be played.
    int last = 0;
    for (auto c : GetParam().checks)
        last = std::max(last, c.frame);
    size_t next = 0;
    for (int frame = 0; frame <= last; ++frame) {
        // Events of the same frame go out in list order. Switching sides in frame 9 sends the
        // release of right and then the press of left; that frame reads 0, and the ramp to the
        // left starts from there in frame 10.
        for (auto& e : GetParam().events)
            if (e.frame == frame) (e.down ? Press(e.control) : Release(e.control));
        Frame();
        for (; next < GetParam().checks.size() && GetParam().checks[next].frame == frame; ++next)
            EXPECT_NEAR(InputController::instance->horizontal, GetParam().checks[next].axis, 1e-4f)
                << "frame " << frame;
    }
}
// Frames are 1/60 s; the axis moves by sensitivity / 60 per frame held and 3 / 60 per frame released.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchAxis,
    ::testing::Values(
        AxisCase{"rampRight", 1, {{0, "right", true}}, {{0, 5.f / 60}, {5, 0.5f}, {11, 1}, {40, 1}}},
        AxisCase{"releaseFallsToZeroWithoutOvershoot",
                 1,
                 {{0, "right", true}, {20, "right", false}},
                 {{19, 1}, {29, 0.5f}, {39, 0}, {60, 0}}},
        AxisCase{"switchingCutsToZeroThenRamps",
                 1,
                 {{0, "right", true}, {9, "right", false}, {9, "left", true}},
                 {{8, 0.75f}, {9, 0}, {10, -5.f / 60}, {30, -1}}},
        AxisCase{"bothHeldSteerLeft", 1, {{0, "right", true}, {0, "left", true}}, {{5, -0.5f}}},
        AxisCase{"lowestSensitivity", 0, {{0, "right", true}}, {{9, 0.5f}, {19, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TouchButtons : public HeroScene {};

// Tells the held state from the edges: Hold() lasts as long as the press, while jumpDown, jumpUp
// and fire are true for a single frame. The button's image goes from alpha 0.5 to 1 while held.
TEST_F(TouchButtons, PressedButtonsShowFullAlphaAndReportOneFrameEdges) {
    Load("dev/flat");
    auto* jump = w.FindByName("Jump")->GetComponent<VirtualButton>();
    auto* image = w.FindByName("Jump")->GetComponent<engine::Image>();
    Frames(2);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    Press("jump");
    Frame();
    EXPECT_TRUE(jump->Hold());
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_TRUE(InputController::instance->jumpDown);
    Frame();
    EXPECT_FALSE(InputController::instance->jumpDown) << "a press shows in one frame";
    EXPECT_TRUE(jump->Hold());
    Release("jump");
    Frame();
    EXPECT_TRUE(InputController::instance->jumpUp);
    EXPECT_FALSE(jump->Hold());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    // The attack button is not let go before the second check, so fire turning false there proves
    // that it is an edge and not a hold.
    Press("attack");
    Frame();
    EXPECT_TRUE(InputController::instance->fire);
    Frame();
    EXPECT_FALSE(InputController::instance->fire);
}

TEST_F(TouchButtons, ShownOnlyToAFingerAndHiddenAgainByAKeyOrAPad) {
    Load("dev/flat");
    auto* group = w.FindByName("TouchControls")->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Feeds raw SDL events through the same entry as real ones. SDL_Event is a union, so just the
    // member belonging to the type is filled in. Finger positions are fractions of the window, so
    // 0.5 is its middle.
    auto event = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 1;
            e.tfinger.x = e.tfinger.y = 0.5f;
        } else if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
            e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        } else {
            // The same id that is given to AttachVirtualPad below, so the button events belong to
            // that pad.
            e.cbutton.which = 7;
            e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        }
        input->HandleEvent(e);
    };
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "nobody has touched the screen: they cover nothing";
    // Hidden, they still steer: the keyboard and the replay press the same buttons.
    const float x0 = Feet().x;
    Press("right");
    Frames(30);
    Release("right");
    EXPECT_GT(Feet().x, x0 + 1);

    event(SDL_FINGERDOWN);
    event(SDL_FINGERUP);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "a finger brings them";
    event(SDL_KEYDOWN);
    event(SDL_KEYUP);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "a key sends them away";
    // The finger brings the buttons back before the pad is tried; otherwise alpha 0 at the end
    // could still be the work of the key.
    event(SDL_FINGERDOWN);
    event(SDL_FINGERUP);
    Frames(30);
    input->AttachVirtualPad(7);
    event(SDL_CONTROLLERBUTTONDOWN);
    event(SDL_CONTROLLERBUTTONUP);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "so does a gamepad";
}

// Press and release both arrive before one frame runs, so that frame has to report both edges; a
// plain look at the button's state at the frame would miss the tap entirely.
TEST_F(TouchButtons, ATapWithinOneFrameLatchesOnlyThePressSoTheJumpCountsAsHeld) {
    Load("dev/flat");
    Frames(10);
    Press("jump");
    Release("jump");
    Frame();
    EXPECT_TRUE(InputController::instance->jumpDown);
    EXPECT_TRUE(InputController::instance->jumpUp);
    bool longJump = false;
    for (int i = 0; i < 30; ++i) {
        Frame();
        // One frame with the gravity of a held jump is enough, so the flag latches. The float
        // compares exactly because -15 has an exact representation.
        longJump = longJump || hero->CurrentGravity() == -15;
    }
    EXPECT_TRUE(longJump);
}

TEST_F(TouchButtons, SleepingInputStaysAtRest) {
    Load("dev/flat");
    Frames(10);
    float x = Feet().x;
    // Sleep comes before the presses, so they reach an input that is already asleep. The axis must
    // then be exactly 0, not merely small, and standing on the ground after a second rules out a
    // jump.
    InputController::instance->Sleep();
    Press("right");
    Press("jump");
    Seconds(1);
    EXPECT_EQ(InputController::instance->horizontal, 0);
    EXPECT_FALSE(InputController::instance->jumpDown);
    EXPECT_NEAR(Feet().x, x, 1e-5f);
    EXPECT_TRUE(mover->isBelow());
}

// The rate is 3 + 2 x the setting, with the setting clamped to 0..1 first: 0.5 gives 4, while -1
// and 2 give the ends, 3 and 5. The getter returns the clamped setting, not what was passed in.
TEST_F(TouchButtons, SensitivityMapsFromZeroToOne) {
    Load("dev/flat");
    TouchInput& t = *TouchInput::Instance;
    for (auto [v, s] : {std::pair{0.f, 3.f}, {0.5f, 4.f}, {1.f, 5.f}, {-1.f, 3.f}, {2.f, 5.f}}) {
        t.SetSensitivity01(v);
        EXPECT_FLOAT_EQ(t.Sensitivity(), s) << v;
        EXPECT_FLOAT_EQ(t.GetSensitivity01(), std::clamp(v, 0.f, 1.f)) << v;
    }
}

} // namespace
} // namespace game::testing
