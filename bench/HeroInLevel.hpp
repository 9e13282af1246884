#pragma once
// The frames of one level, headless, with the hero put at a chosen place: the setup the level
// benchmarks share. Allocations are counted per frame after a warm-up of three seconds.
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

namespace bench {

/// Loads `scene` with fresh game data, puts the hero at `at` and times its frames; `everyFrame`
/// runs before each frame with the hero (to keep it alive, say).
template <class EveryFrame>
void TimeLevelWithHeroAt(benchmark::State& state, const char* scene, engine::Vec2 at,
                         EveryFrame&& everyFrame) {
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
    game::PlayerController& hero = *gm->PlayerHero();
    hero.object().SetPosition(at);
    TimeFrames(state, 180, [&] {
        everyFrame(hero);
        input.BeginFrame();
        w.Frame(1.0f / 60);
    });
}

inline void TimeLevelWithHeroAt(benchmark::State& state, const char* scene, engine::Vec2 at) {
    TimeLevelWithHeroAt(state, scene, at, [](game::PlayerController&) {});
}

} // namespace bench
