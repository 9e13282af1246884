#pragma once
// Every tile's collision shapes checked once and kept ready for building colliders row by row.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace engine {

class TileShapeLibrary {
public:
    /// Reads the collision shapes and the one-way, separate and kind properties of every tile. Throws
    /// LoadError naming the tileset file and "tile ID of FILE" for a shape the physics would reject
    /// (a concave or degenerate polygon, more than 8 vertices, vertices or chain points closer than
    /// 0.005 units, a box or circle without size). `tileSizePx` is the map's cell size in pixels.
    TileShapeLibrary(const std::vector<TiledTileset>& tilesets, Vec2 tileSizePx, ColliderOptions options);

    /// Appends the colliders of rows firstRow..lastRow (clamped to the grid) to `out`; within each row
    /// they are ordered by first column, then last column, then shape index. Cells whose gid no tileset
    /// knows have no collider.
    void BuildRows(const TileGrid& grid, int firstRow, int lastRow, std::vector<ColliderShape>& out) const;

    const ColliderOptions& Options() const { return options_; }

private:
    struct Tile {
        bool hasShapes = false;
        bool oneWay = false;
        int separate = -1; // index into options_.separateProperties
        std::string kind;
        Vec2 sizePx;                        // the tile's own pixel size
        Vec2 scale;                         // tile size in cells
        std::vector<TiledTileShape> shapes; // validated, collinear points dropped
    };
    struct Set {
        uint32_t firstGid = 0;
        std::vector<Tile> tiles; // by local id
    };
    const Tile* Find(uint32_t gid) const;

    ColliderOptions options_;
    Vec2 tileSizePx_;
    std::vector<Set> sets_;
};

} // namespace engine
