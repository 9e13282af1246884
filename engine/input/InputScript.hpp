#pragma once
// A recorded or written play session for `--input FILE`: one action a line, by frame.
//
//   # frame  action            (# starts a comment, blank lines are fine)
//   120 down right             control pressed (as its key would be) ...
//   180 up right               ... and released
//   300 click ButtonPause      a click on the UI button whose object has this name
//   400 tap 640 360            a pointer tap at reference-resolution coordinates
//   410 key Escape down        a raw key by its SDL name (then "up")
//
// Frame numbers count as Time::FrameCount() does: the first frame is 1.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.hpp"

namespace engine {

class Input;

class InputScript {
public:
    enum class Kind { Down, Up, Click, Tap, KeyDown, KeyUp };
    struct Action {
        uint64_t frame = 0;
        Kind kind = Kind::Down;
        std::string name; ///< control, button object or SDL key name
        Vec2 point;       ///< tap point in reference-resolution pixels
        int line = 0;
    };

    /// Parses the text of a script. Throws LoadError naming `file` and "line N" for a malformed line:
    /// a missing or negative frame, an unknown action or control or key name, missing or extra words.
    /// `controls` are the names `down` and `up` accept (the default controls when empty).
    static InputScript Parse(std::string_view text, const std::string& file,
                             std::span<const std::string> controls = {});
    /// Reads and parses a file; a missing file is a LoadError too.
    static InputScript Load(const std::filesystem::path& file, std::span<const std::string> controls = {});

    /// Feeds every action up to `frame` not fed yet into `input` (call after Input::BeginFrame and the
    /// events). Taps are scaled per axis from `referenceResolution` (the project's when zero) to the
    /// input's window size.
    void Apply(uint64_t frame, Input& input, Vec2 referenceResolution = {});

    std::span<const Action> Actions() const { return actions_; }
    /// The last frame with an action (0 when empty).
    uint64_t LastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }

private:
    std::vector<Action> actions_; // sorted by frame, file order within a frame
    size_t next_ = 0;
};

} // namespace engine
