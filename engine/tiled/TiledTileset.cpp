/*
 * Reads tileset JSON into plain structs, answers questions about tile ids and properties, and
 * keeps parsed files in a cache. Loading checks the cache, then reads and parses the text and
 * hands the root record to ReadTileset, which also serves tilesets embedded in a map. The
 * tileset's own fields are read before its tiles, because checks on each tile depend on them.
 * Tiles are then sorted by id, which the lookups rely on, and only after that are animation frames
 * checked. The cache is guarded by a mutex and hands out copies.
 */
#include "engine/tiled/TiledTileset.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/tiled/TiledRead.hpp"

namespace engine {

// ---- properties ---------------------------------------------------------------------------------

const std::string& TiledProperty::AsString() const {
    if (!value.is_string()) throw std::logic_error("property '" + name + "' is not text");
    return value.get_ref<const std::string&>();
}

// Tests how the JSON value is stored, so a number held as 3.0 is refused here although AsFloat
// accepts it.
int64_t TiledProperty::AsInt() const {
    if (!value.is_number_integer()) throw std::logic_error("property '" + name + "' is not an int");
    return value.get<int64_t>();
}

double TiledProperty::AsFloat() const {
    if (!value.is_number()) throw std::logic_error("property '" + name + "' is not a number");
    return value.get<double>();
}

bool TiledProperty::AsBool() const {
    if (!value.is_boolean()) throw std::logic_error("property '" + name + "' is not a bool");
    return value.get<bool>();
}

// Checks the declared type rather than the value, because a colour is stored as text and would
// look just like a string.
Color TiledProperty::AsColor() const {
    if (type != TiledPropertyType::Color) throw std::logic_error("property '" + name + "' is not a colour");
    // The loader has checked the text, so this always parses.
    return ParseTiledColor(AsString()).value_or(Color::Clear());
}

// A linear search in file order, so the first of two equal names wins. The pointer leads into
// items and is no longer valid once that vector changes.
const TiledProperty* TiledProperties::Find(std::string_view name) const {
    for (const TiledProperty& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

bool TiledProperties::GetBool(std::string_view name, bool fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_boolean() ? p->value.get<bool>() : fallback;
}

// Goes by the stored value, not the declared type, so the text of a colour property is returned as
// well.
std::string TiledProperties::GetString(std::string_view name, std::string_view fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_string() ? p->value.get<std::string>() : std::string(fallback);
}

// Collects the hex digits into one 32-bit number, four bits at a time, and then cuts it into
// channels. "#ff8000" gives 0x00ff8000, and the opaque alpha makes it 0xffff8000: red 255, green
// 128, blue 0, each divided by 255.
std::optional<Color> ParseTiledColor(std::string_view text) {
    if (text.empty()) return Color::Clear();
    if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    uint32_t bits = 0;
    for (char c : text.substr(1)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        bits = (bits << 4) | static_cast<uint32_t>(digit);
    }
    if (text.size() == 7) bits |= 0xff000000u; // #rrggbb is opaque
    auto channel = [&](int shift) { return static_cast<float>((bits >> shift) & 0xffu) / 255.0f; };
    // The editor's order is alpha first: #aarrggbb.
    return Color{channel(16), channel(8), channel(0), channel(24)};
}

// ---- tilesets -----------------------------------------------------------------------------------

const TiledTile* TiledTileset::FindTile(int id) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), id,
                               [](const TiledTile& t, int wanted) { return t.id < wanted; });
    return it != tiles.end() && it->id == id ? &*it : nullptr;
}

// In a collection the ids may have gaps, so the tile count would be too small: tiles 0, 4 and 9
// give a span of 10. The last record has the largest id because of the sorting.
int TiledTileset::IdSpan() const {
    if (!IsCollection()) return tileCount;
    return tiles.empty() ? 0 : tiles.back().id + 1;
}

// With a single image, any id below tileCount is a real tile even without a record. In a
// collection only recorded tiles exist, so an id inside the span can still be missing.
bool TiledTileset::HasTile(int id) const {
    if (id < 0) return false;
    if (!IsCollection()) return id < tileCount;
    return FindTile(id) != nullptr;
}

namespace tiledread {

namespace {
TiledTileShape ReadTileShape(JsonFields& f) {
    TiledTileShape shape;
    shape.objectId = ReadSize(f, "id", 0, kMaxId, 0);
    shape.name = ReadString(f, "name", std::string());
    // "type" wins when present; "class" is the fallback.
    shape.type = ReadString(f, "type", ReadString(f, "class", std::string()));
    shape.properties = ReadProperties(f);
    float x = static_cast<float>(ReadNumber(f, "x", 0.0));
    float y = static_cast<float>(ReadNumber(f, "y", 0.0));
    float w = static_cast<float>(ReadNumber(f, "width", 0.0));
    float h = static_cast<float>(ReadNumber(f, "height", 0.0));
    float rotation = static_cast<float>(ReadNumber(f, "rotation", 0.0));
    // The points are relative to the object's x, y, so they are rotated about that origin first
    // and then moved. With the object at 8,4 turned by 90 degrees, the point 4,0 turns to 0,4 and
    // ends at 8,8.
    if (f.Has("polygon") || f.Has("polyline")) {
        bool polygon = f.Has("polygon");
        shape.kind = polygon ? TiledTileShape::Kind::Polygon : TiledTileShape::Kind::Polyline;
        shape.points = ReadPoints(f, polygon ? "polygon" : "polyline");
        for (Vec2& p : shape.points)
            p = Vec2{x, y} + RotatePx(p, rotation);
    } else if (ReadBool(f, "ellipse", false)) {
        shape.kind = TiledTileShape::Kind::Circle;
        // The pivot is the top-left corner, not the middle, so the centre moves with the rotation.
        // A 16 by 8 ellipse at 0,0 turned by 90 degrees has its centre at -4,8 and becomes a
        // circle of radius 4.
        shape.center = Vec2{x, y} + RotatePx({w / 2, h / 2}, rotation);
        shape.radius = std::min(w, h) / 2;
    } else if (rotation != 0) {
        // A turned box is no longer axis-aligned: keep it as the polygon of its corners.
        shape.kind = TiledTileShape::Kind::Polygon;
        // Corners in order around the box, so the polygon's edges don't cross.
        for (Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}})
            shape.points.push_back(Vec2{x, y} + RotatePx(corner, rotation));
    } else {
        shape.kind = TiledTileShape::Kind::Box;
        shape.box = {x, y, w, h};
    }
    return shape;
}

// Needs ts to have its image and tileCount already, since these decide whether the id is in range
// and whether the tile must bring its own image.
TiledTile ReadTile(JsonFields& t, const TiledTileset& ts, const std::filesystem::path& file) {
    TiledTile tile;
    tile.id = ReadSize(t, "id", 0, kMaxCells);
    // Set as soon as the id is known, so that later errors in this record name the tile.
    t.SetContext("tile " + std::to_string(tile.id) + " of " + file.filename().string());
    if (!ts.IsCollection() && tile.id >= ts.tileCount)
        t.Fail(t.PathOf("id"), "id beyond the tileset's " + std::to_string(ts.tileCount) + " tiles");
    tile.type = ReadString(t, "type", ReadString(t, "class", std::string()));
    tile.properties = ReadProperties(t);
    if (t.Has("image")) {
        tile.image = ResolveBeside(file, ReadString(t, "image"));
        tile.imageWidth = ReadSize(t, "imagewidth", 0, kMaxSide * 16, 0);
        tile.imageHeight = ReadSize(t, "imageheight", 0, kMaxSide * 16, 0);
    } else if (ts.IsCollection()) {
        t.FailHere("a tile of a collection tileset needs its image");
    }
    t.ReadRecord("objectgroup", [&](JsonFields& group) {
        ForEachRequired(group, "objects", [&](JsonFields& o, size_t) {
            // Points, texts and tile objects carry no area: they are not collision shapes.
            if (ReadBool(o, "point", false) || o.Has("text") || o.Has("gid")) return;
            tile.shapes.push_back(ReadTileShape(o));
        });
    });
    t.ForEachRecord("animation", [&](JsonFields& a, size_t) {
        // Only the range is checked here. Whether the tile exists must wait until the whole list
        // is read, since a frame may name a tile recorded further on.
        const int tileId = ReadSize(a, "tileid", 0, kMaxCells);
        tile.animation.push_back({tileId, ReadSize(a, "duration", 0, 1 << 30)});
    });
    return tile;
}
} // namespace

TiledTileset ReadTileset(JsonFields& f, const std::filesystem::path& file) {
    const std::string display = file.filename().string();
    // A missing "type" is accepted; only one that is present and different is refused.
    if (const json* type = f.Find("type"); type && (!type->is_string() || *type != "tileset"))
        f.Fail(f.PathOf("type"), "not a tileset");
    TiledTileset ts;
    ts.file = file;
    ts.name = ReadString(f, "name", std::string());
    ts.tileWidth = ReadSize(f, "tilewidth", 1, kMaxSide);
    ts.tileHeight = ReadSize(f, "tileheight", 1, kMaxSide);
    ts.columns = ReadSize(f, "columns", 0, kMaxSide, 0);
    ts.tileCount = ReadSize(f, "tilecount", 0, kMaxCells);
    ts.margin = ReadSize(f, "margin", 0, kMaxSide, 0);
    ts.spacing = ReadSize(f, "spacing", 0, kMaxSide, 0);
    ts.properties = ReadProperties(f);
    // An empty or missing image makes this a collection, for which columns may stay 0. With an
    // image, columns must be at least 1 and the image size must be given.
    if (const std::string image = ReadString(f, "image", std::string()); !image.empty()) {
        ts.image = ResolveBeside(file, image);
        ts.imageWidth = ReadSize(f, "imagewidth", 1, kMaxSide * 16);
        ts.imageHeight = ReadSize(f, "imageheight", 1, kMaxSide * 16);
        if (ts.columns < 1) f.Fail(f.PathOf("columns"), "a tileset with one image needs columns >= 1");
    }
    f.ForEachRecord("tiles", [&](JsonFields& t, size_t) { ts.tiles.push_back(ReadTile(t, ts, file)); });
    // Sorting serves FindTile and IdSpan, and puts equal ids side by side so the next loop finds
    // duplicates by comparing neighbours.
    std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                     [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    for (size_t i = 1; i < ts.tiles.size(); ++i)
        if (ts.tiles[i].id == ts.tiles[i - 1].id)
            FailWithin(f, "tile " + std::to_string(ts.tiles[i].id) + " of " + display, "tile given twice");
    // Runs after sorting because HasTile searches by id in a collection. There, with tiles 0 and
    // 5, a frame naming tile 3 is refused; with a single image and a tilecount of 6 it would pass.
    for (const TiledTile& tile : ts.tiles)
        for (const TiledAnimationFrame& frame : tile.animation)
            if (!ts.HasTile(frame.tileId))
                FailWithin(f, "tile " + std::to_string(tile.id) + " of " + display,
                           "animation frame names tile " + std::to_string(frame.tileId) +
                               ", which the tileset lacks");
    return ts;
}

} // namespace tiledread

namespace {
using namespace tiledread;

// Cached tilesets: the parsed file, checked against its time and size so an edited file is read again.
struct CachedTileset {
    // Compared together with the size, so an edit that leaves one of the two unchanged is still
    // noticed through the other.
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    TiledTileset tileset;
};
// Guards gCache; hold it for every access to the map.
std::mutex gCacheMutex;
std::map<std::filesystem::path, CachedTileset> gCache;
} // namespace

// Always parses anew and doesn't touch the cache. The empty string is the JSON path of the root
// record.
TiledTileset ParseTiledTileset(std::string_view text, const std::filesystem::path& file) {
    const std::string display = file.filename().string();
    json root = ParseJson(text, display);
    JsonFields f(display, root, "");
    return ReadTileset(f, file);
}

// Time and size are taken before the file is read. If it changes in between, the entry keeps the
// older stamp, so the next load sees a mismatch and reads again. Parsing happens outside the lock,
// so two threads may both parse the same file; the later one's entry stays.
TiledTileset LoadTiledTileset(const std::filesystem::path& file) {
    std::error_code ec;
    // Different spellings of one path share an entry. If the path can't be resolved, the tidied
    // form serves as key.
    std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
    if (ec) key = file.lexically_normal();
    auto time = std::filesystem::last_write_time(key, ec);
    uintmax_t size = ec ? 0 : std::filesystem::file_size(key, ec);
    // When time or size can't be had, the cache is neither consulted nor filled, and ReadFile
    // deals with the path directly.
    if (!ec) {
        std::lock_guard lock(gCacheMutex);
        auto it = gCache.find(key);
        if (it != gCache.end() && it->second.time == time && it->second.size == size)
            return it->second.tileset;
    }
    const std::string display = file.filename().string();
    TiledTileset ts = ParseTiledTileset(ReadFile(file, display, "", ""), file);
    if (!ec) {
        std::lock_guard lock(gCacheMutex);
        gCache[key] = CachedTileset{time, size, ts};
    }
    return ts;
}

// Tilesets already handed out are copies and stay valid.
void ClearTiledTilesetCache() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
}

} // namespace engine
