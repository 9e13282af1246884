#pragma once
// The running world: every object, the scenes, the time, the scheduler (Scheduler.hpp) and the order of one
// frame. One World exists at a time (World::Current()); tests make their own.
//
// One frame (Frame):
//   1. PreUpdate systems (platform events, input, web and service completions)
//   2. fixed steps of Time::FixedDelta() scaled seconds each (none at time scale 0): pending Starts,
//      FixedUpdate, the Physics systems (step, then trigger and collision events), then routines
//      waiting for the next physics step; then the positions of interpolated objects are noted
//   3. pending Starts, Update, routines waiting for frames, seconds or conditions, invokes,
//      PostUpdate systems (animators, particles), LateUpdate, LateUpdate systems
//   4. Render systems
//   5. routines waiting for the end of the frame, EndOfFrame systems, deferred destruction, scene switch
//
// Services (Service<T>): each engine module keeps its per-world state (physics, input, rendering, UI,
// the animator and particle lists) as one object the world owns. A service is made on first use and
// registers its systems then; the world destroys services after every object and component is gone,
// newest first, so a service made while another was being built outlives it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ListLender.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/Time.hpp"

namespace engine {

enum class Phase { PreUpdate, Physics, PostUpdate, LateUpdate, Render, EndOfFrame };

/// Progress of a background scene load.
struct AsyncOperation {
    bool isDone = false;
    std::function<void()> completed;
};

/// Where scenes come from: scene files register one (Tiled maps); tests may register scenes made in
/// code. `exists` tells whether it knows the name; `build` adds the scene's objects to the world
/// (throwing LoadError on bad content).
struct SceneSource {
    std::function<bool(std::string_view name)> exists;
    std::function<void(std::string_view name, World& world)> build;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    static World* Current() { return current_; }

    // --- objects
    /// An empty active object at the top level (or under `parent`) of the active scene.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    /// Builds a template (assets/PATH, a JSON object tree); Awake and OnEnable run at once.
    Object* Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation = 0, Object* parent = nullptr);
    Object* Instantiate(const TemplateRef& tmpl, Object* parent = nullptr);
    /// Copies a live object with its authored field values, by default under the same parent.
    Object* Instantiate(const Object& original, Object* parent = nullptr, bool sameParent = true);
    /// Builds an object tree from its JSON form (as in a template file).
    Object* InstantiateJson(const Json& def, const std::string& file, Object* parent = nullptr,
                            const std::unordered_map<int, Object*>* tiledIds = nullptr);
    /// Destroys the object (and its children) at the end of the frame, or after `delay` scaled seconds.
    void Destroy(Object* o, float delay = 0);
    void Destroy(Component* c);
    /// Keeps a top-level object across scene changes.
    void DontDestroyOnLoad(Object* o);

    Object* FindByName(std::string_view name, bool includeInactive = false) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// Objects in creation order (destroyed ones are gone after the end of their frame).
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }

    /// Sends the application notifications to every live component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    bool HasFocus() const { return focus_; }
    /// OnApplicationQuit to everyone, then every object is destroyed (OnDisable, OnDestroy).
    void Shutdown();

    // --- scenes
    void AddSceneSource(SceneSource source);
    /// Replaces the active scene at the end of this frame.
    void LoadScene(std::string name);
    /// Replaces the active scene after at least one more frame has shown the current one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    /// Builds a scene at once (used at start-up and by tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return sceneName_; }
    int ActiveSceneId() const { return sceneId_; }
    bool SceneExists(std::string_view name);
    /// True while a scene is torn down (no trigger or collision events are sent then).
    bool TearingDown() const { return tearingDown_; }

    // --- the frame
    void AddSystem(Phase phase, std::function<void()> system);
    /// Runs one frame of `realDelta` seconds.
    void Frame(float realDelta);
    void SetFixedDelta(float seconds) { Time::fixedDelta_ = seconds; }
    /// At most this many fixed steps per frame (a slow frame does not spiral).
    void SetMaxFixedStepsPerFrame(int n) { maxFixedSteps_ = n; }
    uint64_t FixedStepCount() const { return fixedSteps_; }

    // --- used by components and loaders
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(Component& owner);
    void AddInvoke(Component& owner, std::function<void()> fn, float delay, float period, std::string name);
    void CancelInvokes(Component& owner, std::string_view name);
    bool HasInvoke(const Component& owner, std::string_view name) const;
    size_t RoutineCount() const { return scheduler_.RoutineCount(); }

    // --- services
    /// The world's one T, made on first use from T(World&) (or T() when it takes no world). It lives
    /// until the world goes (see the top of this file for the order).
    template <class T> T& Service();
    /// The world's T if it has been made, else null (never makes one).
    template <class T> T* FindService() const;

private:
    friend class Object;
    friend class Component;
    friend class SceneBuilder;
    struct Entry {
        Component* c;
        int order;
        uint64_t seq;
    };
    static bool Less(const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    }
    struct CallList {
        std::vector<Entry> entries, pending;
        size_t removed = 0;
        void Add(Component* c);
        void Remove(Component* c);
        void Merge();
        void Compact();
    };

    Object* NewObject(std::string name, Object* parent, int scene);
    void ActivateBatch(std::vector<Component*>& activated);
    void OnComponentsDeactivated(std::vector<Component*>& deactivated);
    void Register(Component* c);
    void QueueStart(Component* c);
    void RunPendingStarts();
    void RunUpdates(CallList& list, void (Component::*fn)());
    void DestroyNow(Object* o);
    void DestroyComponentNow(Component* c);
    void ProcessDestroys();
    void SwitchScene(const std::string& name);
    void CollectTree(Object* o, std::vector<Object*>& out);
    // A number per service type, the same in every world: its place in serviceSlots_.
    static size_t NewServiceSlot();
    template <class T> static size_t ServiceSlot() {
        static const size_t slot = NewServiceSlot();
        return slot;
    }
    void AddService(size_t slot, void* service, void (*destroy)(void*));
    void DestroyServices();

    static inline World* current_ = nullptr;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_; // top-level objects in sibling order
    std::vector<SceneSource> sources_;
    std::vector<std::function<void()>> systems_[6];
    CallList update_, fixed_, late_;
    std::vector<Component*> pendingStart_, startScratch_;
    // Lists of the components an activation change reaches and of a destroyed tree's objects: lent, so
    // switching pooled objects on and off and destroying allocate nothing once warm.
    ListLender<Component*> componentLists_;
    ListLender<Object*> objectLists_;
    std::vector<Object*> destroyingObjects_;       // ProcessDestroys' batch, kept for its capacity
    std::vector<Component*> destroyingComponents_; // likewise
    Scheduler scheduler_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> destroyComponents_;
    bool marked_ = false; // an object or component was marked destroying since the last sweep
    struct Delayed {
        Handle<Object> o;
        double at;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<Handle<Object>> interpolated_; // objects drawn between their last two fixed steps
    void RecordInterpolated();
    std::string sceneName_, pendingScene_;
    int sceneId_ = 0, nextSceneId_ = 1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::string pendingAsyncName_;
    uint64_t asyncFrame_ = 0;
    bool tearingDown_ = false, focus_ = true, shutDown_ = false;
    // While a scene is being built: the id of the scene it replaces (kNoScene: none). The old scene
    // stays whole until the new one first wakes a component, so a scene that fails to load leaves
    // the one before it playing.
    static constexpr int kNoScene = -1000;
    int leavingScene_ = kNoScene;
    void TearDownLeavingScene();
    uint64_t nextSeq_ = 1, fixedSteps_ = 0;
    double accumulator_ = 0;
    int maxFixedSteps_ = 8;
    struct OwnedService {
        size_t slot;
        void* service;
        void (*destroy)(void*);
    };
    std::vector<void*> serviceSlots_;    // by ServiceSlot<T>(); null until made
    std::vector<OwnedService> services_; // in the order they were made
};

template <class T> T& World::Service() {
    size_t slot = ServiceSlot<T>();
    if (slot < serviceSlots_.size() && serviceSlots_[slot]) return *static_cast<T*>(serviceSlots_[slot]);
    T* made;
    if constexpr (std::is_constructible_v<T, World&>)
        made = new T(*this);
    else
        made = new T();
    AddService(slot, made, [](void* p) { delete static_cast<T*>(p); });
    return *made;
}

template <class T> T* World::FindService() const {
    size_t slot = ServiceSlot<T>();
    return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& o : objects_)
        if ((includeInactive || o->activeInHierarchy()) && !o->IsDestroying())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_)
        if ((includeInactive || o->activeInHierarchy()) && !o->IsDestroying()) o->GetComponents<T>(out);
    return out;
}

template <class T> T* Object::AddComponent() {
    TypeInfo& info = Registry::Of<T>();
    if (!info.create) info.create = [] { return std::unique_ptr<Component>(new T()); };
    return static_cast<T*>(AddComponent(info));
}

} // namespace engine
