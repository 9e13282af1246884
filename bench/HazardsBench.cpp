// Frames of the first world's hazards in their levels, headless: the hero wading in the pond of 1-2
// (the water's springs, mesh and triggers, the spike floors and signs of the level around it), and
// the hero standing at the edge of the fire-drop pit of 1-9 while the drops leap and the acid drip
// drips. Allocations are counted per frame after a warm-up of three seconds.
//
// Figures (release -O2, shared machine at load average about 15, 2026-12): see the note of the
// change that added this file and the counters printed by the run.
#include <benchmark/benchmark.h>

#include "bench/HeroInLevel.hpp"

namespace {

void BM_HeroInThePond(benchmark::State& state) { bench::TimeLevelWithHeroAt(state, "1-2", {46, 1.5f}); }
BENCHMARK(BM_HeroInThePond)->Unit(benchmark::kMicrosecond);

void BM_FireDropsAndDrip(benchmark::State& state) { bench::TimeLevelWithHeroAt(state, "1-9", {49, 2}); }
BENCHMARK(BM_FireDropsAndDrip)->Unit(benchmark::kMicrosecond);

} // namespace
