/*
 * Keeps a layer's cells in a grid with a zero origin and adds or subtracts the object's position
 * at each world conversion, so moving the object moves the tiles. Edits made through SetTile write
 * the grid, raise the version and then call the listener. Property look-ups turn a cell's gid into
 * a tileset and a local id.
 */
#include "engine/tiled/Tilemap.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

void Tilemap::Setup(TileGrid grid, std::shared_ptr<const std::vector<TiledTileset>> tilesets) {
    grid_ = TileGrid(grid.Width(), grid.Height(), {}, grid.TileSizePx());
    for (int r = 0; r < grid.Height(); ++r)
        for (int c = 0; c < grid.Width(); ++c) grid_.Set({c, r}, grid.Get({c, r}));
    // The copying above went through Set, so the dirty state is cleared to make the loaded cells
    // count as the starting point, not as edits.
    grid_.ClearDirty();
    tilesets_ = std::move(tilesets);
    ++version_;
}

std::optional<CellCoord> Tilemap::CellAt(Vec2 world) const { return grid_.CellAt(world - object().Position2()); }
CellCoord Tilemap::WorldToCell(Vec2 world) const { return grid_.WorldToCell(world - object().Position2()); }
Vec2 Tilemap::CellCenter(CellCoord cell) const { return grid_.CellCenter(cell) + object().Position2(); }
Rect Tilemap::CellRect(CellCoord cell) const {
    Rect r = grid_.CellRect(cell);
    Vec2 o = object().Position2();
    return {r.x + o.x, r.y + o.y, r.w, r.h};
}

bool Tilemap::SetTile(CellCoord cell, TiledCell tile) {
    if (!grid_.Contains(cell) || grid_.Get(cell) == tile) return false;
    grid_.Set(cell, tile);
    ++version_;
    // Called after the write, because the collider's handler reads the grid again to find what
    // changed.
    if (onCellsChanged) onCellsChanged();
    return true;
}

bool Tilemap::ClearCell(CellCoord cell) {
    if (!HasTile(cell)) return false;
    return SetTile(cell, TiledCell{});
}

const TiledProperty* Tilemap::TileProperty(CellCoord cell, std::string_view name) const {
    TiledCell t = grid_.Get(cell);
    if (t.Empty()) return nullptr;
    const TiledTileset* set = nullptr;
    // The last tileset starting at or below the gid wins, so the list must be in ascending
    // firstGid order. With sets starting at 1 and 101, gid 105 picks the second and becomes local
    // id 4.
    for (auto& s : *tilesets_)
        if (static_cast<uint32_t>(s.firstGid) <= t.gid) set = &s;
    if (!set) return nullptr;
    const TiledTile* tile = set->FindTile(static_cast<int>(t.gid) - set->firstGid);
    return tile ? tile->properties.Find(name) : nullptr;
}

bool Tilemap::TileBool(CellCoord cell, std::string_view name) const {
    const TiledProperty* p = TileProperty(cell, name);
    return p && p->type == TiledPropertyType::Bool && p->AsBool();
}

uint32_t Tilemap::GidOf(std::string_view tilesetName, int localId) const {
    for (auto& s : *tilesets_)
        if (s.name == tilesetName) return static_cast<uint32_t>(s.firstGid + localId);
    return 0;
}

SB_COMPONENT(Tilemap) {}

} // namespace engine
