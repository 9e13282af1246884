// Physics costs on a long level: 500 x 40 cells of boxes (floors, ledges and bricks; full cells merged
// in runs along each row), the mover's short rays against it, and one step with 200 kinematic
// movers, each moved by its transform every step and carrying a trigger.
//
// Figures (-O3 release build, a shared machine under heavy load, 2026-12; 381 shapes after merging):
// a 0.5-unit ray 0.40-0.54 us (about 2.2 million rays per second), a 400-unit ray 0.62-0.66 us, one
// step with the 200 movers 118-138 us. With the queries answered from the physics world's grid of
// cells instead of box2d's tree (same machine, -O2, interleaved with the tree's figures of the same
// hour): a 0.5-unit ray 0.09-0.11 us (tree 0.44-0.56), a 400-unit ray 0.37-0.56 us (tree 0.59-0.95),
// the step with 200 movers 133-168 us (tree 162-243).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/ShapesCollider2D.hpp"

namespace {

using namespace engine;

constexpr int kWidth = 500, kHeight = 40;

// Cells by a fixed pattern: a floor three rows deep with gaps, ledges every few rows, lone bricks.
std::vector<Shape2D> BuildLevelShapes() {
    std::vector<bool> full(kWidth * kHeight, false);
    std::vector<bool> brick(kWidth * kHeight, false);
    auto at = [](int x, int y) { return static_cast<size_t>(y * kWidth + x); };
    for (int x = 0; x < kWidth; ++x) {
        bool gap = (x % 37) >= 34;
        for (int y = 0; y < 3; ++y)
            full[at(x, y)] = !gap;
    }
    for (int y = 6; y < kHeight; y += 5)
        for (int x = (y * 7) % 11; x < kWidth; x += 13)
            for (int k = 0; k < 3 + (x + y) % 6 && x + k < kWidth; ++k)
                full[at(x + k, y)] = true;
    for (int x = 5; x < kWidth; x += 9)
        brick[at(x, 4 + (x % 3))] = true;

    std::vector<Shape2D> shapes;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth;) {
            if (brick[at(x, y)]) {
                shapes.push_back({.kind = Shape2D::Kind::Box, .rect = {float(x), float(y), 1, 1}});
                ++x;
                continue;
            }
            if (!full[at(x, y)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < kWidth && full[at(end, y)] && !brick[at(end, y)])
                ++end;
            shapes.push_back({.kind = Shape2D::Kind::Box, .rect = {float(x), float(y), float(end - x), 1}});
            x = end;
        }
    }
    return shapes;
}

struct Level {
    World world;
    ShapesCollider2D* map = nullptr;
    Level() {
        Object* o = world.CreateObject("Level");
        map = o->AddComponent<ShapesCollider2D>();
        auto shapes = BuildLevelShapes();
        map->SetShapes(shapes);
    }
};

// Rays of the length a mover casts (about one step plus its skin), spread over the whole level.
void BM_ShortRaysOnLongLevel(benchmark::State& state) {
    Level level;
    std::vector<Vec2> origins;
    for (int i = 0; i < 4096; ++i)
        origins.push_back({std::fmod(i * 12.37f, float(kWidth)), std::fmod(i * 3.71f, float(kHeight))});
    const Vec2 dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit2D hit = Physics2D::Raycast(origins[i & 4095], dirs[i & 3], 0.5f);
        hits += hit ? 1 : 0;
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["shapes"] = static_cast<double>(level.map->ShapeCount());
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_ShortRaysOnLongLevel);

// Long rays across the level (a camera or a sight line).
void BM_LongRaysOnLongLevel(benchmark::State& state) {
    Level level;
    size_t i = 0;
    for (auto _ : state) {
        float y = 3.5f + float(i % 30);
        benchmark::DoNotOptimize(Physics2D::Raycast({0.5f, y}, {1, -0.02f}, 400));
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_LongRaysOnLongLevel);

// One fixed step (sync, box2d, write-back, trigger pass) with 200 kinematic movers moved by their
// transforms, each with a trigger box, walking over the level.
void BM_StepWith200KinematicMovers(benchmark::State& state) {
    Level level;
    std::vector<Object*> movers;
    for (int i = 0; i < 200; ++i) {
        Object* o = level.world.CreateObject("Mover");
        o->SetPosition(Vec2{2.0f + i * 2.4f, 3.6f + float(i % 4) * 5});
        o->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.8f, 1.2f};
        box->SetTrigger(true);
        movers.push_back(o);
    }
    PhysicsWorld& physics = PhysicsWorld::Of(level.world);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        float dx = 0.05f * std::sin(t);
        for (Object* o : movers)
            o->Translate({dx, 0});
        physics.Step(0.02f);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_StepWith200KinematicMovers);

} // namespace
