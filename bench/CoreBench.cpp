// Frame cost of the object model: many objects with an update component, routines and invokes.
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/World.hpp"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    // Advances by the frame's delta, so the cost measured is one virtual call plus a little float
    // work per object.
    void Update() override {
        angle += 90 * engine::Time::Delta();
        // One subtraction is enough while a frame adds less than a full turn: at 1/60 s the step
        // is 1.5 degrees, so 360 goes to 361.5 and wraps to 1.5.
        if (angle > 360) angle -= 360;
    }
};

void BM_FrameOfUpdatingObjects(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.CreateObject("O")->AddComponent<Spinner>();
    // warm up: Starts, list merges
    bench::TimeFrames(state, 10, [&] { world.Frame(1 / 60.0f); });
    // Inverted rate: elapsed time divided by objects times iterations, so 1000 objects at 50 us a
    // frame give 50 ns each.
    state.counters["ns/object"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Never finishes by itself, and holds the counter by reference, so the counter must outlive the
// last resume.
engine::Routine Ticker(int& n) {
    for (;;) {
        ++n;
        co_await engine::NextFrame();
    }
}

void BM_FrameOfRoutines(benchmark::State& state) {
    engine::World world;
    int ticks = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // The routine's owner is a Spinner, so its Update is timed along with the resume.
        auto* c = world.CreateObject("R")->AddComponent<Spinner>();
        c->StartRoutine(Ticker(ticks));
    }
    bench::TimeFrames(state, 10, [&] { world.Frame(1 / 60.0f); });
}
BENCHMARK(BM_FrameOfRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
