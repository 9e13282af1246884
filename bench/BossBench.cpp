// Frames of the boss fights, headless: the hero on the ledge of 1-10 within the troll's reach (it
// walks to the step, raises its club and strikes on its cooldown), and the hero in the scorpion's
// zone in dev/scorpion (it follows and spits venom every 2.4 s). The hero cannot die here. Allocations
// are counted per frame after a warm-up of three seconds (the first attack and shot come in it).
//
// Figures (release -O2, shared machine): see the note of the change that added this file.
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace {

void FightWithHeroAt(benchmark::State& state, const char* scene, engine::Vec2 at) {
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
    game::Health* health = gm->PlayerHero()->health();
    bench::TimeFrames(state, 180, [&] {
        health->Set(1e9f, 0);
        input.BeginFrame();
        w.Frame(1.0f / 60);
    });
}

void BM_TrollFight(benchmark::State& state) { FightWithHeroAt(state, "1-10", {119, 2}); }
BENCHMARK(BM_TrollFight)->Unit(benchmark::kMicrosecond);

void BM_ScorpionFight(benchmark::State& state) { FightWithHeroAt(state, "dev/scorpion", {27, 2}); }
BENCHMARK(BM_ScorpionFight)->Unit(benchmark::kMicrosecond);

} // namespace
