// Cost of the map's windows: a map frame with the quests window open (the list of every quest stage
// in its scroll view, the detail pane, the counters and the experience bar), and opening the quests
// window (sorting the list and filling the detail pane).
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindow.hpp"

namespace {

struct MapRun {
    engine::World w;
    MapRun() {
        engine::Project::EnsureLoaded();
        game::DataManager::Reset();
        engine::RegisterTiledScenes(w);
        engine::Time::SetScale(1);
        w.LoadSceneNow("1.GreenForest");
        // The curtain's fade, the counters' roll-up and the first pictures.
        for (int i = 0; i < 120; ++i)
            w.Frame(1.0f / 60);
    }
    game::UIWindow* OpenQuests() {
        game::UIManager* ui = game::UIManager::Instance;
        return ui ? ui->OpenWindow("quests") : nullptr;
    }
};

void BM_MapFrameWithQuestsOpen(benchmark::State& state) {
    MapRun run;
    if (!run.OpenQuests()) {
        state.SkipWithError("no quests window");
        return;
    }
    for (int i = 0; i < 60; ++i)
        run.w.Frame(1.0f / 60);
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        run.w.Frame(1.0f / 60);
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_MapFrameWithQuestsOpen)->Unit(benchmark::kMicrosecond);

void BM_OpenQuestsWindow(benchmark::State& state) {
    MapRun run;
    game::UIManager* ui = game::UIManager::Instance;
    if (!ui) {
        state.SkipWithError("no map");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(run.OpenQuests());
        state.PauseTiming();
        ui->CloseWindow("quests");
        for (int i = 0; i < 30; ++i)
            run.w.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuestsWindow)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
