/*
 * Owns the objects, services and scheduler of the running game and drives them frame by frame. New
 * components go through ActivateBatch (Awake, OnEnable), then RunPendingStarts (Start), and only
 * then do the update lists call them. Destruction has two stages: DestroyNow and
 * DestroyComponentNow deliver the callbacks and set flags, and ProcessDestroys later unlinks and
 * frees what is flagged. A scene switch builds the new scene beside the old one and tears the old
 * one down at the first activation.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/Templates.hpp"

namespace engine {

// The clocks are static members of Time, so they outlive a world and have to be wound back for the
// next one.
World::World() {
    assert(!current_ && "one World at a time");
    current_ = this;
    Time::delta_ = Time::unscaledDelta_ = 0;
    Time::time_ = Time::unscaledTime_ = Time::fixedTime_ = Time::sceneStart_ = 0;
    Time::frame_ = 0;
    Time::scale_ = 1;
    Time::inFixed_ = false;
    Time::fixedDelta_ = 0.02f;
}

World::~World() {
    // Without an earlier Shutdown the objects still get OnDisable and OnDestroy here, but no
    // OnApplicationQuit.
    if (!shutDown_) {
        shutDown_ = true;
        tearingDown_ = true;
        for (auto& o : objects_)
            if (!o->parent_ && !o->destroying_) DestroyNow(o.get());
        ProcessDestroys();
    }
    // Routine frames go first, while the objects they may refer to still exist. Services go after
    // the objects, so a component's destructor can still find them, and current_ is cleared last.
    scheduler_.Clear();
    objects_.clear();
    DestroyServices();
    if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------- services

size_t World::NewServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::AddService(size_t slot, void* service, void (*destroy)(void*)) {
    // A constructor that asks for its own service would have made a second one.
    assert((slot >= serviceSlots_.size() || !serviceSlots_[slot]) && "service made twice");
    // Gaps are filled with null, which reads as not made yet: slot 5 in a table of 2 grows it to 6
    // and leaves 2 to 4 empty.
    if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = service;
    // The slot table is for lookup; this list keeps the order of creation, which DestroyServices
    // follows backwards.
    services_.push_back({slot, service, destroy});
}

void World::DestroyServices() {
    // Newest first; one being destroyed is no longer found, the older ones still are. A destructor
    // that makes a service only adds one more to this loop.
    while (!services_.empty()) {
        // Copied out and popped before the call, because the destructor may add a service and move
        // the vector's storage.
        OwnedService s = services_.back();
        services_.pop_back();
        serviceSlots_[s.slot] = nullptr;
        s.destroy(s.service);
    }
}

// ---------------------------------------------------------------- call lists

void World::CallList::Add(Component* c) {
    // New components wait in pending, so a list that is being run does not shift under its loop.
    pending.push_back({c, c->type_->executionOrder, c->object_->sequence_});
}

void World::CallList::Merge() {
    if (pending.empty()) return;
    // Only the newcomers are sorted; entries is already in order, so a merge is enough. Both steps
    // are stable, and on a tie the older entry stays in front.
    std::stable_sort(pending.begin(), pending.end(), Less);
    size_t mid = entries.size();
    entries.insert(entries.end(), pending.begin(), pending.end());
    std::inplace_merge(entries.begin(), entries.begin() + static_cast<long>(mid), entries.end(), Less);
    pending.clear();
}

void World::CallList::Compact() {
    // Reads the component through the entry, so this has to run before the component is freed.
    // remove_if keeps the order of the rest, so entries stays sorted for the next Merge.
    auto gone = [](const Entry& e) { return e.c->destroying_; };
    entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
    pending.erase(std::remove_if(pending.begin(), pending.end(), gone), pending.end());
}

void World::Register(Component* c) {
    // A component that was given no type yet is looked up by its dynamic C++ type.
    c->type_ = c->type_ ? c->type_ : &Registry::OfIndex(typeid(*c), {});
    // Only types that have a callback enter its list, so the others cost nothing per frame.
    if (c->type_->callbacks.update) update_.Add(c);
    if (c->type_->callbacks.fixedUpdate) fixed_.Add(c);
    if (c->type_->callbacks.lateUpdate) late_.Add(c);
}

void World::RunUpdates(CallList& list, void (Component::*fn)()) {
    list.Merge();
    // Index loop: entries added while iterating wait in `pending` until the next pass.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        // Disabled or not yet started components stay listed. The flags are read right before each
        // call, so a component that an earlier callback switched off or destroyed is skipped in
        // the same pass.
        Component* c = list.entries[i].c;
        if (c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) (c->*fn)();
    }
}

// ---------------------------------------------------------------- lifecycle

namespace {
// Execution order, then the order objects were made in; components of one object keep their order.
// Short lists (a pooled object switched on) are sorted in place: stable_sort takes a heap buffer.
void SortByExecutionOrder(std::vector<Component*>& list) {
    auto before = [](const Component* a, const Component* b) {
        int oa = a->type().executionOrder, ob = b->type().executionOrder;
        return oa != ob ? oa < ob : a->object().Sequence() < b->object().Sequence();
    };
    if (list.size() > 32) {
        std::stable_sort(list.begin(), list.end(), before);
        return;
    }
    // Insertion sort. It swaps only when the right one is strictly before the left, so ties, such
    // as two components of one object with equal order, keep their places.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && before(list[j], list[j - 1]); --j)
            std::swap(list[j], list[j - 1]);
}
} // namespace

// Wakes components that have become active. All of them are sorted together, so execution order
// holds across the whole batch and not just within one object.
void World::ActivateBatch(std::vector<Component*>& activated) {
    // The first batch after SwitchScene set leavingScene_ is the new scene's own; the old scene
    // goes here, before any new Awake can see it.
    if (leavingScene_ != kNoScene) TearDownLeavingScene();
    SortByExecutionOrder(activated);
    for (Component* c : activated) {
        // An Awake or OnEnable earlier in this loop may have destroyed or deactivated this one. If
        // it was only deactivated, it stays unawoken, and a later activation can still wake it.
        if (c->destroying_ || !c->object_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Checked again because Awake itself may disable the component, deactivate its object or
        // destroy it.
        if (c->enabled_ && !c->enableDelivered_ && c->object_->activeInHierarchy_ && !c->destroying_) {
            // Set before the call, so an activation nested inside OnEnable does not deliver it a
            // second time. The flag also pairs the calls: OnDisable is sent only to a component
            // that has it set.
            c->enableDelivered_ = true;
            c->OnEnable();
            if (!c->started_) QueueStart(c);
        }
    }
}

void World::OnComponentsDeactivated(std::vector<Component*>& deactivated) {
    for (Component* c : deactivated) {
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->OnDisable();
        }
    }
    // Routines end with their object's deactivation.
    scheduler_.EndInactive();
}

void World::QueueStart(Component* c) {
    // startQueued_ keeps a component that is switched off and on again before its Start from being
    // listed twice.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

void World::RunPendingStarts() {
    // A Start may activate further components; they land in pendingStart_ and are started by the
    // next round of this loop, within the same call.
    while (!pendingStart_.empty()) {
        // Swapping lets Start add to pendingStart_ while the scratch list is walked, and both
        // vectors keep their capacity.
        startScratch_.swap(pendingStart_);
        SortByExecutionOrder(startScratch_);
        for (Component* c : startScratch_) {
            // Cleared before the checks, so a component skipped as inactive can be queued again by
            // a later ActivateBatch.
            c->startQueued_ = false;
            if (c->destroying_ || c->started_) continue;
            if (!c->IsActiveAndEnabled()) continue; // queued again when it is enabled
            c->started_ = true;
            c->Start();
        }
        startScratch_.clear();
    }
}

// ---------------------------------------------------------------- objects

Object* World::NewObject(std::string name, Object* parent, int scene) {
    // A child takes its parent's scene; the scene argument counts only for a root. Something made
    // under an object kept across scenes is therefore kept too.
    auto o = std::unique_ptr<Object>(new Object(*this, std::move(name), parent ? parent->scene_ : scene));
    // Sequence numbers only grow, which gives components of equal execution order a fixed order by
    // the age of their objects.
    o->sequence_ = nextSeq_++;
    Object* raw = o.get();
    // objects_ is the owner. The parent, children and roots_ links are plain pointers that
    // ProcessDestroys has to cut before it frees an object.
    objects_.push_back(std::move(o));
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(raw);
    return raw;
}

Object* World::CreateObject(std::string name, Object* parent) {
    Object* o = NewObject(std::move(name), parent, sceneId_);
    std::vector<Component*> activated, deactivated;
    o->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, activated, deactivated);
    return o;
}

Object* World::Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation, Object* parent) {
    const Json& def = Templates::Get(tmpl.path);
    SceneBuilder b(*this, tmpl.path, sceneId_);
    Object* o = b.Add(def, parent);
    // Placed between Add and Finish, so Awake and OnEnable already see the final position and
    // rotation.
    o->SetPosition(position);
    o->SetRotation(rotation);
    b.Finish();
    return o;
}

// Leaves the object at the transform written in the template.
Object* World::Instantiate(const TemplateRef& tmpl, Object* parent) {
    const Json& def = Templates::Get(tmpl.path);
    SceneBuilder b(*this, tmpl.path, sceneId_);
    Object* o = b.Add(def, parent);
    b.Finish();
    return o;
}

Object* World::InstantiateJson(const Json& def, const std::string& file, Object* parent,
                               const std::unordered_map<int, Object*>* tiledIds) {
    SceneBuilder b(*this, file, sceneId_);
    // The builder gets its own copy, so references can resolve to objects made earlier, while ids
    // it adds do not reach the caller's map.
    if (tiledIds) b.TiledIds() = *tiledIds;
    Object* o = b.Add(def, parent);
    b.Finish();
    return o;
}

// Clones a live object in three passes: the tree with freshly created components, then the field
// values, then activation. Fields wait until the whole tree exists because a reference may point
// to a part that is copied later.
Object* World::Instantiate(const Object& original, Object* parent, bool sameParent) {
    if (sameParent && !parent) parent = original.parent_;
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<Component*, Component*>> pairs;
    // Copy the tree first so that references inside it can point at the copies.
    std::function<Object*(const Object&, Object*)> copy = [&](const Object& src, Object* p) {
        Object* o = NewObject(src.name_, p, sceneId_);
        o->tag_ = src.tag_;
        o->layer_ = src.layer_;
        o->activeSelf_ = src.activeSelf_;
        o->localPos_ = src.localPos_;
        o->localRot_ = src.localRot_;
        o->localScale_ = src.localScale_;
        map[&src] = o;
        for (auto& c : src.components_) {
            // A type without a create function cannot be made anew, so such components are left
            // out of the copy.
            if (c->destroying_ || !c->type_->create) continue;
            auto n = c->type_->create();
            n->enabled_ = c->enabled_;
            Component* raw = n.get();
            o->AttachComponent(std::move(n), c->type_);
            pairs.emplace_back(c.get(), raw);
        }
        for (auto* ch : src.children_)
            if (!ch->destroying_) copy(*ch, o);
        return o;
    };
    Object* root = copy(original, parent);
    if (!parent) {
        // The copy becomes a root, so the local values copied above would lose the original's
        // parents. World values replace them: a child at local (1, 0) under an unrotated, unscaled
        // parent at (10, 0) gets (11, 0).
        Vec3 p = original.Position();
        root->localPos_ = p;
        root->localRot_ = original.Rotation();
        root->localScale_ = original.LossyScale();
    }
    LoadContext ctx;
    ctx.file = "copy of " + original.name_;
    // Lets references to objects inside the original be redirected to their copies.
    ctx.cloneMap = &map;
    ctx.root = root;
    for (auto& [src, dst] : pairs) {
        ctx.self = &dst->object();
        // Goes up the base types, so inherited fields are copied as well.
        for (const TypeInfo* t = src->type_; t; t = t->base)
            for (auto& f : t->fields) {
                ctx.place = f.name;
                // Each value passes through its written form and is read back as if loaded, so a
                // field whose write and read do not match changes in a clone.
                f.read(*dst, f.write(*src), ctx);
            }
    }
    root->MarkDirty();
    std::vector<Component*> activated, deactivated;
    root->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true, activated, deactivated);
    // Last, so each Awake finds its fields filled and its siblings and children in place.
    ActivateBatch(activated);
    return root;
}

// Only queues the object: it stays alive and findable until ProcessDestroys runs. A delay of zero
// or less means the coming ProcessDestroys.
void World::Destroy(Object* o, float delay) {
    if (!o || o->destroying_) return;
    if (delay > 0) {
        // Held by handle, so an object that dies earlier simply drops out. Asked for in Update at
        // 10.0 with a delay of 2, it goes at the end of the first frame whose clock has reached
        // 12.0.
        delayedDestroys_.push_back({Handle<Object>(o), Time::Now() + delay});
        return;
    }
    if (std::find(destroyQueue_.begin(), destroyQueue_.end(), o) == destroyQueue_.end())
        destroyQueue_.push_back(o);
}

void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    if (std::find(destroyComponents_.begin(), destroyComponents_.end(), c) == destroyComponents_.end())
        destroyComponents_.push_back(c);
}

void World::DontDestroyOnLoad(Object* o) {
    if (!o) return;
    // The mark goes on the whole tree from its root, since scenes are torn down root by root and a
    // marked child would go with an unmarked root.
    Object* root = o->Root();
    std::vector<Object*> tree;
    CollectTree(root, tree);
    // TearDownLeavingScene passes over roots with a negative scene.
    for (auto* t : tree)
        t->scene_ = -1;
}

void World::CollectTree(Object* o, std::vector<Object*>& out) {
    // Parents come before their children, so DestroyNow calls handlers from the top of the tree
    // down.
    out.push_back(o);
    for (auto* ch : o->children_)
        CollectTree(ch, out);
}

// Delivers the callbacks and marks the tree; the memory stays until ProcessDestroys, so pointers
// held by running code do not dangle at once.
void World::DestroyNow(Object* o) {
    if (o->destroying_) return;
    auto lent = objectLists_.Lend();
    std::vector<Object*>& tree = *lent;
    CollectTree(o, tree);
    // OnDisable for the whole tree first, then OnDestroy, as the object goes away as one.
    for (auto* t : tree)
        for (auto& c : t->components_)
            if (c->enableDelivered_ && !c->destroying_) {
                c->enableDelivered_ = false;
                c->OnDisable();
            }
    // Tells ProcessDestroys that there is something to sweep.
    marked_ = true;
    for (auto* t : tree) {
        t->destroying_ = true;
        t->activeInHierarchy_ = false;
        for (auto& c : t->components_) {
            if (c->destroying_) continue;
            // Marked before OnDestroy, so a handler that destroys the same component again returns
            // early. One that never awoke gets no OnDestroy, which keeps the two calls paired.
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
}

// Same order as DestroyNow, for a single component whose object lives on.
void World::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        c->OnDisable();
    }
    c->destroying_ = true;
    marked_ = true;
    if (c->awoken_) c->OnDestroy();
}

// Frees what was destroyed, in two parts: it runs the queues until they are empty, then removes
// each pointer to the marked components and objects before releasing them. The second part also
// covers trees that were passed to DestroyNow directly.
void World::ProcessDestroys() {
    // Handlers may destroy more while we go; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
        // Swapped with kept lists, so neither queue loses its capacity.
        std::vector<Object*> objs = std::move(destroyingObjects_);
        std::vector<Component*> comps = std::move(destroyingComponents_);
        objs.clear();
        comps.clear();
        // The handlers below may queue more; it lands in the now empty queues and is taken by the
        // next round.
        objs.swap(destroyQueue_);
        comps.swap(destroyComponents_);
        for (auto* c : comps)
            DestroyComponentNow(c);
        for (auto* o : objs)
            DestroyNow(o);
        destroyingObjects_ = std::move(objs);
        destroyingComponents_ = std::move(comps);
    }
    // Only DestroyNow and DestroyComponentNow mark: most frames destroy nothing, and looking at every
    // component of every object to find that out was a tenth of a frame.
    if (!marked_) return;
    marked_ = false;
    // Nothing may point at the dying components once they are freed.
    update_.Compact();
    fixed_.Compact();
    late_.Compact();
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroying_; }),
                        pendingStart_.end());
    // The scheduler looks at each owner's flag, so it has to run while the owners still exist.
    scheduler_.ForgetDestroyed();
    for (auto& o : objects_) {
        auto& cs = o->components_;
        // Dying objects are left out here: their components all go together further down.
        if (!o->destroying_)
            cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroying_; }), cs.end());
    }
    for (auto& o : objects_) {
        if (!o->destroying_) continue;
        // Only a surviving parent needs its child list trimmed; a dying one is freed with its
        // list.
        if (o->parent_ && !o->parent_->destroying_) {
            auto& s = o->parent_->children_;
            s.erase(std::remove(s.begin(), s.end(), o.get()), s.end());
        }
    }
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](Object* o) { return o->destroying_; }),
                 roots_.end());
    // Components first (their destructors may still look at their object), then the objects.
    for (auto& o : objects_)
        if (o->destroying_) o->components_.clear();
    // The objects die here, after their components and after the last link to them from parents
    // and roots_.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroying_; }),
                   objects_.end());
}

Object* World::FindByName(std::string_view name, bool includeInactive) const {
    // objects_ keeps the order of creation, so among equal names the oldest match is returned.
    for (auto& o : objects_)
        if (o->name_ == name && !o->destroying_ && (includeInactive || o->activeInHierarchy_) &&
            (leavingScene_ == kNoScene || o->scene_ != leavingScene_)) // the scene being replaced is gone
            return o.get();
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    // Inactive objects do not match; with several matches the one made first wins.
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy_) return o.get();
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy_) out.push_back(o.get());
    return out;
}

void World::SendApplicationPause(bool paused) {
    // Index loops, here and in the two functions like it below: a handler may create objects or
    // components, which can move the vectors and would break iterators. Those added at the end are
    // visited too if they have awoken.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
            auto& c = objects_[i]->components_[k];
            if (c->awoken_ && !c->destroying_) c->OnApplicationPause(paused);
        }
}

void World::SendApplicationFocus(bool focused) {
    // Stored first, so the handlers already find the new state.
    focus_ = focused;
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
            auto& c = objects_[i]->components_[k];
            if (c->awoken_ && !c->destroying_) c->OnApplicationFocus(focused);
        }
}

void World::Shutdown() {
    if (shutDown_) return;
    // All components hear of the quit before the first one is destroyed, so a handler can still
    // use other objects.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t k = 0; k < objects_[i]->components_.size(); ++k) {
            auto& c = objects_[i]->components_[k];
            if (c->awoken_ && !c->destroying_) c->OnApplicationQuit();
        }
    // From here a second call returns at once, and the destructor skips its own teardown.
    shutDown_ = true;
    tearingDown_ = true;
    // Walks a copy, because handlers may add or remove roots.
    for (auto* r : std::vector<Object*>(roots_))
        DestroyNow(r);
    ProcessDestroys();
    tearingDown_ = false;
}

// ---------------------------------------------------------------- scenes

void World::AddSceneSource(SceneSource source) {
    sources_.push_back(std::move(source));
}

// Only notes the request; Frame does the switch at its end, when no component callback is running.
// The latest request wins: this drops a waiting async one, and LoadSceneAsync clears a plain one.
void World::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
    pendingAsync_.reset();
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    pendingScene_.clear();
    pendingAsync_ = op;
    // Frame waits for a later frame than this: asked for in frame 7, the switch comes at the end
    // of frame 8, so the caller has time to set completed.
    asyncFrame_ = Time::FrameCount();
    pendingAsyncName_ = std::move(name);
    return op;
}

bool World::SceneExists(std::string_view name) {
    for (auto& s : sources_)
        if (s.exists(name)) return true;
    return false;
}

void World::LoadSceneNow(const std::string& name) {
    SwitchScene(name);
}

void World::SwitchScene(const std::string& name) {
    // The new scene is read first; the old one goes (OnDisable, OnDestroy, without trigger events)
    // just before the new scene's first Awake. A scene that cannot be read leaves the old one as it
    // was, and the error goes to the caller.
    SceneSource* source = nullptr;
    // Sources are asked in the order they were added, and the first that knows the name builds the
    // scene.
    for (auto& s : sources_)
        if (s.exists(name)) {
            source = &s;
            break;
        }
    if (!source) throw LoadError(name, "", "no scene named \"" + name + "\"");
    const int oldId = sceneId_;
    const std::string oldName = sceneName_;
    const double oldStart = Time::sceneStart_;
    // Arms ActivateBatch to remove the old scene just before the new scene's first Awake. It also
    // hides the old objects from FindByName during the build.
    leavingScene_ = oldId;
    // Each load gets a fresh id, even when the same scene is loaded again, so state kept by scene
    // id starts over.
    sceneId_ = nextSceneId_++;
    sceneName_ = name;
    Time::sceneStart_ = Time::time_;
    try {
        source->build(name, *this);
    } catch (...) {
        // Nothing of the new scene woke yet: what it made goes without a callback, the old one stays.
        // (An error once the new scene is waking leaves things as they are, as an error in Update does.)
        if (leavingScene_ != kNoScene) {
            // Cleared first, so nothing that happens during this cleanup can tear down the old
            // scene.
            leavingScene_ = kNoScene;
            for (auto* r : std::vector<Object*>(roots_))
                if (r->scene_ == sceneId_) DestroyNow(r);
            ProcessDestroys();
            // Put back only now: the loop above picks out the new scene's roots by sceneId_.
            sceneId_ = oldId;
            sceneName_ = oldName;
            Time::sceneStart_ = oldStart;
        }
        throw;
    }
    // A scene with nothing to wake still replaces the old one.
    if (leavingScene_ != kNoScene) TearDownLeavingScene();
}

void World::TearDownLeavingScene() {
    // Cleared before any handler runs, so an activation inside OnDisable or OnDestroy does not
    // start the teardown again.
    leavingScene_ = kNoScene;
    tearingDown_ = true;
    // Goes by the root's scene: the new scene's roots and those marked with a negative number
    // stay.
    for (auto* r : std::vector<Object*>(roots_))
        if (r->scene_ >= 0 && r->scene_ != sceneId_) DestroyNow(r);
    ProcessDestroys();
    tearingDown_ = false;
    // Routines without an owner have no object whose end would stop them, so they are ended with
    // the scene.
    scheduler_.EndOwnerless();
}

// ---------------------------------------------------------------- routines and invokes

RoutineId World::StartRoutine(Component& owner, Routine routine) { return scheduler_.Start(owner, std::move(routine)); }
void World::StopRoutine(RoutineId id) { scheduler_.Stop(id); }
void World::StopRoutines(Component& owner) { scheduler_.StopOwnedBy(owner); }
void World::AddInvoke(Component& owner, std::function<void()> fn, float delay, float period, std::string name) {
    scheduler_.AddInvoke(owner, std::move(fn), delay, period, std::move(name));
}
void World::CancelInvokes(Component& owner, std::string_view name) { scheduler_.CancelInvokes(owner, name); }
bool World::HasInvoke(const Component& owner, std::string_view name) const { return scheduler_.HasInvoke(owner, name); }

// ---------------------------------------------------------------- the frame

void World::AddSystem(Phase phase, std::function<void()> system) {
    // Systems of one phase run in the order they were added.
    systems_[static_cast<int>(phase)].push_back(std::move(system));
}

// Stores the state after a fixed step for each interpolated object. Entries that are dead or
// switched off are dropped here and not when the change happens.
void World::RecordInterpolated() {
    bool gone = false;
    for (auto& h : interpolated_) {
        Object* o = h.Get();
        if (o && o->interpolated_) o->RecordStep();
        else gone = true;
    }
    if (!gone) return;
    std::erase_if(interpolated_, [](const Handle<Object>& h) {
        if (h && h->interpolated_) return false;
        // Unmarked as listed, so the object can enter the list again if interpolation is turned
        // back on.
        if (h) h->interpolationListed_ = false;
        return true;
    });
}

// One frame: clocks, fixed steps, Update, routines and invokes, LateUpdate, drawing, end-of-frame
// work, destruction and last a scene change. Both destruction and the scene switch come after
// drawing, so what was destroyed during the frame is still there for its Render phase.
void World::Frame(float realDelta) {
    ++Time::frame_;
    Time::unscaledDelta_ = realDelta;
    Time::delta_ = realDelta * Time::scale_;
    Time::unscaledTime_ += realDelta;
    Time::time_ += Time::delta_;
    auto run = [this](Phase p) {
        auto& list = systems_[static_cast<int>(p)];
        for (size_t i = 0; i < list.size(); ++i)
            list[i]();
    };

    run(Phase::PreUpdate);

    // Frame time is saved up and spent in whole fixed steps. A frame of 0.05 s with a step of 0.02
    // s runs two steps and carries 0.01 s over.
    accumulator_ += Time::delta_;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. With time stopped no
    // step runs, even if enough is saved up.
    while (accumulator_ >= Time::fixedDelta_ - 1e-7 && Time::delta_ > 0) {
        accumulator_ -= Time::fixedDelta_;
        // After a long stall the backlog beyond the limit is thrown away, so slow frames do not
        // cause ever more steps.
        if (++steps > maxFixedSteps_) {
            accumulator_ = 0;
            break;
        }
        // Makes Time::Delta and Time::Now report the fixed step and fixed clock to all that runs
        // inside the step.
        Time::inFixed_ = true;
        Time::fixedTime_ += Time::fixedDelta_;
        // Components made since the last pass get their Start before their first FixedUpdate.
        RunPendingStarts();
        RunUpdates(fixed_, &Component::FixedUpdate);
        run(Phase::Physics);
        // Counted before the resume, which compares this number with the one stored in each
        // waiting routine.
        ++fixedSteps_;
        scheduler_.Resume(WaitKind::FixedStep, fixedSteps_);
        Time::inFixed_ = false;
        RecordInterpolated();
    }
    {
        // With 0.01 s left over and a step of 0.02 s this is 0.5, halfway between two steps. The
        // step tolerance can leave the remainder slightly below zero, hence the clamp.
        const float alpha = Time::fixedDelta_ > 0 ? float(accumulator_ / Time::fixedDelta_) : 0.0f;
        Time::fixedAlpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    }

    // Needed again here, as no fixed step may have run this frame, or the last one may have
    // created something.
    RunPendingStarts();
    RunUpdates(update_, &Component::Update);
    // Routines and invokes go on after all Updates and before LateUpdate, so LateUpdate sees their
    // results.
    scheduler_.Resume(WaitKind::NextFrame, fixedSteps_);
    scheduler_.RunInvokes();
    run(Phase::PostUpdate);
    RunUpdates(late_, &Component::LateUpdate);
    run(Phase::LateUpdate);

    run(Phase::Render);

    scheduler_.Resume(WaitKind::EndOfFrame, fixedSteps_);
    run(Phase::EndOfFrame);
    for (auto& d : delayedDestroys_)
        if (d.o && Time::time_ >= d.at) {
            // Goes through the normal queue, so ProcessDestroys below takes it in this same frame.
            // The emptied handle marks the entry for removal.
            Destroy(d.o.Get());
            d.o.Reset();
        }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const Delayed& d) { return !d.o; }),
                           delayedDestroys_.end());
    ProcessDestroys();
    if (!pendingScene_.empty()) {
        // Taken out and cleared before the switch, so a LoadScene called while the new scene wakes
        // is kept for the end of the next frame.
        auto name = std::move(pendingScene_);
        pendingScene_.clear();
        SwitchScene(name);
    } else if (pendingAsync_ && Time::FrameCount() > asyncFrame_) {
        auto op = std::move(pendingAsync_);
        pendingAsync_.reset();
        SwitchScene(pendingAsyncName_);
        // Reached only when the switch did not throw; after an error the operation stays not done
        // and completed is not called.
        op->isDone = true;
        if (op->completed) op->completed();
    }
}

} // namespace engine
