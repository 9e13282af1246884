/*
 * Reads a text script of player actions and replays it into an Input. Parse turns each line into a
 * trigger and an action, refusing the whole file at the first fault, and Apply fires the actions
 * frame by frame through Feed. The script is a queue: next_ marks the line being waited for, and
 * later lines wait behind it unless a line marked with "!" drops those before it. Numbered
 * triggers count from frameBase_, which a scene trigger moves, and "+N" counts from lastFired_,
 * the frame of the latest action fired.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/LoadError.hpp"
#include "engine/core/Project.hpp"
#include "engine/input/Input.hpp"

namespace engine {

namespace {
// The words are views into the line, so they live only as long as the script text. Treating '\r'
// as a blank lets files with Windows line ends through.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be a number: "1.5x" fails on the leftover x. from_chars also accepts "inf"
// and "nan", which isfinite turns away.
bool ParseFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// For an unsigned type from_chars takes no sign, so "-1" fails, as does a number too large for 64
// bits.
bool ParseCount(std::string_view s, uint64_t& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A condition on a quantity: "x>=12.5", "y<=3", "shot<=1.6", "kills>=3".
bool ParseCondition(std::string_view word, InputScript::Action& a) {
    using When = InputScript::When;
    using Quantity = InputScript::Quantity;
    static constexpr std::pair<std::string_view, Quantity> kNames[] = {
        {"x", Quantity::X}, {"y", Quantity::Y}, {"shot", Quantity::Shot}, {"kills", Quantity::Kills}};
    for (const auto& [name, quantity] : kNames) {
        if (!word.starts_with(name)) continue;
        std::string_view rest = word.substr(name.size());
        // The shortest valid rest is an operator and one digit, such as ">=3". "x>5" leaves ">5"
        // and is refused, so there are no strict comparisons.
        if (rest.size() < 3 || rest[1] != '=' || (rest[0] != '>' && rest[0] != '<')) continue;
        a.quantity = quantity;
        a.when = rest[0] == '>' ? When::AtLeast : When::AtMost;
        return ParseFloat(rest.substr(2), a.threshold);
    }
    return false;
}

// The first word of a line: "120", "+30", "x>=12.5", "y<=3", "grounded", "on-platform", "N!",
// "kills>=3!".
bool ParseTrigger(std::string_view word, InputScript::Action& a) {
    using When = InputScript::When;
    using Quantity = InputScript::Quantity;
    // A bare number is tried first; the remaining forms all contain something that is not a digit.
    if (ParseCount(word, a.frame)) {
        a.when = When::Frame;
        return true;
    }
    // "240!" becomes When::Latest with frame 240, while "kills>=3!" stays an ordinary AtLeast
    // condition with drops set. Flags and "+N" cannot carry the mark, because only a count or a
    // comparison is tried on what is left.
    if (word.size() > 1 && word.back() == '!') {
        std::string_view held = word.substr(0, word.size() - 1);
        if (ParseCount(held, a.frame)) {
            a.when = When::Latest;
            return true;
        }
        a.drops = true;
        return ParseCondition(held, a);
    }
    // "+0" is allowed and fires in the same frame as the line before it.
    if (word.size() > 1 && word[0] == '+') {
        a.when = When::After;
        return ParseCount(word.substr(1), a.frame);
    }
    if (word.starts_with("scene=")) {
        a.when = When::Scene;
        a.scene = word.substr(6);
        return !a.scene.empty();
    }
    if (word == "grounded" || word == "on-platform") {
        a.when = When::Flag;
        a.quantity = word == "grounded" ? Quantity::Grounded : Quantity::OnPlatform;
        return true;
    }
    return ParseCondition(word, a);
}
} // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& file,
                               std::span<const std::string> controls) {
    InputScript script;
    // With no control list given, names are checked against the defaults, so a script can be read
    // without an Input.
    auto known = [&](std::string_view n) {
        if (controls.empty()) {
            for (auto* d : Input::DefaultControlNames())
                if (n == d) return true;
            return false;
        }
        return std::find(controls.begin(), controls.end(), n) != controls.end();
    };
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets a last line without a newline be read; pos then becomes size + 1 and ends the
    // loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A '#' starts a comment wherever it stands, even inside a word, so names in a script
        // cannot contain one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        // Skipped lines have already been counted, which keeps the line numbers in messages true
        // to the file.
        if (w.empty()) continue;
        // Always throws, so the code after a failed check can rely on what was checked.
        auto fail = [&](const std::string& msg) -> void {
            throw LoadError(file, "line " + std::to_string(lineNo), msg);
        };
        Action a;
        a.line = lineNo;
        if (!ParseTrigger(w[0], a))
            fail("expected a frame number, N!, +N, scene=NAME or a condition (x>=N, x<=N, y>=N, y<=N, shot<=N, "
                 "shot>=N, kills>=N, kills<=N, grounded, on-platform; a comparison may end in !), "
                 "found \"" + std::string(w[0]) + "\"");
        if ((a.when == When::Frame || a.when == When::Latest) && a.frame < 1)
            fail("frames are counted from 1, found 0");
        if (w.size() < 2) fail("expected an action after the trigger");
        std::string_view verb = w[1];
        // The count n includes the trigger and the verb, so extra words at the end are refused
        // too.
        auto words = [&](size_t n, const char* usage) {
            if (w.size() != n) fail(std::string("expected \"") + usage + "\"");
        };
        if (verb == "down" || verb == "up") {
            words(3, "TRIGGER down|up CONTROL");
            if (!known(w[2])) fail("unknown control \"" + std::string(w[2]) + "\"");
            a.kind = verb == "down" ? Kind::Down : Kind::Up;
            a.name = w[2];
        } else if (verb == "click") {
            words(3, "TRIGGER click OBJECT_NAME");
            a.kind = Kind::Click;
            a.name = w[2];
        } else if (verb == "tap") {
            words(4, "TRIGGER tap X Y");
            if (!ParseFloat(w[2], a.point.x) || !ParseFloat(w[3], a.point.y))
                fail("tap needs two numbers, found \"" + std::string(w[2]) + " " + std::string(w[3]) + "\"");
            a.kind = Kind::Tap;
        } else if (verb == "key") {
            words(4, "TRIGGER key NAME down|up");
            a.name = w[2];
            // Looked up here only to report a misspelt key at load; Feed looks the name up again
            // when it fires.
            if (SDL_GetScancodeFromName(a.name.c_str()) == SDL_SCANCODE_UNKNOWN)
                fail("unknown key \"" + a.name + "\"");
            if (w[3] == "down")
                a.kind = Kind::KeyDown;
            else if (w[3] == "up")
                a.kind = Kind::KeyUp;
            else
                fail("expected down or up after the key name, found \"" + std::string(w[3]) + "\"");
        } else {
            fail("unknown action \"" + std::string(verb) + "\" (down, up, click, tap, key)");
        }
        script.actions_.push_back(std::move(a));
    }
    // A run of frame-numbered lines fires by frame number, whatever order the file gives them in.
    auto byFrame = [](const Action& x, const Action& y) { return x.frame < y.frame; };
    auto& all = script.actions_;
    // Apply stops at the first line that does not hold, so "30" written before "10" would delay
    // the 10 until frame 30. Each unbroken run of plain frame lines is therefore sorted; lines
    // with any other trigger keep their place and split the runs. The sort is stable, so actions
    // on the same frame keep the order of the file.
    for (auto run = all.begin(); run != all.end();) {
        if (run->when != When::Frame) {
            ++run;
            continue;
        }
        auto end = std::find_if(run, all.end(), [](const Action& x) { return x.when != When::Frame; });
        std::stable_sort(run, end, byFrame);
        run = end;
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file, std::span<const std::string> controls) {
    // A folder opens as a stream that reads nothing: that would replay as an empty script.
    std::error_code ec;
    // With the error code a path that cannot be examined does not throw here; it goes on to the
    // open check below.
    if (std::filesystem::is_directory(file, ec)) throw LoadError(file.string(), "", "a folder, not an input file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string(), "", "cannot open the input file");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file.string(), controls);
}

// Only plain frame numbers are looked at, exactly as written: "N!" lines, "+N" and scene offsets
// add nothing. The result is 0 when there are none.
uint64_t InputScript::LastFrame() const {
    uint64_t last = 0;
    for (const Action& a : actions_)
        if (a.when == When::Frame) last = std::max(last, a.frame);
    return last;
}

// The frame tests use <=, so a line that had to wait past its frame fires as soon as its turn
// comes. With lastFired_ at 100, "+30" holds from frame 130 on.
bool InputScript::Holds(const Action& a, uint64_t frame, const std::optional<Subject>& subject) const {
    switch (a.when) {
    case When::Frame:
    case When::Latest: return frameBase_ + a.frame <= frame;
    case When::After: return lastFired_ + a.frame <= frame;
    // Without a scene callback a scene trigger never holds, and the script waits there.
    case When::Scene: return scene_ && scene_() == a.scene;
    default: break;
    }
    // Conditions and flags need a subject; while there is none they are simply not met.
    if (!subject) return false;
    float value = 0;
    switch (a.quantity) {
    case Quantity::X: value = subject->position.x; break;
    case Quantity::Y: value = subject->position.y; break;
    case Quantity::Grounded: return subject->grounded;
    case Quantity::OnPlatform: return subject->onPlatform;
    case Quantity::Shot: value = subject->shot; break;
    case Quantity::Kills: value = static_cast<float>(subject->kills); break;
    }
    // Flags have returned above, so only the two comparisons get here, and both include the
    // threshold itself.
    return a.when == When::AtLeast ? value >= a.threshold : value <= a.threshold;
}

void InputScript::Apply(uint64_t frame, Input& input, Vec2 referenceResolution) {
    // A size that is not positive means the caller gave none; it would also break the division in
    // Feed.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        referenceResolution = Project::ReferenceResolution();
    std::optional<Subject> subject;
    bool subjectRead = false;
    auto holds = [&](const Action& a) {
        // The subject is fetched only when a condition asks for it, and at most once per call, so
        // all conditions tested in one frame judge the same snapshot.
        const bool frameOnly = a.when == When::Frame || a.when == When::After || a.when == When::Scene ||
                               a.when == When::Latest;
        if (!frameOnly && !subjectRead) {
            if (subject_) subject = subject_();
            subjectRead = true;
        }
        return Holds(a, frame, subject);
    };
    // An "N!" line whose frame has come, or a condition with "!" that holds, drops the lines before
    // it that still wait (looked for up to the next scene trigger: beyond it frame numbers count
    // from another frame).
    for (size_t i = next_; i < actions_.size() && actions_[i].when != When::Scene; ++i)
        if ((actions_[i].when == When::Latest || actions_[i].drops) && holds(actions_[i])) next_ = i;
    // Several lines may fire in one frame; the first that does not hold ends the round and is
    // tried again next time. Lines "10", "+5", "+5" fire at frames 10, 15 and 20.
    for (; next_ < actions_.size(); ++next_) {
        const Action& a = actions_[next_];
        if (!holds(a)) break;
        Feed(a, input, referenceResolution);
        lastFired_ = frame;
        // Makes the frame in which the scene trigger fired count as frame 1: fired at 200, the
        // base is 199, so a following "1" fires at once and "30" at frame 229.
        if (a.when == When::Scene) frameBase_ = frame - 1;
    }
}

void InputScript::Feed(const Action& a, Input& input, Vec2 referenceResolution) const {
    switch (a.kind) {
    case Kind::Down:
    case Kind::Up:
        // The control stays injected until a matching "up" line or a ReleaseAll, not just for this
        // frame.
        input.SetControlInjected(a.name, a.kind == Kind::Down);
        break;
    case Kind::Click:
        input.QueueClick(a.name);
        break;
    case Kind::Tap: {
        Vec2 w = input.WindowSize();
        // Script points are in reference units: with a 1920x1080 reference and a 1280x720 window,
        // (960, 540) taps at (640, 360).
        input.InjectTap({a.point.x * w.x / referenceResolution.x, a.point.y * w.y / referenceResolution.y});
        break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
        // Raw keys go through the same path as the keyboard's own events.
        SDL_Event e{};
        // The event is zeroed first, so its repeat field is 0 and HandleEvent does not discard it
        // as auto-repeat.
        e.type = a.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = SDL_GetScancodeFromName(a.name.c_str());
        input.HandleEvent(e);
        break;
    }
    }
}

} // namespace engine
