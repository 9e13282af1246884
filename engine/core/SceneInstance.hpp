#pragma once
// The one component of a kind a scene has (its level controller, its map, its screen), reached from
// anywhere as `T::Instance`. The running world keeps it (SceneInstances, a world service) as a
// Handle: it reads as null once its component is destroyed, and a new world starts with none, so
// no scene's controller outlives its scene and nothing needs resetting between worlds.
//
//   class GameMaster : public engine::Component {
//       static inline engine::SceneInstance<GameMaster> Instance;  // Instance.Set(*this) in Awake
//   };
//   if (GameMaster* gm = GameMaster::Instance) ...
#include <cstddef>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"

namespace engine {

/// Every kind's current instance in one world.
class SceneInstances {
public:
    /// The component set for kind `slot`, or null (never set, cleared, or destroyed).
    Component* Get(size_t slot) const { return slot < slots_.size() ? slots_[slot].Get() : nullptr; }
    void Set(size_t slot, Component* c) {
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        slots_[slot] = c;
    }
    /// Calls `fn` with each instance still alive.
    template <class Fn> void ForEach(Fn&& fn) const {
        for (const Handle<Component>& h : slots_)
            if (Component* c = h.Get()) fn(*c);
    }
    /// A number per kind, the same in every world.
    static size_t NewSlot();

private:
    std::vector<Handle<Component>> slots_;
};

template <class T> class SceneInstance {
public:
    constexpr SceneInstance() = default;
    // A copy would read whatever instance is current when used, not the one seen when copied.
    SceneInstance(const SceneInstance&) = delete;
    SceneInstance& operator=(const SceneInstance&) = delete;

    /// The running world's instance, or null.
    T* Get() const {
        World* w = World::Current();
        SceneInstances* all = w ? w->FindService<SceneInstances>() : nullptr;
        return all ? static_cast<T*>(all->Get(Slot())) : nullptr;
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

    /// `t` becomes its world's instance (replacing any other).
    void Set(T& t) const { static_cast<Component&>(t).world().Service<SceneInstances>().Set(Slot(), &t); }
    /// Clears the instance if it is `t` (a newer one stays).
    void Clear(const T& t) const {
        if (auto* all = static_cast<const Component&>(t).world().FindService<SceneInstances>())
            if (all->Get(Slot()) == &t) all->Set(Slot(), nullptr);
    }

private:
    static size_t Slot() {
        static const size_t slot = SceneInstances::NewSlot();
        return slot;
    }
};

} // namespace engine
