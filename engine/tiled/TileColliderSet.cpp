/*
 * Holds a sorted list of shapes for each grid row and turns cell edits into a minimal list of
 * removals and additions. The constructor builds every row and hands out ids; Update rebuilds the
 * rows of the grid's dirty region, compares each with its stored version and carries over the ids
 * of unchanged shapes. Both clear the dirty region when done, so the set should be the only
 * consumer of it. Ids come from one growing counter.
 */
#include "engine/tiled/TileColliderSet.hpp"

#include <stdexcept>

namespace engine {

namespace {

// The order BuildRows sorts each row by; it makes the old and new rows comparable in one pass.
bool Before(const ColliderShape& a, const ColliderShape& b) {
    // No two shapes of a row share all three keys, because a cell makes at most one shape per
    // shape index. Equal keys in the old and new row therefore pair up one to one.
    if (a.firstColumn != b.firstColumn) return a.firstColumn < b.firstColumn;
    if (a.lastColumn != b.lastColumn) return a.lastColumn < b.lastColumn;
    return a.shapeIndex < b.shapeIndex;
}

} // namespace

TileColliderSet::TileColliderSet(TileGrid& grid, const std::vector<TiledTileset>& tilesets,
                                 ColliderOptions options)
    : library_(tilesets, grid.TileSizePx(), std::move(options)), width_(grid.Width()) {
    rows_.resize(static_cast<size_t>(grid.Height()));
    for (int r = 0; r < grid.Height(); ++r) {
        std::vector<ColliderShape>& row = rows_[static_cast<size_t>(r)];
        library_.BuildRows(grid, r, r, row);
        for (ColliderShape& s : row)
            s.id = nextId_++;
    }
    // The rows already match the grid; a region left dirty would be rebuilt by the first Update.
    grid.ClearDirty();
}

TileColliderSet::Change TileColliderSet::Update(TileGrid& grid) {
    if (grid.Width() != width_ || static_cast<size_t>(grid.Height()) != rows_.size())
        throw std::invalid_argument("TileColliderSet::Update: not the grid the set was built from");
    Change change;
    if (!grid.IsDirty()) return change;
    const CellRange dirty = grid.DirtyRegion();
    for (int r = dirty.firstRow; r <= dirty.lastRow; ++r) {
        std::vector<ColliderShape>& old = rows_[static_cast<size_t>(r)];
        scratch_.clear();
        library_.BuildRows(grid, r, r, scratch_);
        // Both rows are sorted the same way: walk them together, keeping what is unchanged.
        size_t i = 0, k = 0;
        while (i < old.size() || k < scratch_.size()) {
            // Clearing column 3 of a run over columns 0 to 5 compares old (0,5) with new (0,2) and
            // (4,5): (0,2) is added, (0,5) removed, then (4,5) added.
            if (k == scratch_.size() || (i < old.size() && Before(old[i], scratch_[k]))) {
                change.removed.push_back(old[i++].id);
            } else if (i == old.size() || Before(scratch_[k], old[i])) {
                scratch_[k].id = nextId_++;
                change.added.push_back(scratch_[k++]);
            } else if (old[i].SameAs(scratch_[k])) {
                // The rebuilt row replaces the old one below, so the id has to move over to it.
                scratch_[k++].id = old[i++].id;
            } else {
                // Same cells and index but other contents, for instance another gid: reported as a
                // removal plus an addition under a new id.
                change.removed.push_back(old[i++].id);
                scratch_[k].id = nextId_++;
                change.added.push_back(scratch_[k++]);
            }
        }
        // The old row's storage goes to scratch_ and is reused for the next row.
        old.swap(scratch_);
    }
    grid.ClearDirty();
    return change;
}

std::vector<ColliderShape> TileColliderSet::Shapes() const {
    std::vector<ColliderShape> all;
    all.reserve(Count());
    for (const auto& row : rows_)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

size_t TileColliderSet::Count() const {
    size_t n = 0;
    for (const auto& row : rows_)
        n += row.size();
    return n;
}

} // namespace engine
