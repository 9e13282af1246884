#pragma once
// A recorded or written play session for `--input FILE`: one action a line, each with its trigger.
//
//   # trigger  action          (# starts a comment, blank lines are fine)
//   120 down right             control pressed (as its key would be) on frame 120 ...
//   +60 up right               ... and released 60 frames after the line before fired
//   x>=12.5 down jump          on the first frame the subject (the hero) is at x 12.5 or beyond
//   grounded up jump           ... standing on something; also x<=N, y>=N, y<=N, on-platform
//   shot<=1.6 down jump        an enemy's shot flying at the subject is 1.6 units off along x or
//                              closer (a level tells what a shot is: arrows, orbs); shot>=N too
//   kills>=3 down right        the run has killed 3 enemies or more (kills<=N too)
//   300 click ButtonPause      a click on the UI button whose object has this name
//   400 tap 640 360            a pointer tap at reference-resolution coordinates
//   410 key Escape down        a raw key by its SDL name (then "up")
//   scene=1-1 click ButtonMap  on the first frame the scene named 1-1 runs; from then on frame
//                              numbers count from that frame (it is frame 1), so a level's own
//                              recording can follow the way to the level (a map, its sign)
//   2200! click ButtonMap      on frame 2200 even if lines before it still wait: those are dropped
//                              (a recording whose last lines wait for places the hero never
//                              reaches once the level is over)
//   kills>=3! down right       a condition with "!" the same way: once it holds, the lines before
//                              it that still wait are dropped (a fight's rounds written for the
//                              longest fight, left when the boss is down)
//
// Lines fire in order: a line waits for the one before it, then for its own trigger (a frame number
// already passed fires at once). Consecutive lines with frame numbers fire by frame number, as a
// plain recording always did. Frame numbers count as Time::FrameCount() does: the first frame is 1.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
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
    /// What a line waits for: its frame, a number of frames after the line before, or a state of
    /// the subject.
    enum class When { Frame, After, AtLeast, AtMost, Flag, Scene, Latest };
    enum class Quantity { X, Y, Grounded, OnPlatform, Shot, Kills };
    /// The state conditions look at: the body the player steers (the hero in a level).
    struct Subject {
        Vec2 position;
        bool grounded = false;
        bool onPlatform = false; ///< riding a moving platform
        /// How far along x the nearest enemy shot flying at the subject is (infinity: none is).
        float shot = std::numeric_limits<float>::infinity();
        int kills = 0; ///< enemies killed so far
    };
    /// The subject now, or nullopt when there is none (menus, maps): conditions then wait.
    using SubjectSource = std::function<std::optional<Subject>()>;
    /// The name of the scene running now.
    using SceneSource = std::function<std::string()>;

    struct Action {
        When when = When::Frame;
        uint64_t frame = 0; ///< the frame (Frame, Latest) or the frames after the line before (After)
        Quantity quantity = Quantity::X;
        float threshold = 0; ///< AtLeast, AtMost
        bool drops = false;  ///< a condition with "!": once it holds, the lines before it that wait are dropped
        Kind kind = Kind::Down;
        std::string name; ///< control, button object or SDL key name
        Vec2 point;       ///< tap point in reference-resolution pixels
        std::string scene; ///< the scene a Scene trigger waits for
        int line = 0;
    };

    /// Parses the text of a script. Throws LoadError naming `file` and "line N" for a malformed line:
    /// a missing or negative frame, an unknown trigger, action, control or key name, missing or extra
    /// words.
    /// `controls` are the names `down` and `up` accept (the default controls when empty).
    static InputScript Parse(std::string_view text, const std::string& file,
                             std::span<const std::string> controls = {});
    /// Reads and parses a file; a missing file is a LoadError too.
    static InputScript Load(const std::filesystem::path& file, std::span<const std::string> controls = {});

    /// Where conditions read the subject's state (without one they never hold).
    void SetSubjectSource(SubjectSource source) { subject_ = std::move(source); }
    /// Where scene triggers read the running scene (without one they never hold).
    void SetSceneSource(SceneSource source) { scene_ = std::move(source); }

    /// Feeds every action whose turn has come by `frame` into `input` (call once a frame, after
    /// Input::BeginFrame and the events). Taps are scaled per axis from `referenceResolution` (the
    /// project's when zero) to the input's window size.
    void Apply(uint64_t frame, Input& input, Vec2 referenceResolution = {});

    std::span<const Action> Actions() const { return actions_; }
    /// The last frame number written in the script (0 when there is none).
    uint64_t LastFrame() const;
    /// The lines passed so far: fired, or dropped by an N! line.
    size_t FiredCount() const { return next_; }

private:
    bool Holds(const Action& a, uint64_t frame, const std::optional<Subject>& subject) const;
    void Feed(const Action& a, Input& input, Vec2 referenceResolution) const;

    std::vector<Action> actions_; // file order; runs of frame-numbered lines sorted by frame
    size_t next_ = 0;
    uint64_t lastFired_ = 0; // the frame the line before next_ fired on
    uint64_t frameBase_ = 0; // frames before frame 1 of the frame numbers (the last scene trigger's)
    SubjectSource subject_;
    SceneSource scene_;
};

} // namespace engine
