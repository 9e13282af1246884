#pragma once
// Counts heap allocations of the whole benchmark program (operator new is replaced once, in
// AllocCount.cpp), so a benchmark can report allocations per frame.
#include <cstdint>

#include <benchmark/benchmark.h>

namespace bench {
/// Allocations made since the program started.
uint64_t AllocationCount();

/// Runs `frame` `warmUp` times (loads, pools and buffers fill), then once per benchmark iteration,
/// and reports the allocations per timed frame as the counter "allocs/frame".
template <class Frame> void TimeFrames(benchmark::State& state, int warmUp, Frame&& frame) {
    for (int i = 0; i < warmUp; ++i)
        frame();
    const uint64_t allocs = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(AllocationCount() - allocs) / static_cast<double>(frames) : 0.0;
}
} // namespace bench
