// Cost of the items' busiest moments: a launcher throwing pooled axes every half second while broken
// bricks throw pooled debris; a level's worth of hovering coins bobbing; the real hero on a
// developer level throwing from the attack input with the shield, speed and magnet power-ups on.
// Reports allocations per frame in steady state.
//
// Figures (Debug -O0 build, the shared machine at load average 28, 2026-12): axes and debris 56 us a
// frame, 0.42 allocations a frame; 100 hovering coins 293 us, none; the hero throwing under three
// power-ups 138 us, 0.47 a frame. What is left is outside the items: an axe put to sleep or woken
// goes through the engine's object activation (a few vectors and a physics body each time), and
// each after-image and each debris burst starts its fading routine.
#include <benchmark/benchmark.h>

#include "bench/AllocCount.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Pool.hpp"
#include "game/effects/Scraps.hpp"
#include "game/hero/InputController.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/items/MagnetEffector.hpp"
#include "game/items/ShieldEffector.hpp"
#include "game/items/SpeedsEffector.hpp"

namespace {

void BM_AxesAndDebris(benchmark::State& state) {
    engine::Project::EnsureLoaded();
    game::DataManager::Reset();
    engine::World w;
    auto* hero = w.CreateObject("Hero");
    auto* launcher = hero->AddComponent<game::AxeProjectile>();
    launcher->projectilePrefab = {"templates/items/axe.json"};
    w.Frame(1 / 60.0f);
    launcher->shootDelay = 0.5f;
    launcher->AddQuantity(1 << 30);
    game::Pool<game::Scraps> debris(engine::TemplateRef{"templates/effects/scraps.json"}, 10);
    int k = 0;
    auto frame = [&] {
        if (++k % 30 == 0) {
            launcher->Launch();
            debris.Get(true)->Bang({float(k % 7), 2, 0}, {float(k % 7), 1.5f}, {0, 5});
        }
        w.Frame(1 / 60.0f);
    };
    // every pooled object used at least once
    bench::TimeFrames(state, 600, frame);
}
BENCHMARK(BM_AxesAndDebris);

void BM_HoveringCoins(benchmark::State& state) {
    engine::Project::EnsureLoaded();
    game::DataManager::Reset();
    engine::World w;
    for (int i = 0; i < state.range(0); ++i)
        w.Instantiate(engine::TemplateRef{"templates/items/coin.json"}, engine::Vec3{float(i), 3, 0});
    bench::TimeFrames(state, 10, [&] { w.Frame(1 / 60.0f); });
}
BENCHMARK(BM_HoveringCoins)->Arg(100);

// The hero runs to and fro over dev/flat, throwing whenever it may, under all three lasting powers
// (refreshed so they never end), among 40 hovering coins. Axes land, fade and go back to the pool;
// sleeping and waking them goes through the engine's activation.
void BM_HeroThrowingUnderPowerUps(benchmark::State& state) {
    engine::Project::EnsureLoaded();
    game::DataManager::Reset();
    engine::World w;
    engine::RegisterTiledScenes(w);
    w.LoadSceneNow("dev/flat");
    for (int i = 0; i < 10; ++i)
        w.Frame(1 / 60.0f);
    auto* hero = w.FindObjectOfType<game::PlayerController>();
    game::InputController* input = game::InputController::instance;
    if (!hero || !input || !hero->Projectile()) {
        state.SkipWithError("dev/flat has no hero with a launcher");
        return;
    }
    input->Sleep(); // the benchmark writes the sampled input itself
    hero->Projectile()->AddQuantity(1 << 30);
    const engine::Vec3 at = hero->object().Position();
    for (const char* t : {"shield", "speed", "magnet"})
        w.Instantiate(engine::TemplateRef{std::string("templates/items/") + t + ".json"}, at);
    for (int i = 0; i < 40; ++i)
        w.Instantiate(engine::TemplateRef{"templates/items/coin.json"},
                      engine::Vec3{float(i % 20), 8.f + i / 20, 0});
    auto frame = [&] {
        float x = hero->Position().x;
        if (x > 18)
            input->horizontal = -1;
        else if (x < 2 || input->horizontal == 0)
            input->horizontal = 1;
        input->fire = true;
        for (engine::Component* c : {static_cast<engine::Component*>(game::ShieldEffector::self),
                                     static_cast<engine::Component*>(game::SpeedsEffector::self),
                                     static_cast<engine::Component*>(game::MagnetEffector::self)})
            if (c) {
                if (auto* s = dynamic_cast<game::ShieldEffector*>(c)) s->Refresh();
                if (auto* s = dynamic_cast<game::SpeedsEffector*>(c)) s->Refresh();
                if (auto* s = dynamic_cast<game::MagnetEffector*>(c)) s->Refresh();
            }
        w.Frame(1 / 60.0f);
    };
    // every axe and after-image used, the coins collected
    bench::TimeFrames(state, 900, frame);
    state.counters["powers"] = (game::ShieldEffector::self ? 1 : 0) + (game::SpeedsEffector::self ? 1 : 0) +
                               (game::MagnetEffector::self ? 1 : 0);
}
BENCHMARK(BM_HeroThrowingUnderPowerUps);

} // namespace
