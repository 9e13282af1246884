// Cost of each enemy kind per physics step in a large fixture level: the flat developer scene (the
// level controller and the hero, who cannot die here) and N enemies of one kind from their templates
// in a row of 3-unit cells to the right of it, all switched on: walkers' variants between two walls
// on one long floor, flyers on a bounded path over it, spiders and acid plants under a ledge over it,
// biting plants and archers on it (the archers aim at the hero; their clock is stopped, since every
// shot makes an arrow from its template and the arrows fly on out of this level). A step is one
// 0.02 s frame of the whole world: updates, routines, animators and the physics step. The figure to
// watch is the time per enemy (after the empty scene's cost, the 0 row), which should not grow much
// with N.
//
// Figures (release -O2, the shared machine at load average about 25, 2026-12), per enemy per step
// with 10 / 100 / 1,000 of a kind: walker 4.4 / 3.7 / 5.0 us, armoured walker 3.0 / 3.9 / 8.5 us,
// flyer 1.5 / 1.6 / 3.2 us, archer 1.2 / 0.9 / 2.5 us, spider 1.1 / 0.8 / 1.2 us, biting plant
// 1.1 / 0.9 / 1.2 us, acid plant 1.0 / 0.8 / 2.1 us; the empty scene 4.9 us a step. No allocation in
// steady play except the acid plant's blob (made from its template at each spit) and the biting
// plant's routines (started once per cycle of about 8 s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocCount.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/core/DataManager.hpp"
#include "game/enemies/AirEnemyAI.hpp"
#include "game/enemies/ArcherEnemyAI.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyCollision.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/GameMaster.hpp"

namespace {

constexpr float kKindCell = 3;
constexpr float kKindRowStart = 40; // right of the flat scene's walls
constexpr float kKindFloor = 2;

enum BenchKind { Walker, Armoured, Flyer, Archer, Spider, Plant, AcidPlant };
struct BenchKindInfo {
    const char* templ;
    float y; ///< the origin above the floor
    bool walls, ledge;
};
const BenchKindInfo kBenchKinds[] = {
    {"templates/enemies/walker.json", 0.01f, true, false},
    {"templates/enemies/armoured_walker.json", 0.01f, true, false},
    {"templates/enemies/flying.json", 2.5f, false, false},
    {"templates/enemies/archer.json", 0, false, false},
    {"templates/enemies/spider.json", 3.9f, false, true},
    {"templates/enemies/biting_plant.json", 0, false, false},
    {"templates/enemies/acid_plant.json", 5, false, true},
};

struct KindLevel {
    engine::World w;
    game::Health* heroHealth = nullptr;

    KindLevel(BenchKind kind, int n) {
        engine::Project::EnsureLoaded();
        game::DataManager::Reset();
        engine::Time::SetScale(1);
        engine::RegisterTiledScenes(w);
        w.LoadSceneNow("dev/flat");
        if (game::GameMaster* gm = game::GameMaster::Instance; gm && gm->PlayerHero())
            heroHealth = gm->PlayerHero()->health();
        const BenchKindInfo& k = kBenchKinds[kind];
        const int solid = engine::Project::LayerIndex("Solid");
        const float length = kKindCell * static_cast<float>(n);
        auto block = [&](float x0, float y0, float x1, float y1) {
            engine::Object* o = w.CreateObject("Block");
            o->SetLayer(solid);
            o->SetPosition(engine::Vec3{(x0 + x1) / 2, (y0 + y1) / 2, 0});
            o->AddComponent<engine::BoxCollider2D>()->SetSize({x1 - x0, y1 - y0});
        };
        if (n == 0) return;
        block(kKindRowStart - 1, kKindFloor - 1, kKindRowStart + length + 1, kKindFloor);
        if (k.ledge) block(kKindRowStart - 1, kKindFloor + 5, kKindRowStart + length + 1, kKindFloor + 6);
        if (k.walls)
            for (int i = 0; i <= n; ++i) {
                const float x = kKindRowStart + kKindCell * static_cast<float>(i);
                block(x - 0.25f, kKindFloor, x, kKindFloor + 2);
            }
        std::vector<engine::Component*> made;
        for (int i = 0; i < n; ++i) {
            const float x = kKindRowStart + kKindCell * (static_cast<float>(i) + 0.5f);
            engine::Object* o = w.Instantiate(engine::TemplateRef{k.templ}, {x, kKindFloor + k.y, 0});
            if (auto* air = o->GetComponent<game::AirEnemyAI>()) {
                air->boundedPath = true;
                air->bound1 = {-1, 0};
                air->bound2 = {1, 0};
            }
            if (auto* archer = o->GetComponent<game::ArcherEnemyAI>()) archer->timeBetweenShots = 1e9f;
            if (auto* ai = o->GetComponent<game::EnemyAI>()) made.push_back(ai);
            else made.push_back(o->GetComponent<game::EnemyCollision>());
        }
        w.Frame(0.02f); // starts: each enemy switches itself off
        for (engine::Component* c : made)
            c->SetEnabled(true);
    }
    void Step() {
        if (heroHealth) heroHealth->Set(1e9f, 0);
        w.Frame(0.02f);
    }
};

// Kept apart so that an instruction count can be limited to the steps
// (valgrind --tool=callgrind --toggle-collect='*KindStep*').
[[gnu::noinline]] void KindStep(KindLevel& level) { level.Step(); }

void BM_EnemyKindStep(benchmark::State& state) {
    const auto kind = static_cast<BenchKind>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    KindLevel level(kind, n);
    bench::TimeFrames(state, 300, [&] { KindStep(level); }); // settled, turned, a cycle or two begun
    if (n > 0)
        state.counters["per enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    static const char* names[] = {"walker", "armoured", "flyer", "archer", "spider", "plant", "acidPlant"};
    state.SetLabel(names[kind]);
}
BENCHMARK(BM_EnemyKindStep)
    ->ArgsProduct({{Walker, Armoured, Flyer, Archer, Spider, Plant, AcidPlant}, {10, 100, 1000}})
    ->Args({Walker, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
