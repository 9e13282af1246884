#pragma once
// The player's own bindings of the controls, kept in the data folder ("controls.json"): for each
// control it names, the keys (SDL's key names: "Space", "Left", "K") and the gamepad inputs (SDL's
// button names: "a", "dpleft", "start"; or the stick: "stickleft", "stickright", "stickup",
// "stickdown") that press it, in place of the defaults:
//   {"jump": {"keys": ["K"], "pad": ["a"]}, "attack": {"keys": ["L", "X"]}}
// A control it names is pressed by exactly what is listed (a list left out: nothing of that kind); a
// control it does not name keeps its defaults; deleting the file gives every default back.
#include <string>
#include <string_view>

#include <SDL.h>

namespace engine {

class Input;

struct Bindings {
    static constexpr const char* kFile = "controls.json";
    /// Applies the file's text to `input`. Returns "" when it was applied, else the first fault,
    /// naming its place ("jump: no key named \"Spcae\""); then nothing is changed.
    static std::string Apply(Input& input, std::string_view text);
    /// The file's text for the bindings `input` has now: the controls bound otherwise than by
    /// default, each with every key and pad input it has ("{}" when all are the defaults).
    static std::string Text(const Input& input);
    /// The names the file uses: SDL's key name ("" for a key without one), the pad input's name.
    static std::string KeyName(SDL_Scancode key);
    static std::string PadName(int padInput);
};

} // namespace engine
