#pragma once
// Plays an AnimatorController on its object: parameters drive transitions between states, each
// state plays a clip (sprite frames, child transforms, events calling registered methods by name on
// the object's components).
//
// Animators advance on scaled time in the PostUpdate phase (after Update, before LateUpdate): first
// the transitions are checked (one per frame), then the state's time moves by delta x speed x the
// state's speed, events whose time was crossed fire (each exactly once per crossing, also across a
// loop's wrap and within one large step), the pose is applied, then the state's update callbacks run.
// A disabled animator (or one on an inactive object) freezes: no time, no events, no callbacks.
// A controller that failed to load leaves the object's sprites as they are.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/StateBehaviour.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class SpriteRenderer;
template <class T> class AdvanceList;

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;
    /// Multiplies every state's speed; settable at any time (0 freezes time and events).
    float speed = 1;

    Animator();
    ~Animator() override;

    /// Uses this controller instead of the authored path (the state machine starts again).
    void SetController(std::shared_ptr<AnimatorController> c);
    /// The controller in use (null when none is set).
    const AnimatorController* Controller() const;

    /// The hash of a parameter or state name, for the calls that take one.
    static int StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

    // Parameters. An unknown name (or a name of another type) logs once and is ignored; reads give 0.
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    /// A trigger stays set until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// Switches to a state at once, from its start (or `normalizedTime` into it). Unknown names log.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void Play(int stateHash, float normalizedTime = 0);
    /// Play(name) and SetTrigger(name) for authored UI and animation events ("Play", "SetTrigger").
    void PlayNamed(const std::string& stateName) { Play(stateName); }
    void SetTriggerNamed(const std::string& name) { SetTrigger(name); }
    /// The current state's name (empty before the controller is bound or when it has no states).
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return CurrentStateName() == stateName; }
    /// Time in the current state over its clip's length; not wrapped (1.5 = halfway through the
    /// second loop); 1 once time passed in a state without a clip.
    float NormalizedTime() const;
    /// Seconds in the current state (not wrapped).
    float StateTime() const { return static_cast<float>(time_); }

    /// Calls `fn` on every update of the named state (replaces the state's earlier callback; an
    /// empty function removes it).
    void SetStateUpdate(std::string_view stateName, std::function<void()> fn);
    /// Attaches a behaviour to the named state.
    void AddBehaviour(std::string_view stateName, std::unique_ptr<StateBehaviour> behaviour);
    /// The first attached behaviour of type T, or null.
    template <class T> T* GetBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.behaviour.get())) return t;
        return nullptr;
    }

    /// Advances by `scaledSeconds` (the world's animator system calls this in PostUpdate).
    void Advance(float scaledSeconds);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct SpriteBinding {
        Handle<SpriteRenderer> renderer;
        int shown = -1; // key index last shown
    };
    struct TransformBinding {
        Handle<Object> target;
        Vec2 position, scale;
        float rotation = 0;
        int active = -1;
        bool written = false;
    };
    struct ClipBinding {
        std::vector<SpriteBinding> sprites;
        std::vector<TransformBinding> transforms;
        bool bound = false;
    };
    struct Value {
        int i = 0;
        float f = 0;
    };
    struct StateCallback {
        int stateHash;
        std::function<void()> fn;
    };
    struct Behaviour {
        int stateHash;
        std::unique_ptr<StateBehaviour> behaviour;
    };

    const AnimatorController* Ctrl() const;
    bool EnsureBound();
    int Param(std::string_view name, int hash, AnimatorController::ParamType type) const;
    void Enter(int state, float normalizedTime);
    bool CheckTransitions();
    bool Holds(const AnimatorController::Condition& c) const;
    float Length() const;
    void FireEvents(double from, double to, bool inclusiveStart);
    bool CallEvent(const AnimationClip::Event& e);
    void ApplyPose();
    ClipBinding& Bind(int clip);
    void LogOnce(const std::string& line) const;

    std::shared_ptr<AnimatorController> runtime_, bound_;
    std::vector<Value> values_;
    std::vector<ClipBinding> bindings_;
    std::vector<StateCallback> callbacks_;
    std::vector<Behaviour> behaviours_;
    mutable std::vector<std::string> logged_;
    std::vector<const AnimationClip::Event*> unanswered_;
    int state_ = -1;
    double time_ = 0;
    bool fresh_ = false;
    uint64_t generation_ = 0; // bumped on every state change, so events notice a change they caused
    AdvanceList<Animator>* list_ = nullptr; // the world's, while enabled (it outlives every component)
};

} // namespace engine
