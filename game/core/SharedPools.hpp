#pragma once
// One registry of pools per type in the running world: users of the same template share one pool
// and release it when they are done; the last release drops it. A new world starts with none.
#include <memory>
#include <vector>

#include "game/core/Pool.hpp"

namespace game {

template <class T> class SharedPools {
public:
    struct PoolData {
        std::unique_ptr<Pool<T>> pool;
        int refsCount = 0;
    };

    /// The pool made from this template, shared (its size stays as first made), or a new one.
    static Pool<T>* CreatePool(const engine::TemplateRef& tmpl, int count) {
        return Create(tmpl.path, [&] { return std::make_unique<Pool<T>>(tmpl, count); });
    }
    static Pool<T>* CreatePool(const engine::Object& original, int count) {
        return Create(engine::detail::PointerToken(&original),
                      [&] { return std::make_unique<Pool<T>>(original, count); });
    }
    /// One user fewer; the entry goes when nobody uses it (the copies go with their scene).
    static void Release(Pool<T>* pool) {
        auto& pools = Pools();
        for (size_t i = 0; i < pools.size(); ++i)
            if (pools[i].pool.get() == pool) {
                if (--pools[i].refsCount <= 0) pools.erase(pools.begin() + static_cast<long>(i));
                return;
            }
    }
    static int Count() { return static_cast<int>(Pools().size()); }
    static int RefsCount(const Pool<T>* pool) {
        for (auto& p : Pools())
            if (p.pool.get() == pool) return p.refsCount;
        return 0;
    }

private:
    template <class Make> static Pool<T>* Create(const std::string& key, Make make) {
        auto& pools = Pools();
        for (auto& p : pools)
            if (p.pool->Key() == key) {
                ++p.refsCount;
                return p.pool.get();
            }
        pools.push_back({make(), 1});
        return pools.back().pool.get();
    }
    struct Registry {
        std::vector<PoolData> pools;
    };
    static std::vector<PoolData>& Pools() { return engine::World::Current()->Service<Registry>().pools; }
};

} // namespace game
