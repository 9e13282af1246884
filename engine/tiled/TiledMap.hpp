#pragma once
// Maps and tilesets as the map editor writes them in JSON (.tmj maps, .tsj tilesets), read into plain
// structs. Nothing here makes objects, bodies or textures: the scene builder does that from these.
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

enum class TiledPropertyType { String, Int, Float, Bool, Color, File, Object };

/// One custom property. The loader checks that the value matches the type, so the getters of the
/// matching type never fail; a getter of another type throws std::logic_error.
struct TiledProperty {
    std::string name;
    TiledPropertyType type = TiledPropertyType::String;
    nlohmann::json value;

    /// string, file (as written, relative to the file that holds it) and color (its text).
    const std::string& AsString() const;
    /// int and object (an object id, 0 for none).
    int64_t AsInt() const;
    /// float, or an int widened.
    double AsFloat() const;
    bool AsBool() const;
    /// A colour as the editor writes it: "#aarrggbb", or "#rrggbb" (opaque); "" (unset) is clear.
    Color AsColor() const;
};

/// Properties in the order the file lists them.
struct TiledProperties {
    std::vector<TiledProperty> items;

    /// The property with this name, or nullptr.
    const TiledProperty* Find(std::string_view name) const;
    /// The value of a bool property, `fallback` when there is none or it is not a bool.
    bool GetBool(std::string_view name, bool fallback = false) const;
    /// The text of a string (or file) property, `fallback` when there is none.
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;
    bool Empty() const { return items.empty(); }
    size_t Size() const { return items.size(); }
};

/// Parses "#aarrggbb" or "#rrggbb" ("" is clear); nullopt for anything else.
std::optional<Color> ParseTiledColor(std::string_view text);

/// One collision shape of a tile, in the tile's own pixels (y down from the tile's top-left).
struct TiledTileShape {
    enum class Kind { Box, Polygon, Polyline, Circle };
    Kind kind = Kind::Box;
    int objectId = 0;
    Rect box; // Box: x, y = top-left corner in tile pixels, w, h
    std::vector<Vec2>
        points;       // Polygon / Polyline: absolute tile pixels (object position and rotation applied)
    Vec2 center;      // Circle: centre in tile pixels
    float radius = 0; // Circle: pixels; an ellipse becomes the circle of its smaller side
    std::string name, type;
    TiledProperties properties;
};

struct TiledAnimationFrame {
    int tileId = 0;
    int durationMs = 0;
};

/// A tile of a tileset that has anything beyond its place in the image.
struct TiledTile {
    int id = 0;
    std::string type;
    std::filesystem::path image; // collection tilesets: the tile's own image, resolved
    int imageWidth = 0, imageHeight = 0;
    TiledProperties properties;
    std::vector<TiledTileShape> shapes;
    std::vector<TiledAnimationFrame> animation;
};

struct TiledTileset {
    int firstGid = 0; // set by the map that uses the tileset
    std::string name;
    std::filesystem::path file; // the .tsj, or the map for a tileset embedded in it
    int tileWidth = 0, tileHeight = 0;
    int columns = 0; // 0 for a collection of images
    int tileCount = 0;
    int margin = 0, spacing = 0;
    std::filesystem::path image; // resolved against the .tsj's folder; empty for collections
    int imageWidth = 0, imageHeight = 0;
    TiledProperties properties;
    std::vector<TiledTile> tiles; // sorted by id

    bool IsCollection() const { return image.empty(); }
    /// The tile record with this local id, or nullptr (a tile without extras has none).
    const TiledTile* FindTile(int id) const;
    /// One past the largest local id this tileset may use (tilecount, or the largest tile id + 1).
    int IdSpan() const;
    /// Whether a local id names a real tile of this tileset.
    bool HasTile(int id) const;
};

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

/// Parses a tileset from its JSON text. `file` names it in errors; images resolve against its folder.
TiledTileset ParseTiledTileset(std::string_view text, const std::filesystem::path& file);

/// Reads a .tsj tileset. Parsed tilesets are cached per path (and file time), safe across threads.
TiledTileset LoadTiledTileset(const std::filesystem::path& file);

/// Forgets every cached tileset.
void ClearTiledTilesetCache();

/// Parses a map from its JSON text; external tilesets come from `resolver`. `file` names the map in
/// errors and is the folder that image layers and embedded tilesets resolve against.
TiledMap ParseTiledMap(std::string_view text, const std::filesystem::path& file,
                       const TiledTilesetResolver& resolver);

/// Reads a .tmj map and its external .tsj tilesets (resolved against the map's folder, cached).
/// Every problem is a LoadError naming the file and the place ("layer 'Ground'", "object 12",
/// "tile 5 of ground.tsj", a JSON path).
TiledMap LoadTiledMap(const std::filesystem::path& file);

} // namespace engine
