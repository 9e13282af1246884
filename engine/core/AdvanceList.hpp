#pragma once
// The enabled components of one kind in a world, each advanced once a frame in the PostUpdate phase
// by the scaled frame time (T::Advance(float seconds)); animators and particle systems use it. It is
// a world service (World::Service<AdvanceList<T>>()), so it outlives every component it lists.
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace engine {

template <class T> class AdvanceList {
public:
    explicit AdvanceList(World& world) {
        items_.reserve(64);
        world.AddSystem(Phase::PostUpdate, [this] { Advance(); });
    }
    AdvanceList(const AdvanceList&) = delete;
    AdvanceList& operator=(const AdvanceList&) = delete;

    /// Advanced from the next pass on (also when added during a pass: then in that pass).
    void Add(T* item) { items_.push_back(item); }
    /// Never advanced again; safe during a pass (the list closes up after it).
    void Remove(T* item) {
        for (auto& i : items_)
            if (i == item) i = nullptr, dirty_ = true;
    }

private:
    void Advance() {
        float dt = Time::Delta();
        // By index: an item advanced may add others.
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) items_[i]->Advance(dt);
        if (dirty_) {
            std::erase(items_, nullptr);
            dirty_ = false;
        }
    }

    std::vector<T*> items_;
    bool dirty_ = false;
};

} // namespace engine
