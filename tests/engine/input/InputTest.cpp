// Logical controls from keyboard, gamepad, pointers and the replay script.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/LoadError.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"

namespace engine {
namespace {

// A key event as SDL sends it. The repeat flag marks the extra key-downs that come while a key
// stays held, which must not count as new presses.
SDL_Event Key(SDL_Scancode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The default pad id is the one InputWithPad attaches; an event with another id would come from a
// pad that was not added.
SDL_Event PadButtonEvent(SDL_GameControllerButton b, bool down, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}
// Stick positions are signed 16-bit, from -32768 (full left or up) to 32767, with 0 at the centre.
SDL_Event Axis(SDL_GameControllerAxis a, Sint16 v, SDL_JoystickID pad = 7) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = v;
    return e;
}

// A stand-in for a connected pad: tests have no controller, so the pad is added through the test hook.
struct InputWithPad : Input {
    InputWithPad() { AttachVirtualPad(7); }
};

// One row of the default binding table: the events are fed in within a single frame, and then the
// named controls, and no others, must be held.
struct BindingCase {
    const char* what;
    std::vector<SDL_Event> events;
    const char* control;
    const char* also = ""; // a second control the same source presses
};

TEST(InputBindings, DefaultBindingsPressTheirControls) {
    const BindingCase cases[] = {
        {"left arrow", {Key(SDL_SCANCODE_LEFT, true)}, "left"},
        {"A", {Key(SDL_SCANCODE_A, true)}, "left"},
        {"right arrow", {Key(SDL_SCANCODE_RIGHT, true)}, "right"},
        {"D", {Key(SDL_SCANCODE_D, true)}, "right"},
        {"space", {Key(SDL_SCANCODE_SPACE, true)}, "jump"},
        {"W", {Key(SDL_SCANCODE_W, true)}, "jump"},
        {"up arrow", {Key(SDL_SCANCODE_UP, true)}, "jump", "up"},
        {"down arrow", {Key(SDL_SCANCODE_DOWN, true)}, "down"},
        {"S", {Key(SDL_SCANCODE_S, true)}, "down"},
        {"Enter", {Key(SDL_SCANCODE_RETURN, true)}, "submit"},
        {"X", {Key(SDL_SCANCODE_X, true)}, "attack"},
        {"J", {Key(SDL_SCANCODE_J, true)}, "attack"},
        {"P", {Key(SDL_SCANCODE_P, true)}, "pause"},
        {"Escape", {Key(SDL_SCANCODE_ESCAPE, true)}, "back"},
        {"pad A", {PadButtonEvent(SDL_CONTROLLER_BUTTON_A, true)}, "jump", "submit"},
        {"pad X", {PadButtonEvent(SDL_CONTROLLER_BUTTON_X, true)}, "attack"},
        {"pad Start", {PadButtonEvent(SDL_CONTROLLER_BUTTON_START, true)}, "pause"},
        {"pad B", {PadButtonEvent(SDL_CONTROLLER_BUTTON_B, true)}, "back"},
        {"d-pad left", {PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)}, "left"},
        {"d-pad right", {PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, "right"},
        {"d-pad up", {PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, "up"},
        {"d-pad down", {PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)}, "down"},
        {"stick left", {Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)}, "left"},
        {"stick right", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)}, "right"},
    };
    // A fresh Input for each row keeps a key held by one row from pressing controls in the next.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputWithPad in;
        in.BeginFrame();
        for (auto& e : c.events)
            in.HandleEvent(e);
        // Going through all the default controls, not just the expected ones, also catches a key
        // bound to one control too many.
        for (auto* name : Input::DefaultControlNames()) {
            // The string_view makes this a comparison of the text; two plain char pointers would
            // be compared by address.
            bool expected = std::string_view(name) == c.control || std::string_view(name) == c.also;
            EXPECT_EQ(in.ControlHeld(name), expected) << name;
            EXPECT_EQ(in.ControlPressed(name), expected) << name;
        }
        // No release was sent, so the new frame keeps the control held but clears the edge.
        in.BeginFrame();
        EXPECT_TRUE(in.ControlHeld(c.control));
        EXPECT_FALSE(in.ControlPressed(c.control)) << "pressed lasts one frame";
    }
}

// A control is held while at least one of its sources is down. Space and the pad's A both hold
// jump, so letting go of Space changes nothing, and the release edge comes with A.
TEST(InputBindings, ControlIsReleasedOnlyWhenItsLastSourceLetsGo) {
    InputWithPad in;
    in.BeginFrame();
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    in.HandleEvent(PadButtonEvent(SDL_CONTROLLER_BUTTON_A, true));
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, true, /*repeat*/ true));
    // (The pad's A also presses "submit": only jump's own edges count here.)
    const int jump = in.ControlIndex("jump");
    // The list holds the edges of the whole frame. Space gives one for jump and A gives one for
    // submit, so the total is two but jump's share must be one.
    ASSERT_EQ(std::count_if(in.ControlChanges().begin(), in.ControlChanges().end(),
                            [&](const ControlChange& c) { return c.control == jump; }),
              1)
        << "a second source and key repeat do not press again";
    in.BeginFrame();
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, false));
    EXPECT_TRUE(in.ControlHeld("jump"));
    EXPECT_FALSE(in.ControlReleased("jump"));
    in.HandleEvent(PadButtonEvent(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(in.ControlHeld("jump"));
    EXPECT_TRUE(in.ControlReleased("jump"));
}

TEST(InputBindings, StickBelowThresholdAndBackToCentreLetGo) {
    InputWithPad in;
    in.BeginFrame();
    // About a quarter of the way to the left, which is still too little to press the control.
    in.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, -8000));
    EXPECT_FALSE(in.ControlHeld("left"));
    in.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    EXPECT_TRUE(in.ControlHeld("left"));
    // The negative side reaches one step further than the positive one. Dividing -32768 by 32767
    // would give about -1.00003, which this comparison rejects, so full left has to come out as
    // -1.
    EXPECT_FLOAT_EQ(in.LeftStick().x, -1);
    in.HandleEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    EXPECT_FALSE(in.ControlHeld("left"));
    EXPECT_TRUE(in.ControlReleased("left"));
}

// A pad that is pulled out sends no button-up for what was held, so the removal itself has to
// release its controls, with a normal release edge, or the player would keep running right.
TEST(InputBindings, UnpluggedPadLetsGoOfItsControls) {
    InputWithPad in;
    in.BeginFrame();
    in.HandleEvent(PadButtonEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    ASSERT_TRUE(in.ControlHeld("right"));
    in.BeginFrame();
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removal event this is the instance id, the same number that the button events carry.
    e.cdevice.which = 7;
    in.HandleEvent(e);
    EXPECT_EQ(in.GamepadCount(), 0);
    EXPECT_TRUE(in.ControlReleased("right"));
}

// A press and release between two frames leaves the control not held when the game looks, so the
// tap shows up just in the edges. Both flags are set in that frame, and the change list keeps
// their order.
TEST(InputBindings, TapWithinOneFrameShowsPressAndReleaseInOrder) {
    Input in;
    in.BeginFrame();
    in.HandleEvent(Key(SDL_SCANCODE_X, true));
    in.HandleEvent(Key(SDL_SCANCODE_X, false));
    EXPECT_TRUE(in.ControlPressed("attack"));
    EXPECT_TRUE(in.ControlReleased("attack"));
    EXPECT_FALSE(in.ControlHeld("attack"));
    auto ch = in.ControlChanges();
    ASSERT_EQ(ch.size(), 2u);
    EXPECT_EQ(in.ControlName(ch[0].control), "attack");
    EXPECT_TRUE(ch[0].pressed);
    EXPECT_FALSE(ch[1].pressed);
    in.BeginFrame();
    EXPECT_TRUE(in.ControlChanges().empty());
}

// Back acts on the release, not on the press. The flag is up for the frame in which the key is let
// go and cleared by the next BeginFrame, so one press of back cannot close two things.
TEST(InputBindings, BackReleaseCountsOnceFromEachBackKey) {
    const std::pair<const char*, std::vector<SDL_Event>> cases[] = {
        {"Escape", {Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false)}},
        {"system back", {Key(SDL_SCANCODE_AC_BACK, true), Key(SDL_SCANCODE_AC_BACK, false)}},
        {"pad B",
         {PadButtonEvent(SDL_CONTROLLER_BUTTON_B, true), PadButtonEvent(SDL_CONTROLLER_BUTTON_B, false)}},
    };
    for (auto& [what, events] : cases) {
        SCOPED_TRACE(what);
        InputWithPad in;
        in.BeginFrame();
        in.HandleEvent(events[0]);
        EXPECT_FALSE(in.BackReleased()) << "the press is not the release";
        in.BeginFrame();
        in.HandleEvent(events[1]);
        EXPECT_TRUE(in.BackReleased());
        in.BeginFrame();
        EXPECT_FALSE(in.BackReleased());
    }
}

TEST(InputBindings, RebindingReplacesDefaults) {
    Input in;
    in.ClearBindings("jump");
    in.BindKey("jump", SDL_SCANCODE_K);
    in.BeginFrame();
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    EXPECT_FALSE(in.ControlHeld("jump"));
    in.HandleEvent(Key(SDL_SCANCODE_K, true));
    EXPECT_TRUE(in.ControlHeld("jump"));
    // The raw key state is kept apart from the bindings: Space no longer presses jump, yet it
    // still reads as held.
    EXPECT_TRUE(in.KeyHeld(SDL_SCANCODE_SPACE));
}

// Once the window has lost focus, the key-up and button-up may go elsewhere. The loss therefore
// ends both as if they had been let go, with the usual release edges, so that nothing stays stuck.
TEST(InputBindings, LosingFocusLetsGoOfKeysAndPointers) {
    Input in;
    in.BeginFrame();
    in.HandleEvent(Key(SDL_SCANCODE_RIGHT, true));
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    in.HandleEvent(m);
    in.BeginFrame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.HandleEvent(focus);
    EXPECT_FALSE(in.ControlHeld("right"));
    EXPECT_TRUE(in.ControlReleased("right"));
    EXPECT_TRUE(in.KeyReleased(SDL_SCANCODE_RIGHT));
    // The pointer is still listed in the frame of its release, which is what lets it be looked up
    // and dereferenced here.
    EXPECT_TRUE(in.FindPointer(Input::MousePointerId)->up);
}

TEST(InputPointers, MouseAndFingersAreSeparatePointers) {
    Input in;
    in.SetWindowSize({1000, 500});
    in.BeginFrame();
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 10;
    m.button.y = 20;
    in.HandleEvent(m);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 42;
    // Finger positions are fractions of the window, unlike the mouse's pixels. With a window of
    // 1000 by 500, 0.5 and 0.25 become the point 500, 125 checked below.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    in.HandleEvent(f);
    SDL_Event fromTouch = m; // SDL's mouse copy of a finger must not make a third pointer
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    in.HandleEvent(fromTouch);
    ASSERT_EQ(in.Pointers().size(), 2u);
    auto* finger = in.FindPointer(42);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->position, Vec2(500, 125));
    EXPECT_TRUE(finger->down && finger->held);

    in.BeginFrame();
    f.type = SDL_FINGERUP;
    in.HandleEvent(f);
    EXPECT_TRUE(in.FindPointer(42)->up);
    EXPECT_FALSE(in.FindPointer(42)->held);
    // With no new mouse event this frame the mouse's down edge is over, but its button is still
    // held; the finger's release must not touch it.
    EXPECT_FALSE(in.FindPointer(Input::MousePointerId)->down);
    EXPECT_TRUE(in.FindPointer(Input::MousePointerId)->held);
    in.BeginFrame();
    EXPECT_EQ(in.FindPointer(42), nullptr) << "a lifted finger is gone the frame after";
}

// ---------------------------------------------------------------- the replay script

TEST(InputScriptParse, ReadsEveryKindOfLine) {
    // Eight lines give six actions, since the comment and the blank line give none. Leading
    // spaces, a trailing comment and a Windows line end must not get into the names, and the last
    // line is out of order on purpose.
    auto s = InputScript::Parse("# a comment\n"
                                "\n"
                                "  120 down right   # trailing comment\n"
                                "190 up right\r\n"
                                "300 click ButtonPause\n"
                                "400 tap 640 360.5\n"
                                "410 key Escape down\n"
                                "180 down jump\n",
                                "play.txt");
    auto a = s.Actions();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].frame, 120u);
    EXPECT_EQ(a[0].kind, InputScript::Kind::Down);
    EXPECT_EQ(a[0].name, "right");
    EXPECT_EQ(a[1].frame, 180u) << "actions are kept in frame order";
    // The line number is the one in the text, with comments and blank lines counted, and it stays
    // with the action after sorting. That way a message can still point at the right place.
    EXPECT_EQ(a[1].line, 8);
    EXPECT_EQ(a[2].kind, InputScript::Kind::Up);
    EXPECT_EQ(a[3].kind, InputScript::Kind::Click);
    EXPECT_EQ(a[3].name, "ButtonPause");
    EXPECT_EQ(a[4].kind, InputScript::Kind::Tap);
    EXPECT_EQ(a[4].point, Vec2(640, 360.5f));
    EXPECT_EQ(a[5].kind, InputScript::Kind::KeyDown);
    EXPECT_EQ(s.LastFrame(), 410u);
}

// Each row pairs a bad line with a piece of the message it must give. The piece tells which check
// caught it: "12 jump" gets past the frame number and fails on the action, while "12x down jump"
// already fails on the number.
TEST(InputScriptParse, MalformedLinesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"down jump", "frame number"},
        {"-5 down jump", "frame number"},
        {"0 down jump", "counted from 1"},
        {"12x down jump", "frame number"},
        {"12", "action"},
        {"12 jump", "unknown action"},
        {"12 down", "down|up CONTROL"},
        {"12 down jmup", "unknown control"},
        {"12 up jump now", "down|up CONTROL"},
        {"12 click", "click OBJECT_NAME"},
        {"12 tap 10", "tap X Y"},
        {"12 tap ten 10", "two numbers"},
        {"12 key NoSuchKey down", "unknown key"},
        {"12 key Escape sideways", "down or up"},
        {"+ down jump", "frame number"},
        {"+x down jump", "frame number"},
        {"+-3 down jump", "frame number"},
        {"z>=3 down jump", "frame number"},
        {"x=>3 down jump", "frame number"},
        {"x>= down jump", "frame number"},
        {"x>=ten down jump", "frame number"},
        {"grounded", "action"},
        {"on-platform jump", "unknown action"},
        {"scene= click ButtonMap", "scene=NAME"},
        {"scene=1-1", "action"},
        {"0! click ButtonMap", "counted from 1"},
        {"! click ButtonMap", "frame number"},
        {"x! click ButtonMap", "frame number"},
        {"shot<= down jump", "frame number"},
        {"shots<=2 down jump", "frame number"},
        {"kills=>3 down right", "frame number"},
        {"grounded! down jump", "frame number"},
        {"kills>=3!! down right", "frame number"},
    };
    for (auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        try {
            InputScript::Parse(std::string("10 down left\n# note\n") + line + "\n", "run.input");
            // Reached when Parse took the line without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "run.input");
            EXPECT_EQ(e.Place(), "line 3");
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// The triggers that can stand in place of a frame number. All but the last two lines differ in
// their action as well, which shows that the trigger does not affect how the rest of the line is
// read.
TEST(InputScriptParse, ReadsEveryKindOfTrigger) {
    auto s = InputScript::Parse("+30 down right\n"
                                "x>=12.5 down jump\n"
                                "x<=3 up jump\n"
                                "y>=4 up right\n"
                                "y<=-2.25 down left\n"
                                "grounded up left\n"
                                "on-platform click ButtonPause\n"
                                "shot<=1.65 down jump\n"
                                "kills>=3! down right\n",
                                "play.txt");
    using W = InputScript::When;
    using Q = InputScript::Quantity;
    struct Expected {
        W when;
        Q quantity;
        float threshold;
    };
    // The quantity and threshold in the first row are fillers. A "+30" line watches nothing, so
    // its quantity is not compared below, and its 30 is found in the frame field instead.
    const Expected expected[] = {{W::After, Q::X, 0},         {W::AtLeast, Q::X, 12.5f}, {W::AtMost, Q::X, 3},
                                 {W::AtLeast, Q::Y, 4},       {W::AtMost, Q::Y, -2.25f}, {W::Flag, Q::Grounded, 0},
                                 {W::Flag, Q::OnPlatform, 0}, {W::AtMost, Q::Shot, 1.65f},
                                 {W::AtLeast, Q::Kills, 3}};
    auto a = s.Actions();
    ASSERT_EQ(a.size(), std::size(expected));
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].line);
        EXPECT_EQ(a[i].when, expected[i].when);
        if (a[i].when != W::After) {
            EXPECT_EQ(a[i].quantity, expected[i].quantity);
        }
        // An exact comparison is fine here: reading "1.65" must give the float nearest to it, the
        // same one the literal gives.
        EXPECT_EQ(a[i].threshold, expected[i].threshold);
    }
    EXPECT_EQ(a[0].frame, 30u);
    EXPECT_EQ(a[6].kind, InputScript::Kind::Click);
    EXPECT_FALSE(a[7].drops);
    EXPECT_TRUE(a[8].drops);
    // The 30 of "+30" is a distance from the line before it, so it does not count as a frame of
    // the run.
    EXPECT_EQ(s.LastFrame(), 0u) << "no line names a frame";
}

TEST(InputScriptParse, MissingFileIsALoadError) {
    // A wrong path must stop with an error; an empty script in its place would play nothing and
    // look like a run without input.
    EXPECT_THROW(InputScript::Load(std::string(SB_BINARY_DIR) + "/no-such.input"), LoadError);
}

// A probe that notes on which frames the game saw "jump" held during Update.
struct JumpProbe : Component {
    std::vector<uint64_t> heldFrames, pressedFrames;
    void Update() override {
        auto& in = Input::Of(world());
        if (in.ControlHeld("jump")) heldFrames.push_back(Time::FrameCount());
        if (in.ControlPressed("jump")) pressedFrames.push_back(Time::FrameCount());
    }
};

// Runs the script through a real world's frames. The press on frame 120 must be seen by Update in
// that same frame, and the release on 123 means that 122 is the last frame held.
TEST(InputScriptReplay, ActionsLandOnTheirOwnFrame) {
    World w;
    auto script = InputScript::Parse("120 down jump\n123 up jump\n", "t.input");
    Input& in = Input::Of(w);
    w.AddSystem(Phase::PreUpdate, [&] {
        // BeginFrame has to come before Apply, because it clears the edges of the last frame and
        // would otherwise wipe those the script has just made.
        in.BeginFrame();
        script.Apply(Time::FrameCount(), in);
    });
    auto* probe = w.CreateObject("probe")->AddComponent<JumpProbe>();
    for (int i = 0; i < 130; ++i)
        w.Frame(1 / 60.f);
    EXPECT_EQ(probe->heldFrames, (std::vector<uint64_t>{120, 121, 122}));
    EXPECT_EQ(probe->pressedFrames, (std::vector<uint64_t>{120}));
}

// The script is one more source of a control, beside the keys. Its press adds no second edge while
// the arrow key is down, and its release leaves the control to the key.
TEST(InputScriptReplay, ScriptedControlsMergeWithKeysLikeAnotherKey) {
    Input in;
    auto script = InputScript::Parse("1 down left\n2 up left\n", "t.input");
    in.BeginFrame();
    in.HandleEvent(Key(SDL_SCANCODE_LEFT, true));
    script.Apply(1, in);
    EXPECT_EQ(in.ControlChanges().size(), 1u);
    in.BeginFrame();
    script.Apply(2, in);
    EXPECT_TRUE(in.ControlHeld("left")) << "the key still holds it";
}

// A tap is one script line but lasts over frames: down on 5, up on 6 without a line for it, and
// gone on 7. A click is not a pointer at all; its object name waits in a queue until somebody
// takes it.
TEST(InputScriptReplay, TapGoesDownScaledAndUpNextFrameAndClicksAreQueued) {
    Input in;
    in.SetWindowSize({2560, 1440});
    auto script = InputScript::Parse(
        "5 tap 640 360\n5 click ButtonPause\n6 key Escape down\n7 key Escape up\n", "t.input");
    in.BeginFrame();
    // The last argument is the size the script's coordinates are written for. The window is twice
    // that in both directions, so 640, 360 lands on 1280, 720.
    script.Apply(5, in, {1280, 720});
    const Pointer* p = in.FindPointer(Input::TapPointerId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, Vec2(1280, 720));
    EXPECT_TRUE(p->down);
    EXPECT_EQ(in.TakeClicks(), std::vector<std::string>{"ButtonPause"});
    // Taking the clicks empties the queue, so one click cannot be handled twice.
    EXPECT_TRUE(in.TakeClicks().empty());
    in.BeginFrame();
    script.Apply(6, in, {1280, 720});
    p = in.FindPointer(Input::TapPointerId);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->up);
    EXPECT_FALSE(p->held);
    EXPECT_TRUE(in.ControlPressed("back"));
    in.BeginFrame();
    script.Apply(7, in, {1280, 720});
    EXPECT_TRUE(in.BackReleased());
    EXPECT_EQ(in.FindPointer(Input::TapPointerId), nullptr);
}

// The subject a script's conditions watch, moved by hand frame by frame.
struct ScriptedRun {
    Input in;
    InputScript script;
    // Starts as a default subject. Resetting the optional is how a test says that there is nobody
    // to watch.
    std::optional<InputScript::Subject> subject = InputScript::Subject{};
    std::vector<uint64_t> firedOn; // the frame each line fired on, in order

    // The source captures this object and is asked again as the script runs, so changes to the
    // subject take effect at once. For the same reason a run has to stay where it was built and
    // not be copied or moved.
    explicit ScriptedRun(const char* text) : script(InputScript::Parse(text, "t.input")) {
        script.SetSubjectSource([this] { return subject; });
    }
    // Plays one frame in the game's order, input first and script second. Comparing the fired
    // count before and after gives one entry for each line passed, so a frame with three lines
    // appears three times.
    void Frame(uint64_t frame) {
        in.BeginFrame();
        size_t before = script.FiredCount();
        script.Apply(frame, in);
        for (size_t i = before; i < script.FiredCount(); ++i)
            firedOn.push_back(frame);
    }
};

TEST(InputScriptReplay, EachLineWaitsForTheOneBeforeThenForItsTrigger) {
    ScriptedRun run("10 down right\n"
                    "x>=5 down jump       # met since frame 5, fires once line 1 has\n"
                    "+3 up jump\n"
                    "grounded up right\n"
                    "+0 down left         # the same frame as the line before\n"
                    "on-platform up left\n"
                    "y<=-1 down attack\n"
                    "40 up attack         # a frame already passed fires at once\n"
                    "x<=2 down jump\n");
    for (uint64_t f = 1; f <= 80; ++f) {
        run.subject->position.x = static_cast<float>(f); // walks right one unit a frame ...
        if (f >= 50) run.subject->position.x = 100.0f - static_cast<float>(f); // ... then back to x 20
        run.subject->grounded = f >= 20;
        // True on frames 30 and 31 alone. The line is already waiting by then, because the two
        // before it fired on 20.
        run.subject->onPlatform = f >= 30 && f < 32;
        run.subject->position.y = f >= 45 ? -1.5f : 0.0f;
        run.Frame(f);
    }
    // On 45 the y condition is met, and "40" has passed, so both fire. The last line's condition
    // held on frames 1 and 2, but its turn had not come; later x falls no lower than 20.
    EXPECT_EQ(run.firedOn, (std::vector<uint64_t>{10, 10, 13, 20, 20, 30, 45, 45}))
        << "x<=2 is never met: the last line waits";
    for (const char* control : {"right", "left", "jump", "attack"})
        EXPECT_FALSE(run.in.ControlHeld(control)) << control << " was let go";
}

// With no subject a condition counts as not met instead of being tested against zeros. The subject
// appears on frame 6, already grounded, so the first line fires then and "+2" follows on 8.
TEST(InputScriptReplay, ConditionsWaitWhileThereIsNoSubject) {
    ScriptedRun run("grounded down jump\n+2 up jump\n");
    run.subject.reset();
    for (uint64_t f = 1; f <= 5; ++f)
        run.Frame(f);
    EXPECT_TRUE(run.firedOn.empty());
    run.subject = InputScript::Subject{{0, 0}, true, false};
    for (uint64_t f = 6; f <= 10; ++f)
        run.Frame(f);
    EXPECT_EQ(run.firedOn, (std::vector<uint64_t>{6, 8}));
}

// Sorting stays within a stretch of numbered lines. 20 and 10 change places, but "5 up jump" may
// not move ahead of the condition written before it. It waits for x to reach 30 and then fires at
// once, as frame 5 has long passed.
TEST(InputScriptReplay, FrameNumbersBetweenTriggersKeepFrameOrder) {
    // The numbered lines before the condition fire by frame number; the one after it follows it.
    ScriptedRun run("20 down jump\n10 down left\nx>=30 up left\n5 up jump\n");
    for (uint64_t f = 1; f <= 40; ++f) {
        run.subject->position.x = static_cast<float>(f);
        run.Frame(f);
    }
    EXPECT_EQ(run.firedOn, (std::vector<uint64_t>{10, 20, 30, 30}));
    auto a = run.script.Actions();
    EXPECT_EQ(a[0].frame, 10u);
    EXPECT_EQ(a[1].frame, 20u);
    EXPECT_EQ(run.script.LastFrame(), 20u);
}

// A scene trigger waits for its scene; after it, frame numbers count from the frame it fired on, so
// a level's own recording plays the same after any way to the level. Two scenes in a row: each
// restarts the count.
TEST(InputScriptReplay, FrameNumbersAfterASceneTriggerCountFromThatScenesFirstFrame) {
    ScriptedRun run("5 tap 10 10\n"
                    "scene=1-1 down right   # frame 1 of 1-1\n"
                    "3 down jump\n"
                    "+2 up jump\n"
                    "x>=50 up right\n"
                    "10 click ButtonMap     # frame 10 of 1-1 has passed: at once\n"
                    "scene=Map click ButtonInfo\n"
                    "2 click ButtonClose\n"
                    "1 click Nothing        # by frame number: before the line above, with the scene\n");
    std::string scene = "Boot";
    // The name is captured by reference, so the assignments in the loop below are seen by the
    // script in that same frame.
    run.script.SetSceneSource([&scene] { return scene; });
    for (uint64_t f = 1; f <= 120; ++f) {
        if (f == 40) scene = "1-1";
        if (f == 90) scene = "Map";
        run.subject->position.x = static_cast<float>(f);
        run.Frame(f);
    }
    // "+2" after "3" gives 44: it counts from the line before it and not from the start of the
    // scene.
    EXPECT_EQ(run.firedOn, (std::vector<uint64_t>{5, 40, 42, 44, 50, 50, 90, 90, 91}));
    EXPECT_EQ(run.script.Actions()[8].name, "ButtonClose") << "the map's lines by frame number";
    EXPECT_EQ(run.script.Actions()[1].scene, "1-1");

    // Without a scene source (or another scene) the trigger waits, and the lines after it too.
    ScriptedRun blind("scene=1-1 down right\n1 down jump\n");
    for (uint64_t f = 1; f <= 10; ++f)
        blind.Frame(f);
    EXPECT_TRUE(blind.firedOn.empty());
}

// "N!" fires on frame N even when lines before it still wait (they are dropped); when they have
// fired by then it is a plain frame line.
TEST(InputScriptReplay, ALineMarkedWithABangFiresOnItsFrameDroppingTheLinesStillWaiting) {
    ScriptedRun run("10 down right\n"
                    "x>=500 up right      # never reached\n"
                    "+5 down jump\n"
                    "30! click ButtonMap  # dropping the two before it\n"
                    "+2 up jump\n"
                    "x>=35 down left\n"
                    "50! up left          # nothing waits before it: on frame 50\n"
                    "scene=Map down attack\n"
                    "3! up attack\n");
    std::string scene = "1-1";
    run.script.SetSceneSource([&scene] { return scene; });
    for (uint64_t f = 1; f <= 80; ++f) {
        if (f == 60) scene = "Map";
        run.subject->position.x = static_cast<float>(f);
        run.Frame(f);
    }
    // The two dropped lines are passed on frame 30 with the one that drops them.
    EXPECT_EQ(run.firedOn, (std::vector<uint64_t>{10, 30, 30, 30, 32, 35, 50, 60, 62}));
    EXPECT_TRUE(run.in.ControlHeld("right")) << "its release was dropped";
    // The line that would have pressed jump was dropped, but the later "up jump" still ran; a
    // release without a press leaves the control up.
    EXPECT_FALSE(run.in.ControlHeld("jump")) << "pressed never, released once";
}

// A fight read as a player reads it: a jump when a shot comes close, and once the foe is down the
// rounds written for a longer fight are dropped.
TEST(InputScriptReplay, ShotsAndKillsAreConditionsAndABangOnOneDropsTheLinesStillWaiting) {
    ScriptedRun run("shot<=2 down jump       # the shot comes: 20 - f units off from frame 10 to 19\n"
                    "+3 up jump\n"
                    "shot<=2 down attack     # no second shot\n"
                    "+1 up attack\n"
                    "kills>=2! down right    # dropping the two before it\n"
                    "kills<=1 up right       # kills do not go down\n");
    for (uint64_t f = 1; f <= 60; ++f) {
        // Infinity stands for no shot in the air: it is not at or below any finite distance, so
        // such a condition just waits.
        run.subject->shot = f >= 10 && f < 20 ? 20.0f - static_cast<float>(f) : std::numeric_limits<float>::infinity();
        // One kill from frame 30, which is not yet enough for ">=2", and two from 40. By the time
        // "kills<=1" gets its turn the count is 2, so that line stays waiting and right stays
        // held.
        run.subject->kills = f >= 40 ? 2 : f >= 30 ? 1 : 0;
        run.Frame(f);
    }
    EXPECT_EQ(run.firedOn, (std::vector<uint64_t>{18, 21, 40, 40, 40}));
    EXPECT_TRUE(run.in.ControlHeld("right"));
    EXPECT_FALSE(run.in.ControlHeld("attack")) << "never pressed";

    // Without a subject a condition with a bang waits like any other.
    ScriptedRun blind("100 down jump\nkills>=0! down right\n");
    // With a default subject of zero kills, "kills>=0!" would be met right away and drop the line
    // before it. Having no subject must keep it waiting as well.
    blind.subject.reset();
    for (uint64_t f = 1; f <= 10; ++f)
        blind.Frame(f);
    EXPECT_TRUE(blind.firedOn.empty());
}

// The input belongs to its world and goes with it. The first world is made with new so that it can
// be destroyed before the second exists; a jump still held in the second would mean that the state
// is shared.
TEST(InputService, EachWorldHasItsOwnInput) {
    auto* w1 = new World;
    // Presses the control directly, with neither an event nor a script, and it is held at once
    // without a BeginFrame.
    Input::Of(*w1).SetControlInjected("jump", true);
    EXPECT_TRUE(Input::Of(*w1).ControlHeld("jump"));
    delete w1;
    World w2;
    EXPECT_FALSE(Input::Of(w2).ControlHeld("jump"));
}

} // namespace
} // namespace engine
