#pragma once
// Maps as the map editor writes them in JSON (.tmj), read into plain structs; their tilesets are in
// TiledTileset.hpp. Nothing here makes objects, bodies or textures: the scene builder does that from
// these.
//
// Coordinates: the editor's pixels grow right and down from the map's top-left corner; the world grows
// right and up, 1 tile = 1 world unit, with the map's bottom-left corner at the world origin. Every
// conversion goes through TiledPixelToWorld so the two never drift apart.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector.hpp"
#include "engine/tiled/TiledTileset.hpp"

namespace engine {

/// World position of a map pixel: x / tileWidth, mapRows - y / tileHeight. A map of H rows therefore
/// puts row r's cell bottom at world y = H - 1 - r, and cell (col, row) covers world x in [col, col+1].
constexpr Vec2 TiledPixelToWorld(Vec2 pixel, Vec2 tileSizePx, int mapRows) {
    return {pixel.x / tileSizePx.x, static_cast<float>(mapRows) - pixel.y / tileSizePx.y};
}

/// A pixel offset (y down) as a world offset (y up), without the map's origin.
constexpr Vec2 TiledPixelOffsetToWorld(Vec2 offset, Vec2 tileSizePx) {
    return {offset.x / tileSizePx.x, -offset.y / tileSizePx.y};
}

/// A layer cell or a tile object's tile: the global tile id with the editor's flip bits split off.
struct TiledCell {
    uint32_t gid = 0;                                 // 0 = empty
    bool flipH = false, flipV = false, flipD = false; // D: anti-diagonal, applied before H and V
    bool Empty() const { return gid == 0; }
    constexpr bool operator==(const TiledCell&) const = default;
    /// Splits a raw gid as written in the file (bits 31, 30, 29 flip H, V, D; bit 28 is dropped).
    static TiledCell FromRaw(uint32_t raw);
};

/// What every layer kind shares. Groups are flattened: `path` is "Group/Sub/Name", offsets add up,
/// opacity multiplies, visibility combines, and a group's properties reach its layers unless the layer
/// has its own of the same name.
struct TiledLayerInfo {
    int id = 0;
    std::string name;
    std::string path;
    float opacity = 1;
    bool visible = true;
    Vec2 offsetPx; // editor pixels, y down
    Vec2 parallax{1, 1};
    TiledProperties properties;
};

struct TiledTileLayer : TiledLayerInfo {
    int width = 0, height = 0;
    std::vector<TiledCell> cells; // row-major, row 0 at the top as in the editor
    const TiledCell& At(int column, int row) const {
        return cells[static_cast<size_t>(row * width + column)];
    }
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;                          // the template the object is made from
    float x = 0, y = 0, width = 0, height = 0; // editor pixels
    float rotation = 0;                        // degrees, clockwise on screen
    bool visible = true;
    bool point = false, ellipse = false, text = false;
    std::vector<Vec2> polygon, polyline; // editor pixels relative to x, y
    TiledCell tile;                      // tile objects: the tile, with flips
    TiledProperties properties;

    // Derived at load, in world units. The anchor is the object's position in the world:
    // - a point: the point itself;
    // - a rectangle, ellipse or tile object: its bottom centre (where a sprite with its pivot at the
    //   bottom centre stands), rotation included;
    // - a polygon or polyline: its origin (x, y); `worldPoints` are relative to it.
    Vec2 anchor;
    Vec2 size;                     // width and height in world units
    float worldRotation = 0;       // degrees counter-clockwise (the editor's clockwise, negated)
    std::vector<Vec2> worldPoints; // polygon or polyline points relative to the anchor, y up, rotated
};

struct TiledObjectLayer : TiledLayerInfo {
    std::vector<TiledObject> objects; // in file order
};

struct TiledImageLayer : TiledLayerInfo {
    std::filesystem::path image; // resolved against the map's folder
    bool repeatX = false, repeatY = false;
};

using TiledLayer = std::variant<TiledTileLayer, TiledObjectLayer, TiledImageLayer>;

/// The fields every layer kind has.
const TiledLayerInfo& LayerInfo(const TiledLayer& layer);

struct TiledMap {
    std::filesystem::path file;
    int width = 0, height = 0;         // cells
    int tileWidth = 0, tileHeight = 0; // pixels
    std::optional<Color> backgroundColor;
    TiledProperties properties;
    std::vector<TiledTileset> tilesets; // ascending firstGid
    std::vector<TiledLayer> layers;     // in drawing order, groups flattened

    Vec2 TileSizePx() const { return {static_cast<float>(tileWidth), static_cast<float>(tileHeight)}; }
    /// World position of a map pixel (see TiledPixelToWorld).
    Vec2 PixelToWorld(Vec2 pixel) const { return TiledPixelToWorld(pixel, TileSizePx(), height); }
    /// The tileset a gid belongs to (the one with the largest firstGid not above it), or nullptr.
    const TiledTileset* TilesetForGid(uint32_t gid) const;
    /// The tile record of a gid, or nullptr when the tile has no extras or the gid is unknown.
    const TiledTile* TileForGid(uint32_t gid) const;
    /// The first tile or object layer with this name (own name or full path), or nullptr.
    const TiledTileLayer* FindTileLayer(std::string_view name) const;
    const TiledObjectLayer* FindObjectLayer(std::string_view name) const;
};

/// Turns a tileset reference of a map ("source" as written) into the parsed tileset; it throws
/// LoadError when the tileset cannot be had.
using TiledTilesetResolver = std::function<TiledTileset(const std::string& source)>;

/// Parses a map from its JSON text; external tilesets come from `resolver`. `file` names the map in
/// errors and is the folder that image layers and embedded tilesets resolve against.
TiledMap ParseTiledMap(std::string_view text, const std::filesystem::path& file,
                       const TiledTilesetResolver& resolver);

/// Reads a .tmj map and its external .tsj tilesets (resolved against the map's folder, cached).
/// Every problem is a LoadError naming the file and the place ("layer 'Ground'", "object 12",
/// "tile 5 of ground.tsj", a JSON path).
TiledMap LoadTiledMap(const std::filesystem::path& file);

} // namespace engine
