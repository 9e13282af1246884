// Map load and collider build cost on a long level: 500 x 40 cells with a floor and its gaps, brick
// rows, one-way ledges, slopes and a few hundred objects with properties.
//
// Figures (-O2, one core of the development machine, 2026-12): load 8.9 ms (mostly JSON parsing),
// a full collider build 168 us for 231 shapes, breaking and restoring one brick (two row-local
// rebuilds) 23 us.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/tiled/TileColliderSet.hpp"
#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace {

constexpr int kMapWidth = 500, kMapHeight = 40;
// blocks.tsj: 1 ground, 2 one-way strip, 3 slope, 4 brick.
constexpr uint32_t kGround = 1, kOneWay = 2, kSlope = 3, kBrick = 4;
// Bricks are marked for separate treatment by this property name; the full build and the row-local
// rebuilds share these options, so their figures stay comparable.
const engine::ColliderOptions kOptions{.separateProperties = {"brick"}};

// Writes the generated map to a temporary directory and returns its path. The tileset is copied
// beside it because the map names it by bare file name.
std::filesystem::path WriteLongMap() {
    const auto dir = std::filesystem::temp_directory_path() / "sb-tiled-bench";
    std::filesystem::create_directories(dir);
    const auto fixtures = std::filesystem::path(SB_SOURCE_DIR) / "tests/fixtures/tiled";
    // Without overwrite_existing a second run would throw, as the copy from the previous run is
    // still there.
    std::filesystem::copy_file(fixtures / "blocks.tsj", dir / "blocks.tsj",
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<uint32_t> data(kMapWidth * kMapHeight, 0);
    // Row-major, as the layer data is written below: column 1 of row 26 is index 26 * 500 + 1 =
    // 13001.
    auto at = [&](int c, int r) -> uint32_t& { return data[static_cast<size_t>(r * kMapWidth + c)]; };
    for (int c = 0; c < kMapWidth; ++c) {
        // Every 37 columns the last three (34, 35, 36) are left open, and the slope at column 33
        // sits one row above the last ground column before the gap.
        const bool gap = c % 37 >= 34;
        for (int r = 32; r < kMapHeight && !gap; ++r)
            at(c, r) = kGround;
        if (c % 37 == 33) at(c, 31) = kSlope;
        if (c % 23 < 4) at(c, 26) = kBrick;
        if (c % 29 < 6) at(c, 20) = kOneWay;
    }
    nlohmann::json objects = nlohmann::json::array();
    // Objects stand 1.6 cells (102.4 px) apart, so the last one is at 299 * 102.4 = 30617.6 px,
    // still inside the 32000 px width.
    for (int i = 0; i < 300; ++i)
        objects.push_back({{"id", i + 1},
                           {"name", "Thing" + std::to_string(i)},
                           {"type", i % 2 ? "walker" : "coin"},
                           {"x", 64.0 * (i * 1.6)},
                           {"y", 1920},
                           {"width", 64},
                           {"height", 64},
                           {"rotation", 0},
                           {"visible", true},
                           {"properties",
                            {{{"name", "speed"}, {"type", "float"}, {"value", 1.5}},
                             {{"name", "tint"}, {"type", "color"}, {"value", "#ff80ff80"}}}}});
    // The extra pair of braces around the tileset entry makes an array holding one object; with
    // one pair fewer the JSON library would build a plain object.
    nlohmann::json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"infinite", false},
        {"width", kMapWidth},
        {"height", kMapHeight},
        {"tilewidth", 64},
        {"tileheight", 64},
        {"tilesets", {{{"firstgid", 1}, {"source", "blocks.tsj"}}}},
        {"layers",
         {{{"type", "tilelayer"},
           {"id", 1},
           {"name", "Ground"},
           {"width", kMapWidth},
           {"height", kMapHeight},
           {"data", data}},
          {{"type", "objectgroup"}, {"id", 2}, {"name", "Objects"}, {"objects", objects}}}}};
    const auto file = dir / "long.tmj";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller can read the file.
    std::ofstream(file) << map.dump(1);
    return file;
}

// The static local writes the map on the first call only; the benchmarks that follow load the same
// file.
const std::filesystem::path& LongMap() {
    static const std::filesystem::path file = WriteLongMap();
    return file;
}

void BM_TiledLoadLongMap(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::LoadTiledMap(LongMap()));
}
BENCHMARK(BM_TiledLoadLongMap)->Unit(benchmark::kMillisecond);

// Loading and grid extraction stay outside the loop, so only the collider build is timed.
void BM_TiledBuildCollidersLongMap(benchmark::State& state) {
    const engine::TiledMap map = engine::LoadTiledMap(LongMap());
    const engine::TileGrid grid = engine::TileGrid::FromLayer(map, *map.FindTileLayer("Ground"));
    size_t shapes = 0;
    for (auto _ : state) {
        std::vector<engine::ColliderShape> built = engine::BuildColliders(grid, map.tilesets, kOptions);
        shapes = built.size();
        benchmark::DoNotOptimize(built);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_TiledBuildCollidersLongMap)->Unit(benchmark::kMicrosecond);

// Breaking one brick and putting it back: two row-local rebuilds.
void BM_TiledRebuildAfterBrickBreak(benchmark::State& state) {
    const engine::TiledMap map = engine::LoadTiledMap(LongMap());
    engine::TileGrid grid = engine::TileGrid::FromLayer(map, *map.FindTileLayer("Ground"));
    engine::TileColliderSet set(grid, map.tilesets, kOptions);
    // Second of the four bricks in columns 0 to 3, so it has a brick on either side when it is
    // taken out.
    const engine::CellCoord brick{1, 26};
    // Kept before the loop clears the cell. Each iteration puts it back, so the next one starts
    // from the same grid and does the same work.
    const engine::TiledCell tile = grid.Get(brick);
    for (auto _ : state) {
        grid.Clear(brick);
        benchmark::DoNotOptimize(set.Update(grid));
        grid.Set(brick, tile);
        benchmark::DoNotOptimize(set.Update(grid));
    }
}
BENCHMARK(BM_TiledRebuildAfterBrickBreak)->Unit(benchmark::kMicrosecond);

} // namespace
