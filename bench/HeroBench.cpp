// Cost of the hero's physics step on a developer level (dev/slopes: flat ground, two 45-degree
// slopes and a plateau): the hero's FixedUpdate (input, jump rules, the mover's rays, animator
// state) plus the physics step that moves its body, running back and forth over the hill.
//
// Figures (the shared development machine, 2026-12; instructions from valgrind's callgrind):
// - a hero step with the physics step: Release 22,900 instructions (about 4.1 us at load average
//   21), Debug -O0 38,400 (8.8 to 10.6 us at load 24);
// - the mover's rays alone: Release 15,200 instructions (1.5 us), Debug 25,100 (5.7 to 6.3 us);
// - no allocation in steady state.
// Keeping the hero on the ground over the foot and the top of slopes cost about 2,500 instructions
// a step in Release (20,400 before) and 4,300 in Debug (34,100): both downward rays are now cast
// on flat ground, where the first one touching used to end the pass, and one ray more while climbing.
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/hero/InputController.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/physics/CharacterController2D.hpp"

namespace {

struct HeroLevel {
    engine::World w;
    game::PlayerController* hero = nullptr;
    game::InputController* input = nullptr;
    HeroLevel() {
        engine::Project::EnsureLoaded();
        game::DataManager::Reset();
        engine::RegisterTiledScenes(w);
        w.LoadSceneNow("dev/slopes");
        for (int i = 0; i < 10; ++i)
            w.Frame(1.0f / 60);
        hero = w.FindObjectOfType<game::PlayerController>();
        input = game::InputController::instance;
        input->Sleep(); // the benchmark steers by writing the sampled axis itself
    }
    // Runs right until x = 16, then left until x = 2, and so on.
    void Steer() {
        float x = hero->Position().x;
        if (x > 16)
            input->horizontal = -1;
        else if (x < 2 || input->horizontal == 0)
            input->horizontal = 1;
    }
};

void BM_HeroPhysicsStep(benchmark::State& state) {
    HeroLevel level;
    auto& physics = engine::PhysicsWorld::Of(level.w);
    for (int i = 0; i < 200; ++i) { // warm up: pools and caches grown
        level.Steer();
        level.hero->FixedUpdate();
        physics.Step(0.02f);
    }
    uint64_t allocs = bench::AllocationCount();
    for (auto _ : state) {
        level.Steer();
        level.hero->FixedUpdate();
        physics.Step(0.02f);
    }
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeroPhysicsStep);

// The mover's rays alone (slope probe, three sideways and two vertical rays), without moving.
void BM_MoverRays(benchmark::State& state) {
    HeroLevel level;
    game::CharacterController2D* mover = level.hero->Controller();
    uint64_t allocs = bench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(mover->Move({0.12f, -0.032f}, {}));
    state.counters["allocs/move"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MoverRays);

} // namespace
