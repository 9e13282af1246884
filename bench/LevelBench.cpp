// Simulation cost of one frame of level 1-1 headless, played by the recorded input
// (tests/levels/1-1.input: run, jumps, the gap, the climb, the exit stand), restarted when the
// recording ends; the figure is the mean over the scripted run. Steady play (frames 120 to 700:
// running and jumping, no scene load, no completion) is also counted for allocations, after one
// whole run has warmed the caches up.
//
// Figures (Debug -O0 build, shared machine at load average 10 to 30, 2026-12): 92 us per frame,
// mean over the scripted run; about 450,000 instructions per steady frame (callgrind); 0.22
// allocations per steady frame, all from routines started by events (a checkpoint's rays, the
// hero's fades and blinks, screen tweens), none from the frame itself.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AllocCount.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/level/GameMaster.hpp"

namespace {

struct Action {
    int frame;
    bool down;
    std::string control;
};

std::vector<Action> ReadRecording() {
    std::vector<Action> out;
    std::ifstream in(std::string(SB_SOURCE_DIR) + "/tests/levels/1-1.input");
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream s(line);
        Action a;
        std::string kind;
        if (s >> a.frame >> kind >> a.control) {
            a.down = kind == "down";
            out.push_back(a);
        }
    }
    return out;
}

constexpr int kRunFrames = 1200; ///< the recording reaches the completed level before this
constexpr int kSteadyFrom = 120, kSteadyTo = 700;

struct LevelRun {
    engine::World w;
    engine::Input* input = nullptr;
    std::vector<Action> script = ReadRecording();
    size_t next = 0;
    int frame = 0;

    LevelRun() {
        engine::Project::EnsureLoaded();
        game::DataManager::Reset();
        engine::RegisterTiledScenes(w);
        Restart();
    }
    void Restart() {
        engine::Time::SetScale(1);
        w.LoadSceneNow("1-1");
        input = &engine::Input::Of(w);
        next = 0;
        frame = 0;
    }
    void Frame() {
        ++frame;
        input->BeginFrame();
        while (next < script.size() && script[next].frame <= frame) {
            input->SetControlInjected(script[next].control, script[next].down);
            ++next;
        }
        w.Frame(1.0f / 60);
    }
};

// Kept apart so that an instruction count can be limited to steady play
// (valgrind --tool=callgrind --toggle-collect='*SteadyFrame*').
[[gnu::noinline]] void SteadyFrame(LevelRun& run) {
    run.Frame();
}

void BM_LevelFrame(benchmark::State& state) {
    LevelRun run;
    // One whole run first: sprites, animation frames and pools are made on first use.
    while (run.frame < kRunFrames)
        run.Frame();
    run.Restart();
    uint64_t steadyAllocs = 0, steadyFrames = 0, completed = 0;
    for (auto _ : state) {
        if (run.frame >= kRunFrames) {
            state.PauseTiming();
            if (game::GameMaster::Instance &&
                game::GameMaster::Instance->state() == game::GameMaster::State::Completed)
                ++completed;
            run.Restart();
            state.ResumeTiming();
        }
        const bool steady = run.frame >= kSteadyFrom && run.frame < kSteadyTo;
        if (steady) {
            const uint64_t before = bench::AllocationCount();
            SteadyFrame(run);
            steadyAllocs += bench::AllocationCount() - before;
            ++steadyFrames;
        } else {
            run.Frame();
        }
    }
    state.counters["allocs/steady frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady frames"] = static_cast<double>(steadyFrames);
    state.counters["runs completed"] = static_cast<double>(completed);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(3 * kRunFrames);

} // namespace
