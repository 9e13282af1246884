// The player's own bindings from the data folder's controls.json: the controls it names are pressed
// by what it lists and by nothing else, the others keep their defaults, and a faulty file names the
// fault's place and changes nothing.
#include "engine/input/Bindings.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace engine
