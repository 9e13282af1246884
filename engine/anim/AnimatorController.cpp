/*
 * Turns animator controller JSON into an AnimatorController that refers to its own parts by index.
 * Load parses a file and hands it to FromJson, which reads clips, parameters, states and
 * transitions in that order, because the later sections look up names in the earlier ones. Names
 * become indices during loading, so an unknown name, a duplicate parameter or state, or an
 * ill-fitting value is reported with its place in the file. The loader set up by RegisterLoader
 * turns a load failure into a controller that carries only the path and the error text.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <fstream>

#include "engine/core/Assets.hpp"
#include "engine/core/JsonFields.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
using Json = nlohmann::json;

// Relies on Fail not returning: the element reads below are valid only once the size and number
// checks have passed.
Vec2 ReadVector(const JsonFields& f, const Json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        f.Fail(path, "expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// A key's time: "t" in seconds or "frame" at the clip's frame rate.
float ReadTime(JsonFields& f, float frameRate) {
    // Either key alone is enough. With both present neither could be preferred, so the record is
    // rejected.
    if (f.Has("t") && f.Has("frame")) f.FailHere("give either \"t\" or \"frame\", not both");
    float v = 0;
    if (f.Read("t", v)) return std::max(0.0f, v);
    // Frame 6 at 12 frames per second gives 0.5 s. The value is a float, so fractional frames work
    // too, and a negative time is clamped to 0.
    if (f.Read("frame", v)) return std::max(0.0f, v / frameRate);
    f.FailHere("missing \"t\" (seconds) or \"frame\"");
}

// The sort is stable, so keys with equal times keep the order in which they were added.
template <class K> void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Builds one clip and tracks in `end` the latest time its keys need, which becomes the length
// unless the file gives one. Times are stored in seconds, whichever unit the file used.
AnimationClip ReadClip(JsonFields& f, const std::string& name) {
    f.AllowOnly({"frameRate", "length", "sprites", "transforms", "events"});
    AnimationClip c;
    c.name = name;
    c.frameRate = 12;
    f.Read("frameRate", c.frameRate);
    // Must be checked before any track is read, since frame numbers and frame durations are
    // divided by this rate.
    if (c.frameRate <= 0) f.Fail(f.PathOf("frameRate"), "the frame rate must be above 0");
    float end = 0;
    f.ForEachRecord("sprites", [&](JsonFields& sf, size_t) {
        sf.AllowOnly({"path", "frames", "keys"});
        AnimationClip::SpriteTrack t;
        sf.Read("path", t.path);
        std::vector<std::string> frames;
        sf.ReadList("frames", frames);
        // The short form: sprites listed without times are spaced one frame apart, so at 10 frames
        // per second they start at 0, 0.1 and 0.2 s. A track may also have explicit "keys"; both
        // go into the same list and are sorted together below.
        for (size_t i = 0; i < frames.size(); ++i)
            t.keys.push_back({float(i) / c.frameRate, std::move(frames[i]), {}});
        sf.ForEachRecord("keys", [&](JsonFields& kf, size_t) {
            kf.AllowOnly({"t", "frame", "sprite"});
            const float time = ReadTime(kf, c.frameRate);
            std::string sprite;
            kf.Require("sprite", sprite);
            t.keys.push_back({time, std::move(sprite), {}});
        });
        if (t.keys.empty()) sf.FailHere("a sprite track needs \"frames\" or \"keys\"");
        SortKeys(t.keys);
        // Three frames at 12 per second have their last key at 2/12 s, so the track ends at 3/12 =
        // 0.25 s. Without the added frame the last sprite would have no time of its own. The keys
        // must already be sorted for back() to be the latest.
        end = std::max(end, t.keys.back().time + 1 / c.frameRate); // the last frame shows for a frame
        c.sprites.push_back(std::move(t));
    });
    f.ForEachRecord("transforms", [&](JsonFields& tf, size_t) {
        tf.AllowOnly({"path", "position", "rotation", "scale", "active"});
        AnimationClip::TransformTrack t;
        tf.Read("path", t.path);
        // Shared reader for the four transform channels, which differ only in their value type and
        // in how "v" is read. Each channel is sorted on its own, and its keys extend the clip only
        // to their own time, with no extra frame as for sprites.
        auto keysOf = [&](const char* what, auto& out, auto readValue) {
            tf.ForEachRecord(what, [&](JsonFields& kf, size_t) {
                kf.AllowOnly({"t", "frame", "v"});
                const Json& v = kf.Required("v");
                const float time = ReadTime(kf, c.frameRate);
                out.push_back({time, readValue(kf, v)});
                end = std::max(end, time);
            });
            SortKeys(out);
        };
        keysOf("position", t.position, [](JsonFields& kf, const Json& v) { return ReadVector(kf, v, kf.PathOf("v")); });
        keysOf("scale", t.scale, [](JsonFields& kf, const Json& v) { return ReadVector(kf, v, kf.PathOf("v")); });
        keysOf("rotation", t.rotation, [](JsonFields& kf, const Json&) {
            float v = 0;
            kf.Read("v", v);
            return v;
        });
        keysOf("active", t.active, [](JsonFields& kf, const Json&) {
            bool v = false;
            kf.Read("v", v);
            return v;
        });
        c.transforms.push_back(std::move(t));
    });
    f.ForEachRecord("events", [&](JsonFields& ef, size_t) {
        ef.AllowOnly({"t", "frame", "method", "arg"});
        AnimationClip::Event e;
        e.time = ReadTime(ef, c.frameRate);
        ef.Require("method", e.method);
        if (e.method.empty()) ef.Fail(ef.PathOf("method"), "the method name is empty");
        if (const Json* a = ef.Find("arg")) e.arg = *a;
        end = std::max(end, e.time);
        c.events.push_back(std::move(e));
    });
    // Events may be listed in any order in the file; those at the same time keep their file order.
    SortKeys(c.events);
    // The computed end is only the default: a "length" in the file replaces it, whether longer (a
    // pause after the last key) or shorter. A clip without keys or events gets length 0.
    c.length = end;
    f.Read("length", c.length);
    if (c.length < 0) f.Fail(f.PathOf("length"), "the length must not be negative");
    return c;
}

AnimatorController::ParamType ParamTypeNamed(const JsonFields& f, const std::string& type) {
    using T = AnimatorController::ParamType;
    if (type == "int") return T::Int;
    if (type == "float") return T::Float;
    if (type == "bool") return T::Bool;
    if (type == "trigger") return T::Trigger;
    f.Fail(f.PathOf("type"), "unknown parameter type \"" + type + "\" (int, float, bool, trigger)");
}
} // namespace

// 32-bit FNV-1a over the bytes of the name. The arithmetic is unsigned so that overflow wraps, and
// bytes are taken as unsigned char so the result does not depend on the platform's char sign. The
// returned int may be negative.
int AnimatorController::Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name)
        h = (h ^ ch) * 16777619u;
    return static_cast<int>(h);
}

// Builds the controller from parsed JSON; `file` is kept and used in error reports. The order of
// the sections matters: states need the clips, and transitions need both states and parameters.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& file) {
    JsonFields f(file, j, "");
    f.AllowOnly({"version", "parameters", "defaultState", "states", "transitions", "clips"});
    // The version may be left out. The integer test comes first, so get is reached only for a
    // value it can convert.
    if (const Json* v = f.Find("version"); v && (!v->is_number_integer() || v->get<int>() != 1))
        f.Fail("/version", "unsupported version (expected 1)");
    auto c = std::make_shared<AnimatorController>();
    c->file_ = file;

    f.ForEachNamedRecord("clips", [&](JsonFields& cf, const std::string& name) {
        c->clips_.push_back(ReadClip(cf, name));
    });

    // True only when at least one parameter was read; an empty list counts as none. It decides
    // below whether a controller without states is an error.
    const bool hasParameters = f.ForEachRecord("parameters", [&](JsonFields& pf, size_t) {
        pf.AllowOnly({"name", "type", "default"});
        Parameter par;
        pf.Require("name", par.name);
        par.hash = Hash(par.name);
        // Checked before the parameter is added, so it can match only earlier ones.
        if (c->FindParameter(par.name) >= 0)
            pf.Fail(pf.PathOf("name"), "a second parameter \"" + par.name + "\"");
        std::string type;
        pf.Require("type", type);
        par.type = ParamTypeNamed(pf, type);
        // Defaults of every type are stored as a float: true becomes 1, and 2.7 for an int
        // parameter is cut to 2. A boolean for a number, or a number for a boolean, is refused.
        if (const Json* d = pf.Find("default")) {
            if (d->is_boolean() && (par.type == ParamType::Bool || par.type == ParamType::Trigger))
                par.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else if (d->is_number() && (par.type == ParamType::Int || par.type == ParamType::Float))
                par.defaultValue = par.type == ParamType::Int ? float(d->get<int>()) : d->get<float>();
            else
                pf.Fail(pf.PathOf("default"), "the default does not suit a parameter of type " + type);
        }
        c->parameters_.push_back(par);
    }) && !c->parameters_.empty();

    f.ForEachRecord("states", [&](JsonFields& sf, size_t) {
        sf.AllowOnly({"name", "clip", "speed", "loop"});
        State s;
        sf.Require("name", s.name);
        s.hash = Hash(s.name);
        if (c->FindState(s.name) >= 0) sf.Fail(sf.PathOf("name"), "a second state \"" + s.name + "\"");
        std::string clip;
        sf.Read("clip", clip);
        // A state may have no clip; its index then keeps its initial value. Clips are complete by
        // now, so the index stays valid.
        if (!clip.empty()) {
            auto it = std::find_if(c->clips_.begin(), c->clips_.end(),
                                   [&](const AnimationClip& k) { return k.name == clip; });
            if (it == c->clips_.end()) sf.Fail(sf.PathOf("clip"), "unknown clip \"" + clip + "\"");
            s.clip = static_cast<int>(it - c->clips_.begin());
        }
        sf.Read("speed", s.speed);
        sf.Read("loop", s.loop);
        c->states_.push_back(std::move(s));
    });
    if (c->states_.empty() && hasParameters) f.Fail("/states", "a controller needs at least one state");
    std::string def;
    f.Read("defaultState", def);
    // Without a named default the first state is used, or -1 when there are no states. A name that
    // is not found also gives -1, which the next line tells apart by checking that a name was
    // given.
    c->defaultState_ = def.empty() ? (c->states_.empty() ? -1 : 0) : c->FindState(def);
    if (!def.empty() && c->defaultState_ < 0) f.Fail("/defaultState", "unknown state \"" + def + "\"");

    f.ForEachRecord("transitions", [&](JsonFields& tf, size_t) {
        tf.AllowOnly({"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        Transition t;
        std::string from, to;
        tf.Require("from", from);
        tf.Require("to", to);
        // "any" is tested before the state lookup and stored as -1, the same value a failed lookup
        // gives. That is why the check below looks at the name as well as the index.
        t.from = from == "any" ? -1 : c->FindState(from);
        if (from != "any" && t.from < 0) tf.Fail(tf.PathOf("from"), "unknown state \"" + from + "\"");
        t.to = c->FindState(to);
        if (t.to < 0) tf.Fail(tf.PathOf("to"), "unknown state \"" + to + "\"");
        tf.Read("hasExitTime", t.hasExitTime);
        tf.Read("exitTime", t.exitTime);
        tf.Read("canTransitionToSelf", t.canTransitionToSelf);
        float duration = 0;
        // The key is accepted so that files can state it, but only with the value 0.
        if (tf.Read("duration", duration) && duration != 0)
            tf.Fail(tf.PathOf("duration"), "transitions switch at once: the duration must be 0");
        tf.ForEachRecord("conditions", [&](JsonFields& kf, size_t) {
            kf.AllowOnly({"parameter", "mode", "value"});
            Condition cond;
            std::string name;
            kf.Require("parameter", name);
            cond.parameter = c->FindParameter(name);
            if (cond.parameter < 0) kf.Fail(kf.PathOf("parameter"), "unknown parameter \"" + name + "\"");
            // The parameter's type supplies the mode when none is given and limits which modes are
            // allowed.
            ParamType type = c->parameters_[size_t(cond.parameter)].type;
            std::string mode;
            kf.Read("mode", mode);
            // Triggers and bools have an obvious default mode. Int and float have none, so the
            // mode stays empty and ends in the unknown mode error below.
            if (mode.empty())
                mode = type == ParamType::Trigger ? "trigger" : type == ParamType::Bool ? "true" : "";
            // Each branch makes two assignments joined by a comma: the mode, and whether the
            // parameter's type supports it. Equality is for ints only, so "equals" on a float
            // fails while "greater" passes.
            bool fits = false;
            if (mode == "equals")
                cond.mode = Mode::Equals, fits = type == ParamType::Int;
            else if (mode == "notEquals")
                cond.mode = Mode::NotEquals, fits = type == ParamType::Int;
            else if (mode == "greater")
                cond.mode = Mode::Greater, fits = type == ParamType::Int || type == ParamType::Float;
            else if (mode == "less")
                cond.mode = Mode::Less, fits = type == ParamType::Int || type == ParamType::Float;
            else if (mode == "true")
                cond.mode = Mode::True, fits = type == ParamType::Bool;
            else if (mode == "false")
                cond.mode = Mode::False, fits = type == ParamType::Bool;
            else if (mode == "trigger")
                cond.mode = Mode::Trigger, fits = type == ParamType::Trigger;
            else
                kf.Fail(kf.PathOf("mode"), "unknown condition mode \"" + mode + "\"");
            if (!fits)
                kf.Fail(kf.PathOf("mode"), "mode \"" + mode + "\" does not suit parameter \"" + name + "\"");
            const bool needsValue = cond.mode == Mode::Equals || cond.mode == Mode::NotEquals ||
                                    cond.mode == Mode::Greater || cond.mode == Mode::Less;
            // The read comes first, so a value given with a mode that needs none is still accepted
            // and stored.
            if (!kf.Read("value", cond.value) && needsValue) kf.Missing("value");
            t.conditions.push_back(cond);
        });
        // An exit time alone is enough, and so are conditions alone.
        if (!t.hasExitTime && t.conditions.empty()) tf.FailHere("a transition needs conditions or an exit time");
        c->transitions_.push_back(std::move(t));
    });
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string(), "", "cannot open the animator controller");
    Json j;
    try {
        // A syntax error is rethrown as a LoadError with its byte position, so callers need to
        // handle only one type for unreadable and malformed files.
        j = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw LoadError(file.string(), "byte " + std::to_string(e.byte), "malformed JSON");
    }
    return FromJson(j, file.string());
}

// The result has no clips, parameters, states or transitions, only the path and the error text.
std::shared_ptr<AnimatorController> AnimatorController::Broken(std::string file, std::string error) {
    auto c = std::make_shared<AnimatorController>();
    c->file_ = std::move(file);
    c->error_ = std::move(error);
    return c;
}

// Calling this again does nothing: a loader that is already set stays in place.
void AnimatorController::RegisterLoader() {
    if (AssetCache<AnimatorController>::HasLoader()) return;
    AssetCache<AnimatorController>::SetLoader([](const std::string& path) {
        try {
            return Load(AssetsDir() / path);
        } catch (const LoadError& e) {
            // The failure is reported here and then swallowed, so whoever asked for the asset
            // receives a controller object instead of an exception.
            AssetFailed(e);
            return Broken(path, e.what());
        }
    });
}

// Returns an index into parameters_, or -1. While loading it sees only the parameters added so
// far, which the duplicate check relies on.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}
// Compares with the hash stored at load time, so the argument must come from Hash.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}
// Same contract for states. The indices it returns are what transitions and the default state
// store.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

} // namespace engine
