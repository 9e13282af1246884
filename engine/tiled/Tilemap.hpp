#pragma once
// A tile layer of a scene at run time: its grid of cells, the tilesets behind the tile ids, and
// cell look-up, removal and change. The object's position is the grid's bottom-left corner; the
// renderer and the collider on the same object follow changes (the collider by the next step).
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace engine {

class Tilemap : public Component {
public:
    /// Takes the layer's grid (its origin is ignored: the object's position is the origin).
    void Setup(TileGrid grid, std::shared_ptr<const std::vector<TiledTileset>> tilesets);

    TileGrid& Grid() { return grid_; }
    const TileGrid& Grid() const { return grid_; }
    const std::vector<TiledTileset>& Tilesets() const { return *tilesets_; }
    std::shared_ptr<const std::vector<TiledTileset>> SharedTilesets() const { return tilesets_; }

    /// The cell under a world point, or nullopt outside the grid (a point on a border belongs to
    /// the cell on its right or above it).
    std::optional<CellCoord> CellAt(Vec2 world) const;
    /// The cell under a world point whether inside the grid or not.
    CellCoord WorldToCell(Vec2 world) const;
    /// The world centre and rectangle of a cell.
    Vec2 CellCenter(CellCoord cell) const;
    Rect CellRect(CellCoord cell) const;
    static constexpr Vec2 CellSize() { return {1, 1}; }

    TiledCell GetTile(CellCoord cell) const { return grid_.Get(cell); }
    bool HasTile(CellCoord cell) const { return !grid_.Get(cell).Empty(); }
    /// Changes a cell; false outside the grid or when nothing changed.
    bool SetTile(CellCoord cell, TiledCell tile);
    /// Empties a cell; false when it was empty or outside the grid.
    bool ClearCell(CellCoord cell);
    /// A tile's own property (bool, int, string), looked up through its tileset.
    const TiledProperty* TileProperty(CellCoord cell, std::string_view name) const;
    bool TileBool(CellCoord cell, std::string_view name) const;
    /// The gid of a tile of a named tileset by its local id (0 when there is no such tileset).
    uint32_t GidOf(std::string_view tilesetName, int localId) const;
    /// Bumped on every change of a cell.
    uint64_t Version() const { return version_; }
    /// Called after every cell change (the collider keeps itself in step through it).
    std::function<void()> onCellsChanged;

private:
    TileGrid grid_{1, 1};
    std::shared_ptr<const std::vector<TiledTileset>> tilesets_ = std::make_shared<std::vector<TiledTileset>>();
    uint64_t version_ = 0;
};

} // namespace engine
