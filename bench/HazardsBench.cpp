// Frames of the first world's hazards in their levels, headless: the hero wading in the pond of 1-2
// (the water's springs, mesh and triggers, the spike floors and signs of the level around it), and
// the hero standing at the edge of the fire-drop pit of 1-9 while the drops leap and the acid drip
// drips. Allocations are counted per frame after a warm-up of three seconds.
//
// Figures (release -O2, shared machine at load average about 15, 2026-12): see the note of the
// change that added this file and the counters printed by the run.
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace {

void LevelWithHeroAt(benchmark::State& state, const char* scene, engine::Vec2 at) {
    engine::Project::EnsureLoaded();
    game::DataManager::Reset();
    engine::Time::SetScale(1);
    engine::World w;
    engine::RegisterTiledScenes(w);
    w.LoadSceneNow(scene);
    engine::Input& input = engine::Input::Of(w);
    game::GameMaster* gm = game::GameMaster::Instance;
    if (!gm || !gm->PlayerHero()) {
        state.SkipWithError("no hero");
        return;
    }
    gm->PlayerHero()->object().SetPosition(at);
    bench::TimeFrames(state, 180, [&] {
        input.BeginFrame();
        w.Frame(1.0f / 60);
    });
}

void BM_HeroInThePond(benchmark::State& state) { LevelWithHeroAt(state, "1-2", {46, 1.5f}); }
BENCHMARK(BM_HeroInThePond)->Unit(benchmark::kMicrosecond);

void BM_FireDropsAndDrip(benchmark::State& state) { LevelWithHeroAt(state, "1-9", {49, 2}); }
BENCHMARK(BM_FireDropsAndDrip)->Unit(benchmark::kMicrosecond);

} // namespace
