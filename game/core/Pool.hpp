#pragma once
// A fixed set of copies of one template, made up front, handed out and given back without
// creating objects during play.
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/World.hpp"

namespace game {

template <class T> class Pool {
public:
    /// Makes `count` copies of the template (a file) under `parent` and puts each to sleep.
    Pool(const engine::TemplateRef& tmpl, int count, engine::Object* parent = nullptr) : key_(tmpl.path) {
        auto& w = *engine::World::Current();
        for (int i = 0; i < count; ++i) Adopt(w.Instantiate(tmpl, parent));
    }
    /// Makes `count` copies of a live object (kept as it is).
    Pool(const engine::Object& original, int count, engine::Object* parent = nullptr)
        : key_(engine::detail::PointerToken(&original)) {
        auto& w = *engine::World::Current();
        for (int i = 0; i < count; ++i) Adopt(w.Instantiate(original, parent, false));
    }

    /// The first sleeping copy, woken up. With every copy busy: with `forceWakeUp` the first copy
    /// is restarted and returned; otherwise null.
    T* Get(bool forceWakeUp) {
        for (auto& h : pool_)
            if (T* t = h.Get(); t && t->sleep) {
                t->WakeUp();
                return t;
            }
        if (forceWakeUp)
            for (auto& h : pool_)
                if (T* t = h.Get()) {
                    t->ForceWakeUp();
                    return t;
                }
        return nullptr;
    }
    /// The first copy (for reading the template's settings).
    T* GetPrefab() const { return pool_.empty() ? nullptr : pool_.front().Get(); }
    int Count() const { return static_cast<int>(pool_.size()); }
    /// What the pool was made from (a template path or a live object).
    const std::string& Key() const { return key_; }

private:
    void Adopt(engine::Object* o) {
        T* t = o ? o->GetComponent<T>() : nullptr;
        if (!t) return;
        t->Initialization();
        pool_.emplace_back(t);
    }
    std::string key_;
    std::vector<engine::Handle<T>> pool_;
};

} // namespace game
