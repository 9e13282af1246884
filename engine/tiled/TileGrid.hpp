#pragma once
// The run-time grid of one tile layer (cells by column and row, changeable while the scene runs) and
// the collider geometry built from its tiles' collision shapes. Plain geometry: the physics side turns
// ColliderShape into bodies and asks for a rebuild of what changed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace engine {

/// A cell by column (0 at the left) and row (0 at the top, as in the editor).
struct CellCoord {
    int column = 0, row = 0;
    constexpr bool operator==(const CellCoord&) const = default;
};

/// An inclusive block of cells; empty when lastColumn < firstColumn.
struct CellRange {
    int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;
    bool Empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
    constexpr bool operator==(const CellRange&) const = default;
};

class TileGrid {
public:
    /// An empty grid of width x height cells whose bottom-left corner sits at `origin` (world units).
    /// `tileSizePx` is the map's cell size in pixels; tiles larger than it cover more than one cell.
    TileGrid(int width, int height, Vec2 origin = {}, Vec2 tileSizePx = {64, 64});
    /// The grid of a map's tile layer, the layer's offset included.
    static TileGrid FromLayer(const TiledMap& map, const TiledTileLayer& layer);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Origin() const { return origin_; }
    Vec2 TileSizePx() const { return tileSizePx_; }
    /// World size of a cell: one unit each way.
    static constexpr Vec2 CellSize() { return {1, 1}; }

    bool Contains(CellCoord cell) const {
        return cell.column >= 0 && cell.row >= 0 && cell.column < width_ && cell.row < height_;
    }
    /// The cell under a world point, inside the grid or not. Each cell owns its left and bottom edges:
    /// cell (c, r) holds the points with x in [c, c+1) and y in [H-1-r, H-r) (relative to the origin),
    /// so a point on a border between two cells belongs to the one on its right, or above it.
    CellCoord WorldToCell(Vec2 world) const;
    /// The cell under a world point by the same rule, or nullopt outside the grid.
    std::optional<CellCoord> CellAt(Vec2 world) const;
    /// The world rectangle a cell covers (lower-left corner and size 1 x 1).
    Rect CellRect(CellCoord cell) const;
    Vec2 CellBottomLeft(CellCoord cell) const;
    Vec2 CellCenter(CellCoord cell) const;

    /// The cell's tile; an empty cell outside the grid.
    TiledCell Get(CellCoord cell) const;
    /// Puts a tile in a cell; returns false (and changes nothing) outside the grid. A real change
    /// marks the cell dirty.
    bool Set(CellCoord cell, TiledCell tile);
    /// Empties a cell; same rules as Set.
    bool Clear(CellCoord cell) { return Set(cell, TiledCell{}); }
    const std::vector<TiledCell>& Cells() const { return cells_; }

    /// Whether a cell changed since the last ClearDirty, and the block that holds every change.
    bool IsDirty() const { return !dirty_.Empty(); }
    CellRange DirtyRegion() const { return dirty_; }
    void ClearDirty() { dirty_ = CellRange{}; }

private:
    size_t Index(CellCoord c) const {
        return static_cast<size_t>(c.row) * static_cast<size_t>(width_) + static_cast<size_t>(c.column);
    }
    int width_, height_;
    Vec2 origin_;
    Vec2 tileSizePx_;
    std::vector<TiledCell> cells_;
    CellRange dirty_;
};

/// One collider made from tiles, in world units.
struct ColliderShape {
    enum class Kind { Box, Polygon, Edge, Circle };
    Kind kind = Kind::Box;
    Rect rect;                // Box: the box; other kinds: their bounds
    std::vector<Vec2> points; // Polygon: 3..8 convex counter-clockwise vertices; Edge: a chain of 2 or more
    Vec2 center;              // Circle
    float radius = 0;         // Circle
    bool oneWay = false;
    uint32_t gid = 0;             // the tile of the first cell that made it
    std::string tileKind;         // the tile's kind property (ColliderOptions::kindProperty), may be empty
    std::string separateProperty; // the "separate" property that gave the cell its own collider, or empty
    int row = 0, firstColumn = 0, lastColumn = 0; // the cells it came from (inclusive, one row)
    int shapeIndex = 0;                           // which of the tile's collision shapes
    uint32_t id = 0;                              // stable id given by TileColliderSet; 0 from BuildColliders

    /// Same geometry and origin (the id is not compared).
    bool SameAs(const ColliderShape& o) const;
};

struct ColliderOptions {
    /// Bool tile properties that keep a cell out of merged runs (one collider per such cell), so that
    /// removing the cell changes only its own collider.
    /// The game names them (breakable or crumbling cells, for instance); none by default.
    std::vector<std::string> separateProperties;
    /// The bool tile property of one-way platforms.
    std::string oneWayProperty = "oneWay";
    /// The string tile property copied into ColliderShape::tileKind; runs never mix kinds.
    std::string kindProperty = "kind";
    /// Merge neighbouring full-width boxes of one row into one box.
    bool mergeRuns = true;
};

/// Colliders of every cell of the grid. Boxes that span a whole cell's width merge along each row
/// with their neighbours of the same height, one-way flag and kind, so a flat floor is one box (and a
/// mover's rays meet no seams). Rows never merge with each other, which keeps a rebuild row-local.
/// Other shapes become one collider per cell, mirrored by the cell's flip bits. Throws LoadError (with
/// the tile id) for a tile shape the physics could not take: a concave or degenerate polygon, more
/// than 8 vertices, points closer than 0.005 units.
std::vector<ColliderShape> BuildColliders(const TileGrid& grid, const std::vector<TiledTileset>& tilesets,
                                          const ColliderOptions& options = {});

} // namespace engine
