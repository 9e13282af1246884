// Frames of the boss fights, headless: the hero on the ledge of 1-10 within the troll's reach (it
// walks to the step, raises its club and strikes on its cooldown), and the hero in the scorpion's
// zone in dev/scorpion (it follows and spits venom every 2.4 s). The hero cannot die here. Allocations
// are counted per frame after a warm-up of three seconds (the first attack and shot come in it).
//
// Figures (release -O2, shared machine): see the note of the change that added this file.
#include <benchmark/benchmark.h>

#include "bench/HeroInLevel.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"

namespace {

void FightWithHeroAt(benchmark::State& state, const char* scene, engine::Vec2 at) {
    bench::TimeLevelWithHeroAt(state, scene, at,
                               [](game::PlayerController& hero) { hero.health()->Set(1e9f, 0); });
}

void BM_TrollFight(benchmark::State& state) { FightWithHeroAt(state, "1-10", {119, 2}); }
BENCHMARK(BM_TrollFight)->Unit(benchmark::kMicrosecond);

void BM_ScorpionFight(benchmark::State& state) { FightWithHeroAt(state, "dev/scorpion", {27, 2}); }
BENCHMARK(BM_ScorpionFight)->Unit(benchmark::kMicrosecond);

} // namespace
