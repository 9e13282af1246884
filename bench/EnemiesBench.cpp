// Cost of walking enemies per physics step in a large fixture level: N walkers from the template,
// each patrolling its own 3-unit cell between two walls on one long floor, all switched on. A step
// is every walker's FixedUpdate (the mover's 5 rays, the turn rule) plus the physics step that
// carries their bodies. The figure to watch is the time per walker, which should not grow with N.
//
// Figures (Debug -O0 build, the shared development machine at load average 13-20, 2026-12): per
// walker per step 3.5 us with 10 and with 100 walkers, 4.1 us with 1,000 (linear); one walker's
// mover alone 6.7 us a move; no allocation in steady state.
// Release build (-O3, same machine, load average about 10): per walker per step 0.66 us with 10,
// 1.15 us with 100, 1.56 us with 1,000; the mover alone 1.85 us a move. Instructions per walker per
// step (callgrind, see WalkersStep below): 10,000 with 10, 14,600 with 100, 17,500 with 1,000; the
// walker's own update 2,000 / 4,400 / 6,000 of them, the physics step (trigger pass and solver) the
// rest. The growth was the broad-phase tree's depth (log N) under every ray and trigger query.
// Since rays, overlaps and the trigger pass are answered from the physics world's grid of cells
// (BM_WalkersSameSteps, 300 steps at each N, release build): 10,730 instructions per walker per step
// with 10 walkers, 10,600 with 100, 10,810 with 1,000 (before: 12,020 / 13,960 / 15,940), and
// 0.45 / 0.50 / 0.62 us of CPU per walker per step (before: 0.49-0.81 / 0.58 / 1.78-2.24 us).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocCount.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyRaycastMover.hpp"

namespace {

constexpr float kCell = 3;

struct WalkerLevel {
    engine::World w;
    std::vector<game::EnemyAI*> walkers;

    explicit WalkerLevel(int n) {
        engine::Project::EnsureLoaded();
        int solid = engine::Project::LayerIndex("Solid");
        float length = kCell * static_cast<float>(n);
        auto block = [&](float x0, float y0, float x1, float y1) {
            engine::Object* o = w.CreateObject("Block");
            o->SetLayer(solid);
            o->SetPosition(engine::Vec3{(x0 + x1) / 2, (y0 + y1) / 2, 0});
            o->AddComponent<engine::BoxCollider2D>()->SetSize({x1 - x0, y1 - y0});
        };
        block(-1, -1, length + 1, 0);
        for (int i = 0; i <= n; ++i)
            block(kCell * static_cast<float>(i) - 0.25f, 0, kCell * static_cast<float>(i), 2);
        for (int i = 0; i < n; ++i) {
            float x = kCell * (static_cast<float>(i) + 0.5f);
            engine::Object* o =
                w.Instantiate(engine::TemplateRef{"templates/enemies/walker.json"}, {x, 0.01f, 0});
            walkers.push_back(o->GetComponent<game::EnemyAI>());
        }
        w.Frame(0.02f); // starts: each walker switches itself off
        for (auto* ai : walkers) {
            ai->idleTimeWhenCollide = 0; // turn at once: no routines to drive between steps
            ai->SetEnabled(true);
        }
    }
    void Step(engine::PhysicsWorld& physics) {
        for (auto* ai : walkers)
            ai->FixedUpdate();
        physics.Step(0.02f);
    }
};

// Kept apart so that an instruction count can be limited to the steps
// (valgrind --tool=callgrind --toggle-collect='*WalkersStep*'; divide by its calls and by N).
[[gnu::noinline]] void WalkersStep(WalkerLevel& level, engine::PhysicsWorld& physics) {
    level.Step(physics);
}

void BM_WalkersPhysicsStep(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    WalkerLevel level(n);
    auto& physics = engine::PhysicsWorld::Of(level.w);
    for (int i = 0; i < 150; ++i)
        WalkersStep(level, physics); // settled on the floor, turned at least once
    uint64_t allocs = bench::AllocationCount();
    for (auto _ : state)
        WalkersStep(level, physics);
    double steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocs) / steps);
    state.counters["per walker"] =
        benchmark::Counter(steps * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkersPhysicsStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The same with the same number of steps at every N: each walker then lives through the same turns
// and waits whatever N is, so the instructions per walker per step compare like with like.
BENCHMARK(BM_WalkersPhysicsStep)
    ->Name("BM_WalkersSameSteps")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The mover's rays and move alone for one walker on open floor (no physics step).
void BM_WalkerMoverMove(benchmark::State& state) {
    WalkerLevel level(1);
    game::EnemyRaycastMover* mover = level.walkers[0]->controller.Get();
    uint64_t allocs = bench::AllocationCount();
    float dx = 0.001f;
    for (auto _ : state) {
        mover->Move({dx, 0});
        dx = -dx;
    }
    state.counters["allocs/move"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WalkerMoverMove);

} // namespace
