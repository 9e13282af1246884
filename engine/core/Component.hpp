#pragma once
// Components: the behaviour attached to objects. Override the lifecycle calls you need; the world
// calls Update/FixedUpdate/LateUpdate only on types that override them.
//
// Lifecycle: Awake when the object is first active (at once for an object created active),
// OnEnable, Start before the first update or physics step (after every Awake of the same scene load
// or instantiation), Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Object;
class World;
class Collider2D;
struct Collision2D;
struct TypeInfo;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    /// A pointer pressed and released on this object's collider in the world (taps on world sprites).
    virtual void OnWorldTap() {}

    Object& object() const { return *object_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    /// Disabling runs OnDisable and stops updates and events; routines and invokes go on.
    void SetEnabled(bool e);
    /// Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }
    bool HasStarted() const { return started_; }

    // Shorthands for the object's components.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a routine at once (it runs until its first wait). Refused (returns 0) while the object
    /// is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    /// Stops every routine this component started.
    void StopAllRoutines();

    /// Calls `fn` after `delay` scaled seconds; `name` lets CancelInvoke(name) find it.
    void Invoke(std::function<void()> fn, float delay, std::string name = {});
    /// Calls `fn` after `delay`, then every `period` scaled seconds.
    void InvokeRepeating(std::function<void()> fn, float delay, float period, std::string name = {});
    /// Cancels this component's pending invokes (all, or those with this name).
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

    const std::shared_ptr<Anchor>& AnchorPtr() const { return anchor_; }
    /// A token that expires when this component is destroyed (for completions of web requests etc.).
    std::weak_ptr<const void> LifeToken() const { return anchor_; }

private:
    friend class Object;
    friend class World;
    friend class SceneBuilder;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<Anchor> anchor_;
    bool enabled_ = true, awoken_ = false, started_ = false, startQueued_ = false;
    bool enableDelivered_ = false, destroying_ = false;
};

/// Which per-frame calls a component type overrides (so the world skips the others).
struct CallbackFlags {
    bool update = false, fixedUpdate = false, lateUpdate = false;
};
template <class T> constexpr CallbackFlags CallbacksOf() {
    return {!std::is_same_v<decltype(&T::Update), void (Component::*)()>,
            !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>,
            !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>};
}

} // namespace engine
