#pragma once
// The colliders of one tile grid kept up to date while its cells change: only the rows that changed
// are rebuilt, and every shape keeps a stable id so the physics side can swap just what differs.
#include <cstdint>
#include <vector>

#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TileShapeLibrary.hpp"

namespace engine {

class TileColliderSet {
public:
    /// What an Update changed: ids of shapes that went away and the new shapes (with their new ids).
    struct Change {
        std::vector<uint32_t> removed;
        std::vector<ColliderShape> added;
        bool Empty() const { return removed.empty() && added.empty(); }
    };

    /// Builds the colliders of every row of `grid` (each shape gets an id, from 1) and clears the
    /// grid's dirty region. Throws LoadError for a tile shape the physics would reject (see
    /// TileShapeLibrary).
    TileColliderSet(TileGrid& grid, const std::vector<TiledTileset>& tilesets, ColliderOptions options = {});

    /// Rebuilds the rows of the grid's dirty region and clears it. A shape that comes out the same as
    /// before keeps its id and is not reported; clearing a separate cell therefore reports one
    /// removal, clearing a cell inside a merged run one removal and up to two additions. The grid must
    /// be the one the set was built from (same size).
    Change Update(TileGrid& grid);

    /// Every current shape, row by row from the top.
    std::vector<ColliderShape> Shapes() const;
    /// The current shapes of one row.
    const std::vector<ColliderShape>& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
    size_t Count() const;

private:
    TileShapeLibrary library_;
    std::vector<std::vector<ColliderShape>> rows_;
    int width_ = 0;
    uint32_t nextId_ = 1;
    std::vector<ColliderShape> scratch_;
};

} // namespace engine
