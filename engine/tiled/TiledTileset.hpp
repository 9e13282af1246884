#pragma once
// Tilesets as the map editor writes them in JSON (.tsj, or embedded in a map), and the custom
// properties that tilesets, tiles, maps, layers and objects carry. Read into plain structs; a
// parsed tileset file is cached, so the maps of one world read each of their tilesets once.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector.hpp"

namespace engine {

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

/// Parses a tileset from its JSON text. `file` names it in errors; images resolve against its folder.
TiledTileset ParseTiledTileset(std::string_view text, const std::filesystem::path& file);

/// Reads a .tsj tileset. Parsed tilesets are cached per path (and file time), safe across threads.
TiledTileset LoadTiledTileset(const std::filesystem::path& file);

/// Forgets every cached tileset.
void ClearTiledTilesetCache();

} // namespace engine
