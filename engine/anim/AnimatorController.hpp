#pragma once
// An animator's state machine, loaded from JSON (e.g. assets/anim/NAME.json):
//
//   { "version": 1,
//     "parameters": [ {"name": "state", "type": "int", "default": 0},      // int | float | bool | trigger
//                     {"name": "open", "type": "trigger"} ],
//     "defaultState": "Idle",                                              // default: the first state
//     "states": [ {"name": "Idle", "clip": "idle", "speed": 1, "loop": true},
//                 {"name": "Open", "clip": "open", "loop": false} ],
//     "transitions": [
//        {"from": "any", "to": "Open", "conditions": [{"parameter": "open"}]},            // a trigger
//        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "state", "mode": "equals", "value": 1}]},
//        {"from": "Open", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0} ],
//     "clips": { "idle": { ... see AnimationClip.hpp ... } } }
//
// Condition modes: int: equals, notEquals, greater, less; float: greater, less; bool: true, false;
// trigger: trigger (the default for triggers; a transition that fires consumes its triggers).
// A transition from "any" is not taken into the state it starts from unless "canTransitionToSelf".
// Transitions switch at once: "duration" must be 0 (sprite frames do not blend).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

class AnimatorController {
public:
    enum class ParamType { Int, Float, Bool, Trigger };
    enum class Mode { Equals, NotEquals, Greater, Less, True, False, Trigger };
    struct Parameter {
        std::string name;
        int hash = 0;
        ParamType type = ParamType::Int;
        float defaultValue = 0; // ints and bools too (0 / 1)
    };
    struct Condition {
        int parameter = 0;
        Mode mode = Mode::Trigger;
        float value = 0;
    };
    struct Transition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1; // normalized time of the source state
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int hash = 0;
        int clip = -1; // index in Clips(), -1 for a state without a clip
        float speed = 1;
        bool loop = true;
    };

    /// Parses a controller. Throws LoadError naming `file` and the JSON path of the fault (an unknown
    /// state, parameter or clip name, a wrong type, a condition mode that does not suit its parameter).
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& file);
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file);
    /// An empty controller standing in for a broken file: no states, so the animated object keeps
    /// its sprite.
    static std::shared_ptr<AnimatorController> Broken(std::string file, std::string error);
    /// Installs the AssetCache loader (paths under AssetsDir()); a broken file gives Broken(...).
    static void RegisterLoader();

    /// The hash animators use for parameter and state names (FNV-1a).
    static int Hash(std::string_view name);

    const std::string& File() const { return file_; }
    /// Why the file did not load (empty when it did).
    const std::string& Error() const { return error_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    const std::vector<AnimationClip>& Clips() const { return clips_; }
    int DefaultState() const { return defaultState_; }
    /// Index by name or hash, or -1.
    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;
    int FindState(std::string_view name) const;
    int FindState(int hash) const;

private:
    std::string file_, error_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<AnimationClip> clips_;
    int defaultState_ = -1;
};

} // namespace engine
