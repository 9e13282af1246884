// libFuzzer target for the map and tileset loaders and the collider geometry built on them. Any
// exception other than LoadError, any crash or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/LoadError.hpp"
#include "engine/tiled/TileColliderSet.hpp"
#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TileShapeLibrary.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace {

// The corpus maps name their tilesets relative to their own folder: the test fixtures, or the
// project's scenes (some in a subfolder); a project tileset is also found by its file name.
engine::TiledTileset Resolve(const std::string& source) {
    static const std::filesystem::path assets(SB_DEFAULT_ASSETS_DIR);
    const std::filesystem::path name = std::filesystem::path(source).filename();
    for (const std::filesystem::path& p :
         {assets / "../tests/fixtures/tiled" / source, assets / "scenes" / source,
          assets / "scenes/dev" / source, assets / "tilesets" / name}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p.lexically_normal(), ec))
            return engine::LoadTiledTileset(p.lexically_normal());
    }
    throw engine::LoadError("fuzz.tmj", "tileset '" + source + "'", "missing");
}

void Exercise(const engine::TiledMap& map, const uint8_t* data, size_t size) {
    for (const engine::TiledLayer& layer : map.layers) {
        const auto* tiles = std::get_if<engine::TiledTileLayer>(&layer);
        if (!tiles) continue;
        engine::TileGrid grid = engine::TileGrid::FromLayer(map, *tiles);
        try {
            engine::TileColliderSet set(grid, map.tilesets, {.separateProperties = {"brick", "bonus"}});
            // A few edits picked by the input's bytes, then the row-local rebuild.
            for (size_t i = 0; i + 2 < size && i < 24; i += 3) {
                engine::CellCoord cell{data[i] % (grid.Width() + 1), data[i + 1] % (grid.Height() + 1)};
                grid.Set(cell, engine::TiledCell::FromRaw(static_cast<uint32_t>(data[i + 2]) << 24 |
                                                          data[i + 2] % 9));
            }
            set.Update(grid);
            (void)grid.CellAt({static_cast<float>(size % 97) / 7.0f, static_cast<float>(size % 13)});
        } catch (const engine::LoadError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::TiledMap map = engine::ParseTiledMap(text, "fuzz.tmj", Resolve);
        Exercise(map, data, size);
    } catch (const engine::LoadError&) {
    }
    try {
        engine::TiledTileset ts = engine::ParseTiledTileset(text, "fuzz.tsj");
        ts.firstGid = 1;
        engine::TileShapeLibrary library({ts}, {64, 64}, engine::ColliderOptions{});
        engine::TileGrid grid(4, 2);
        for (int c = 0; c < 4; ++c)
            grid.Set({c, 1}, engine::TiledCell{static_cast<uint32_t>(1 + c)});
        std::vector<engine::ColliderShape> shapes;
        library.BuildRows(grid, 0, 1, shapes);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
