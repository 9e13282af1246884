#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <fstream>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
using Json = nlohmann::json;

// Reads one JSON file with the place of every fault.
struct Reader {
    const std::string& file;
    [[noreturn]] void Fail(const std::string& place, const std::string& msg) const {
        throw LoadError(file, place, msg);
    }
    void Keys(const Json& j, const std::string& place, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(place, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
                Fail(place + "/" + it.key(), "unknown field \"" + it.key() + "\"");
    }
    const Json* Opt(const Json& j, const char* key) const { return j.contains(key) ? &j[key] : nullptr; }
    float Number(const Json& j, const std::string& place) const {
        if (!j.is_number()) Fail(place, "expected a number");
        return j.get<float>();
    }
    float Number(const Json& j, const char* key, const std::string& place, float def) const {
        auto* v = Opt(j, key);
        return v ? Number(*v, place + "/" + key) : def;
    }
    bool Bool(const Json& j, const char* key, const std::string& place, bool def) const {
        auto* v = Opt(j, key);
        if (!v) return def;
        if (!v->is_boolean()) Fail(place + "/" + key, "expected true or false");
        return v->get<bool>();
    }
    std::string String(const Json& j, const char* key, const std::string& place, bool required) const {
        auto* v = Opt(j, key);
        if (!v) {
            if (required) Fail(place, std::string("missing \"") + key + "\"");
            return {};
        }
        if (!v->is_string()) Fail(place + "/" + key, "expected a text");
        return v->get<std::string>();
    }
    const Json& List(const Json& j, const char* key, const std::string& place) const {
        static const Json empty = Json::array();
        auto* v = Opt(j, key);
        if (!v) return empty;
        if (!v->is_array()) Fail(place + "/" + key, "expected a list");
        return *v;
    }
    Vec2 Vector(const Json& j, const std::string& place) const {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail(place, "expected [x, y]");
        return {j[0].get<float>(), j[1].get<float>()};
    }
    // A key's time: "t" in seconds or "frame" at the clip's frame rate.
    float Time(const Json& j, const std::string& place, float frameRate) const {
        if (j.contains("t") && j.contains("frame")) Fail(place, "give either \"t\" or \"frame\", not both");
        if (auto* t = Opt(j, "t")) return std::max(0.0f, Number(*t, place + "/t"));
        if (auto* f = Opt(j, "frame")) return std::max(0.0f, Number(*f, place + "/frame") / frameRate);
        Fail(place, "missing \"t\" (seconds) or \"frame\"");
    }
};

template <class K> void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

AnimationClip ReadClip(const Reader& r, const std::string& name, const Json& j, const std::string& place) {
    r.Keys(j, place, {"frameRate", "length", "sprites", "transforms", "events"});
    AnimationClip c;
    c.name = name;
    c.frameRate = r.Number(j, "frameRate", place, 12);
    if (c.frameRate <= 0) r.Fail(place + "/frameRate", "the frame rate must be above 0");
    float end = 0;
    const Json& sprites = r.List(j, "sprites", place);
    for (size_t i = 0; i < sprites.size(); ++i) {
        std::string p = place + "/sprites/" + std::to_string(i);
        r.Keys(sprites[i], p, {"path", "frames", "keys"});
        AnimationClip::SpriteTrack t;
        t.path = r.String(sprites[i], "path", p, false);
        const Json& frames = r.List(sprites[i], "frames", p);
        for (size_t f = 0; f < frames.size(); ++f) {
            if (!frames[f].is_string()) r.Fail(p + "/frames/" + std::to_string(f), "expected a sprite path");
            t.keys.push_back({float(f) / c.frameRate, frames[f].get<std::string>(), {}});
        }
        const Json& keys = r.List(sprites[i], "keys", p);
        for (size_t k = 0; k < keys.size(); ++k) {
            std::string kp = p + "/keys/" + std::to_string(k);
            r.Keys(keys[k], kp, {"t", "frame", "sprite"});
            t.keys.push_back(
                {r.Time(keys[k], kp, c.frameRate), r.String(keys[k], "sprite", kp, true), {}});
        }
        if (t.keys.empty()) r.Fail(p, "a sprite track needs \"frames\" or \"keys\"");
        SortKeys(t.keys);
        end = std::max(end, t.keys.back().time + 1 / c.frameRate); // the last frame shows for a frame
        c.sprites.push_back(std::move(t));
    }
    const Json& transforms = r.List(j, "transforms", place);
    for (size_t i = 0; i < transforms.size(); ++i) {
        std::string p = place + "/transforms/" + std::to_string(i);
        r.Keys(transforms[i], p, {"path", "position", "rotation", "scale", "active"});
        AnimationClip::TransformTrack t;
        t.path = r.String(transforms[i], "path", p, false);
        auto keysOf = [&](const char* what, auto& out, auto readValue) {
            const Json& list = r.List(transforms[i], what, p);
            for (size_t k = 0; k < list.size(); ++k) {
                std::string kp = p + "/" + what + "/" + std::to_string(k);
                r.Keys(list[k], kp, {"t", "frame", "v"});
                if (!list[k].contains("v")) r.Fail(kp, "missing \"v\"");
                float time = r.Time(list[k], kp, c.frameRate);
                out.push_back({time, readValue(list[k]["v"], kp + "/v")});
                end = std::max(end, time);
            }
            SortKeys(out);
        };
        keysOf("position", t.position, [&](const Json& v, const std::string& kp) { return r.Vector(v, kp); });
        keysOf("scale", t.scale, [&](const Json& v, const std::string& kp) { return r.Vector(v, kp); });
        keysOf("rotation", t.rotation, [&](const Json& v, const std::string& kp) { return r.Number(v, kp); });
        keysOf("active", t.active, [&](const Json& v, const std::string& kp) {
            if (!v.is_boolean()) r.Fail(kp, "expected true or false");
            return v.get<bool>();
        });
        c.transforms.push_back(std::move(t));
    }
    const Json& events = r.List(j, "events", place);
    for (size_t i = 0; i < events.size(); ++i) {
        std::string p = place + "/events/" + std::to_string(i);
        r.Keys(events[i], p, {"t", "frame", "method", "arg"});
        AnimationClip::Event e;
        e.time = r.Time(events[i], p, c.frameRate);
        e.method = r.String(events[i], "method", p, true);
        if (e.method.empty()) r.Fail(p + "/method", "the method name is empty");
        if (auto* a = r.Opt(events[i], "arg")) e.arg = *a;
        end = std::max(end, e.time);
        c.events.push_back(std::move(e));
    }
    SortKeys(c.events);
    c.length = r.Number(j, "length", place, end);
    if (c.length < 0) r.Fail(place + "/length", "the length must not be negative");
    return c;
}
} // namespace

int AnimatorController::Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name)
        h = (h ^ ch) * 16777619u;
    return static_cast<int>(h);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& file) {
    Reader r{file};
    r.Keys(j, "", {"version", "parameters", "defaultState", "states", "transitions", "clips"});
    if (auto* v = r.Opt(j, "version"); v && (!v->is_number_integer() || v->get<int>() != 1))
        r.Fail("/version", "unsupported version (expected 1)");
    auto c = std::make_shared<AnimatorController>();
    c->file_ = file;

    if (auto* clips = r.Opt(j, "clips")) {
        if (!clips->is_object()) r.Fail("/clips", "expected an object of clips by name");
        for (auto it = clips->begin(); it != clips->end(); ++it)
            c->clips_.push_back(ReadClip(r, it.key(), it.value(), "/clips/" + it.key()));
    }

    const Json& params = r.List(j, "parameters", "");
    for (size_t i = 0; i < params.size(); ++i) {
        std::string p = "/parameters/" + std::to_string(i);
        r.Keys(params[i], p, {"name", "type", "default"});
        Parameter par;
        par.name = r.String(params[i], "name", p, true);
        par.hash = Hash(par.name);
        if (c->FindParameter(par.name) >= 0) r.Fail(p + "/name", "a second parameter \"" + par.name + "\"");
        std::string type = r.String(params[i], "type", p, true);
        if (type == "int")
            par.type = ParamType::Int;
        else if (type == "float")
            par.type = ParamType::Float;
        else if (type == "bool")
            par.type = ParamType::Bool;
        else if (type == "trigger")
            par.type = ParamType::Trigger;
        else
            r.Fail(p + "/type", "unknown parameter type \"" + type + "\" (int, float, bool, trigger)");
        if (auto* d = r.Opt(params[i], "default")) {
            if (d->is_boolean() && (par.type == ParamType::Bool || par.type == ParamType::Trigger))
                par.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else if (d->is_number() && (par.type == ParamType::Int || par.type == ParamType::Float))
                par.defaultValue = par.type == ParamType::Int ? float(d->get<int>()) : d->get<float>();
            else
                r.Fail(p + "/default", "the default does not suit a parameter of type " + type);
        }
        c->parameters_.push_back(par);
    }

    const Json& states = r.List(j, "states", "");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string p = "/states/" + std::to_string(i);
        r.Keys(states[i], p, {"name", "clip", "speed", "loop"});
        State s;
        s.name = r.String(states[i], "name", p, true);
        s.hash = Hash(s.name);
        if (c->FindState(s.name) >= 0) r.Fail(p + "/name", "a second state \"" + s.name + "\"");
        std::string clip = r.String(states[i], "clip", p, false);
        if (!clip.empty()) {
            auto it = std::find_if(c->clips_.begin(), c->clips_.end(),
                                   [&](const AnimationClip& k) { return k.name == clip; });
            if (it == c->clips_.end()) r.Fail(p + "/clip", "unknown clip \"" + clip + "\"");
            s.clip = static_cast<int>(it - c->clips_.begin());
        }
        s.speed = r.Number(states[i], "speed", p, 1);
        s.loop = r.Bool(states[i], "loop", p, true);
        c->states_.push_back(std::move(s));
    }
    if (c->states_.empty() && !params.empty()) r.Fail("/states", "a controller needs at least one state");
    std::string def = r.String(j, "defaultState", "", false);
    c->defaultState_ = def.empty() ? (c->states_.empty() ? -1 : 0) : c->FindState(def);
    if (!def.empty() && c->defaultState_ < 0) r.Fail("/defaultState", "unknown state \"" + def + "\"");

    const Json& transitions = r.List(j, "transitions", "");
    for (size_t i = 0; i < transitions.size(); ++i) {
        std::string p = "/transitions/" + std::to_string(i);
        const Json& tj = transitions[i];
        r.Keys(tj, p,
               {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        Transition t;
        std::string from = r.String(tj, "from", p, true), to = r.String(tj, "to", p, true);
        t.from = from == "any" ? -1 : c->FindState(from);
        if (from != "any" && t.from < 0) r.Fail(p + "/from", "unknown state \"" + from + "\"");
        t.to = c->FindState(to);
        if (t.to < 0) r.Fail(p + "/to", "unknown state \"" + to + "\"");
        t.hasExitTime = r.Bool(tj, "hasExitTime", p, false);
        t.exitTime = r.Number(tj, "exitTime", p, 1);
        t.canTransitionToSelf = r.Bool(tj, "canTransitionToSelf", p, false);
        if (r.Number(tj, "duration", p, 0) != 0)
            r.Fail(p + "/duration", "transitions switch at once: the duration must be 0");
        const Json& conds = r.List(tj, "conditions", p);
        for (size_t k = 0; k < conds.size(); ++k) {
            std::string cp = p + "/conditions/" + std::to_string(k);
            r.Keys(conds[k], cp, {"parameter", "mode", "value"});
            Condition cond;
            std::string name = r.String(conds[k], "parameter", cp, true);
            cond.parameter = c->FindParameter(name);
            if (cond.parameter < 0) r.Fail(cp + "/parameter", "unknown parameter \"" + name + "\"");
            ParamType type = c->parameters_[size_t(cond.parameter)].type;
            std::string mode = r.String(conds[k], "mode", cp, false);
            if (mode.empty())
                mode = type == ParamType::Trigger ? "trigger" : type == ParamType::Bool ? "true" : "";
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
                r.Fail(cp + "/mode", "unknown condition mode \"" + mode + "\"");
            if (!fits) r.Fail(cp + "/mode", "mode \"" + mode + "\" does not suit parameter \"" + name + "\"");
            bool needsValue = cond.mode == Mode::Equals || cond.mode == Mode::NotEquals ||
                              cond.mode == Mode::Greater || cond.mode == Mode::Less;
            if (needsValue && !conds[k].contains("value")) r.Fail(cp, "missing \"value\"");
            cond.value = r.Number(conds[k], "value", cp, 0);
            t.conditions.push_back(cond);
        }
        if (!t.hasExitTime && t.conditions.empty())
            r.Fail(p, "a transition needs conditions or an exit time");
        c->transitions_.push_back(std::move(t));
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string(), "", "cannot open the animator controller");
    Json j;
    try {
        j = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw LoadError(file.string(), "byte " + std::to_string(e.byte), "malformed JSON");
    }
    return FromJson(j, file.string());
}

std::shared_ptr<AnimatorController> AnimatorController::Broken(std::string file, std::string error) {
    auto c = std::make_shared<AnimatorController>();
    c->file_ = std::move(file);
    c->error_ = std::move(error);
    return c;
}

void AnimatorController::RegisterLoader() {
    if (AssetCache<AnimatorController>::HasLoader()) return;
    AssetCache<AnimatorController>::SetLoader([](const std::string& path) {
        try {
            return Load(AssetsDir() / path);
        } catch (const LoadError& e) {
            AssetFailed(e);
            return Broken(path, e.what());
        }
    });
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}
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
