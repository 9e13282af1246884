// Cost of the items' busiest moments: the hero throwing pooled axes every half second while broken
// bricks throw pooled debris, and a level's worth of hovering coins bobbing. Reports allocations per
// frame in steady state (each throw and each break starts its timing routine; the coins' spin
// animation allocates when it changes a sprite frame).
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Pool.hpp"
#include "game/effects/Scraps.hpp"
#include "game/items/AxeProjectile.hpp"

namespace {

void BM_AxesAndDebris(benchmark::State& state) {
    engine::Project::EnsureLoaded();
    game::DataManager::Reset();
    engine::World w;
    auto* hero = w.CreateObject("Hero");
    auto* launcher = hero->AddComponent<game::AxeProjectile>();
    launcher->projectilePrefab = {"templates/items/axe.json"};
    w.Frame(1 / 60.0f);
    launcher->shootDelay = 0.5f;
    launcher->AddQuantity(1 << 30);
    game::Pool<game::Scraps> debris(engine::TemplateRef{"templates/effects/scraps.json"}, 10);
    int k = 0;
    auto frame = [&] {
        if (++k % 30 == 0) {
            launcher->Launch();
            debris.Get(true)->Bang({float(k % 7), 2, 0}, {float(k % 7), 1.5f}, {0, 5});
        }
        w.Frame(1 / 60.0f);
    };
    for (int i = 0; i < 600; ++i) frame(); // every pooled object used at least once
    uint64_t allocs = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_AxesAndDebris);

void BM_HoveringCoins(benchmark::State& state) {
    engine::Project::EnsureLoaded();
    game::DataManager::Reset();
    engine::World w;
    for (int i = 0; i < state.range(0); ++i)
        w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3{float(i), 3, 0});
    for (int i = 0; i < 10; ++i) w.Frame(1 / 60.0f);
    uint64_t allocs = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        w.Frame(1 / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_HoveringCoins)->Arg(100);


} // namespace
