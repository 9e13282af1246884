// The player's own bindings from the data folder's controls.json: the controls it names are pressed
// by what it lists and by nothing else, the others keep their defaults, and a faulty file names the
// fault's place and changes nothing; what the game writes reads back the same.
#include "engine/input/Bindings.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/input/Input.hpp"

namespace engine {
namespace {

SDL_Event KeyDown(SDL_Scancode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = k;
    return e;
}

SDL_Event PadDown(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 7;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// Whether the press (a key or a pad button going down) holds the control; it is let go again after.
bool Presses(Input& in, SDL_Event e, const char* control) {
    in.BeginFrame();
    in.HandleEvent(e);
    const bool held = in.ControlHeld(control);
    e.type = e.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
    in.HandleEvent(e);
    return held;
}

TEST(Bindings, TheNamedControlsTakeWhatTheFileListsAndTheOthersKeepTheirDefaults) {
    Input in;
    in.AttachVirtualPad(7);
    ASSERT_EQ(Bindings::Apply(in, R"({"jump": {"keys": ["K"], "pad": ["b"]}, "right": {"pad": ["stickright"]}})"), "");
    EXPECT_TRUE(Presses(in, KeyDown(SDL_SCANCODE_K), "jump"));
    EXPECT_TRUE(Presses(in, PadDown(SDL_CONTROLLER_BUTTON_B), "jump"));
    EXPECT_FALSE(Presses(in, KeyDown(SDL_SCANCODE_SPACE), "jump")) << "the default gave way";
    EXPECT_FALSE(Presses(in, PadDown(SDL_CONTROLLER_BUTTON_A), "jump"));
    EXPECT_FALSE(Presses(in, KeyDown(SDL_SCANCODE_RIGHT), "right")) << "a list left out: nothing of that kind";
    EXPECT_TRUE(Presses(in, KeyDown(SDL_SCANCODE_LEFT), "left")) << "not named: its defaults";
    EXPECT_TRUE(Presses(in, PadDown(SDL_CONTROLLER_BUTTON_B), "back"));
}

TEST(Bindings, AFaultNamesItsPlaceAndChangesNothing) {
    struct Case {
        const char* text;
        const char* fault;
    };
    for (const Case& c : {Case{"[1, 2]", "not a JSON object of controls"}, Case{"{", "not a JSON object of controls"},
                          Case{R"({"fly": {"keys": ["F"]}})", "fly: no such control"},
                          Case{R"({"jump": ["K"]})", "jump: expected {\"keys\": [...], \"pad\": [...]}"},
                          Case{R"({"jump": {"keys": "K"}})", "jump.keys: expected a list of names"},
                          Case{R"({"jump": {"mouse": ["left"]}})", "jump: unknown field \"mouse\""},
                          Case{R"({"left": {"keys": ["A"]}, "jump": {"keys": ["Spcae"]}})", "jump: no key named \"Spcae\""},
                          Case{R"({"jump": {"pad": ["z"]}})", "jump: no gamepad input named \"z\""}}) {
        Input in;
        EXPECT_EQ(Bindings::Apply(in, c.text), c.fault) << c.text;
        EXPECT_TRUE(Presses(in, KeyDown(SDL_SCANCODE_SPACE), "jump")) << c.text;
        EXPECT_TRUE(Presses(in, KeyDown(SDL_SCANCODE_LEFT), "left")) << c.text << ": nothing was applied";
        EXPECT_FALSE(Presses(in, KeyDown(SDL_SCANCODE_K), "jump")) << c.text;
    }
}

TEST(Bindings, TheWrittenTextGivesTheSameBindingsBackAndNamesOnlyWhatDiffersFromTheDefaults) {
    Input in;
    EXPECT_EQ(Bindings::Text(in), "{}\n") << "all defaults: nothing to keep";
    const SDL_Scancode keys[] = {SDL_SCANCODE_K, SDL_SCANCODE_RETURN};
    in.SetKeys(in.ControlIndex("jump"), keys);
    const int pads[] = {PadButton(PadInput::StickLeft), PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)};
    in.SetPads(in.ControlIndex("left"), pads);
    const std::string text = Bindings::Text(in);
    EXPECT_EQ(nlohmann::json::parse(text).size(), 2u) << text;

    Input again;
    ASSERT_EQ(Bindings::Apply(again, text), "") << text;
    for (int c = 0; c < in.ControlCount(); ++c) {
        EXPECT_TRUE(std::ranges::equal(again.KeysOf(c), in.KeysOf(c))) << in.ControlName(c);
        EXPECT_TRUE(std::ranges::equal(again.PadsOf(c), in.PadsOf(c))) << in.ControlName(c);
    }
    again.ResetBindings();
    EXPECT_EQ(Bindings::Text(again), "{}\n") << "the defaults are back";
    again.AttachVirtualPad(7);
    EXPECT_TRUE(Presses(again, KeyDown(SDL_SCANCODE_SPACE), "jump"));
    EXPECT_TRUE(Presses(again, PadDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "left"));
}

// A capture takes the next key or pad button for a new binding: that press and its release reach
// nothing else (no control, no back), and after it every key works as before.
TEST(InputCapture, TheCapturedPressAndItsReleaseReachNoControl) {
    Input in;
    in.AttachVirtualPad(7);
    for (SDL_Event e : {KeyDown(SDL_SCANCODE_ESCAPE), KeyDown(SDL_SCANCODE_SPACE), PadDown(SDL_CONTROLLER_BUTTON_B)}) {
        in.StartCapture();
        EXPECT_EQ(in.TakeCaptured().device, InputDevice::None) << "nothing yet";
        in.BeginFrame();
        in.HandleEvent(e);
        in.HandleEvent(KeyDown(SDL_SCANCODE_X)); // a second press in the same wait is not taken...
        EXPECT_FALSE(in.ControlHeld("jump"));
        EXPECT_FALSE(in.ControlHeld("back"));
        EXPECT_FALSE(in.ControlHeld("attack")) << "...nor does it press anything";
        EXPECT_TRUE(in.ControlChanges().empty());
        const Input::Captured c = in.TakeCaptured();
        EXPECT_FALSE(in.Capturing()) << "taking it ends the capture";
        if (e.type == SDL_KEYDOWN) {
            EXPECT_EQ(c.device, InputDevice::Keyboard);
            EXPECT_EQ(c.key, e.key.keysym.scancode);
        } else {
            EXPECT_EQ(c.device, InputDevice::Gamepad);
            EXPECT_EQ(c.padButton, SDL_CONTROLLER_BUTTON_B);
        }
        in.BeginFrame();
        SDL_Event up = e;
        up.type = e.type == SDL_KEYDOWN ? SDL_KEYUP : SDL_CONTROLLERBUTTONUP;
        in.HandleEvent(up);
        SDL_Event xUp = KeyDown(SDL_SCANCODE_X);
        xUp.type = SDL_KEYUP;
        in.HandleEvent(xUp);
        EXPECT_FALSE(in.BackReleased()) << "the release is swallowed too: Escape or B closes nothing";
        EXPECT_TRUE(in.ControlChanges().empty());
    }
    EXPECT_TRUE(Presses(in, KeyDown(SDL_SCANCODE_SPACE), "jump")) << "after the capture, keys press controls again";
    EXPECT_TRUE(Presses(in, PadDown(SDL_CONTROLLER_BUTTON_B), "back"));
    // A capture stopped before any press leaves the next press alone.
    in.StartCapture();
    in.StopCapture();
    EXPECT_TRUE(Presses(in, KeyDown(SDL_SCANCODE_X), "attack"));
}

} // namespace
} // namespace engine
