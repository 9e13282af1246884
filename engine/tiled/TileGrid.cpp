/*
 * Stores a layer's cells row by row from the top, converts between cells and y-up world points,
 * and records which block of cells has changed. Set, which Clear also uses, is where a change
 * widens the dirty block; it stays until a consumer calls ClearDirty. BuildColliders is the
 * one-shot way to get the shapes of a whole grid.
 */
#include "engine/tiled/TileGrid.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/tiled/TileShapeLibrary.hpp"

namespace engine {

TileGrid::TileGrid(int width, int height, Vec2 origin, Vec2 tileSizePx)
    : width_(width), height_(height), origin_(origin), tileSizePx_(tileSizePx) {
    // Checked before the resize below, where a negative size would turn into a huge unsigned
    // count.
    if (width < 0 || height < 0) throw std::invalid_argument("TileGrid: negative size");
    // Written as a negated test so that NaN is refused as well.
    if (!(tileSizePx.x > 0 && tileSizePx.y > 0))
        throw std::invalid_argument("TileGrid: tile size must be positive");
    cells_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
}

TileGrid TileGrid::FromLayer(const TiledMap& map, const TiledTileLayer& layer) {
    const Vec2 tile = map.TileSizePx();
    TileGrid grid(layer.width, layer.height, TiledPixelOffsetToWorld(layer.offsetPx, tile), tile);
    // Cells are copied directly, not through Set, so the new grid starts clean. The resize then
    // pads with empty cells or cuts, because Index relies on exactly width times height entries.
    grid.cells_ = layer.cells;
    grid.cells_.resize(static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height));
    return grid;
}

CellCoord TileGrid::WorldToCell(Vec2 world) const {
    // floor() gives each cell its left and bottom edges; the row count flips y back to rows from the top.
    const int column = static_cast<int>(std::floor(world.x - origin_.x));
    // In a grid 10 rows high, a point 0.5 above the origin gives up = 0 and row 9, the bottom row.
    const int up = static_cast<int>(std::floor(world.y - origin_.y));
    return {column, height_ - 1 - up};
}

std::optional<CellCoord> TileGrid::CellAt(Vec2 world) const {
    const float x = world.x - origin_.x, y = world.y - origin_.y;
    // Checked in floats first so that far-away or non-finite points cannot overflow the int cast.
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(width_) && y < static_cast<float>(height_)))
        return std::nullopt;
    CellCoord c = WorldToCell(world);
    if (!Contains(c)) return std::nullopt;
    return c;
}

Vec2 TileGrid::CellBottomLeft(CellCoord cell) const {
    return {origin_.x + static_cast<float>(cell.column),
            origin_.y + static_cast<float>(height_ - 1 - cell.row)};
}

Rect TileGrid::CellRect(CellCoord cell) const {
    Vec2 p = CellBottomLeft(cell);
    return {p.x, p.y, 1, 1};
}

Vec2 TileGrid::CellCenter(CellCoord cell) const {
    return CellBottomLeft(cell) + Vec2{0.5f, 0.5f};
}

TiledCell TileGrid::Get(CellCoord cell) const {
    return Contains(cell) ? cells_[Index(cell)] : TiledCell{};
}

// Writing the tile that is already there succeeds without marking anything dirty, so it causes no
// rebuild.
bool TileGrid::Set(CellCoord cell, TiledCell tile) {
    if (!Contains(cell)) return false;
    TiledCell& slot = cells_[Index(cell)];
    if (slot == tile) return true;
    slot = tile;
    // An empty range starts at column 0 and row 0, so taking the minimum with it would stretch the
    // block to the corner. Later changes widen the block: (2,1) and then (7,4) give columns 2 to 7
    // and rows 1 to 4, untouched cells included.
    if (dirty_.Empty()) {
        dirty_ = {cell.column, cell.column, cell.row, cell.row};
    } else {
        dirty_.firstColumn = std::min(dirty_.firstColumn, cell.column);
        dirty_.lastColumn = std::max(dirty_.lastColumn, cell.column);
        dirty_.firstRow = std::min(dirty_.firstRow, cell.row);
        dirty_.lastRow = std::max(dirty_.lastRow, cell.row);
    }
    return true;
}

// Floats are compared exactly. That works because rebuilding unchanged cells repeats the same
// arithmetic and gives the same values.
bool ColliderShape::SameAs(const ColliderShape& o) const {
    return kind == o.kind && rect == o.rect && points == o.points && center == o.center &&
           radius == o.radius && oneWay == o.oneWay && gid == o.gid && tileKind == o.tileKind &&
           separateProperty == o.separateProperty && row == o.row && firstColumn == o.firstColumn &&
           lastColumn == o.lastColumn && shapeIndex == o.shapeIndex;
}

// The library lives only for this call, and the shapes keep id 0. A grid without rows passes a
// last row of -1 and yields no shapes.
std::vector<ColliderShape> BuildColliders(const TileGrid& grid, const std::vector<TiledTileset>& tilesets,
                                          const ColliderOptions& options) {
    TileShapeLibrary library(tilesets, grid.TileSizePx(), options);
    std::vector<ColliderShape> shapes;
    library.BuildRows(grid, 0, grid.Height() - 1, shapes);
    return shapes;
}

} // namespace engine
