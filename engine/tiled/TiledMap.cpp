#include "engine/tiled/TiledMap.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonFields.hpp"
#include "engine/core/LoadError.hpp"

namespace engine {

using nlohmann::json;

// ---- properties ---------------------------------------------------------------------------------

const std::string& TiledProperty::AsString() const {
    if (!value.is_string()) throw std::logic_error("property '" + name + "' is not text");
    return value.get_ref<const std::string&>();
}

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

Color TiledProperty::AsColor() const {
    if (type != TiledPropertyType::Color) throw std::logic_error("property '" + name + "' is not a colour");
    // The loader has checked the text, so this always parses.
    return ParseTiledColor(AsString()).value_or(Color::Clear());
}

const TiledProperty* TiledProperties::Find(std::string_view name) const {
    for (const TiledProperty& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

bool TiledProperties::GetBool(std::string_view name, bool fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_boolean() ? p->value.get<bool>() : fallback;
}

std::string TiledProperties::GetString(std::string_view name, std::string_view fallback) const {
    const TiledProperty* p = Find(name);
    return p && p->value.is_string() ? p->value.get<std::string>() : std::string(fallback);
}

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

// ---- tilesets, cells, layers, map ---------------------------------------------------------------

const TiledTile* TiledTileset::FindTile(int id) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), id,
                               [](const TiledTile& t, int wanted) { return t.id < wanted; });
    return it != tiles.end() && it->id == id ? &*it : nullptr;
}

int TiledTileset::IdSpan() const {
    if (!IsCollection()) return tileCount;
    return tiles.empty() ? 0 : tiles.back().id + 1;
}

bool TiledTileset::HasTile(int id) const {
    if (id < 0) return false;
    if (!IsCollection()) return id < tileCount;
    return FindTile(id) != nullptr;
}

TiledCell TiledCell::FromRaw(uint32_t raw) {
    TiledCell cell;
    cell.flipH = (raw & 0x80000000u) != 0;
    cell.flipV = (raw & 0x40000000u) != 0;
    cell.flipD = (raw & 0x20000000u) != 0;
    // Bit 28 turns hexagonal tiles by 120 degrees; it means nothing on an orthogonal map.
    cell.gid = raw & 0x0fffffffu;
    return cell;
}

const TiledLayerInfo& LayerInfo(const TiledLayer& layer) {
    return std::visit([](const auto& l) -> const TiledLayerInfo& { return l; }, layer);
}

const TiledTileset* TiledMap::TilesetForGid(uint32_t gid) const {
    if (gid == 0) return nullptr;
    const TiledTileset* found = nullptr;
    for (const TiledTileset& ts : tilesets) {
        if (static_cast<uint32_t>(ts.firstGid) > gid) break;
        found = &ts;
    }
    if (found && !found->HasTile(static_cast<int>(gid - static_cast<uint32_t>(found->firstGid))))
        return nullptr;
    return found;
}

const TiledTile* TiledMap::TileForGid(uint32_t gid) const {
    const TiledTileset* ts = TilesetForGid(gid);
    return ts ? ts->FindTile(static_cast<int>(gid - static_cast<uint32_t>(ts->firstGid))) : nullptr;
}

const TiledTileLayer* TiledMap::FindTileLayer(std::string_view name) const {
    for (const TiledLayer& l : layers)
        if (auto* t = std::get_if<TiledTileLayer>(&l); t && (t->name == name || t->path == name)) return t;
    return nullptr;
}

const TiledObjectLayer* TiledMap::FindObjectLayer(std::string_view name) const {
    for (const TiledLayer& l : layers)
        if (auto* o = std::get_if<TiledObjectLayer>(&l); o && (o->name == name || o->path == name)) return o;
    return nullptr;
}

// ---- JSON reading with places -------------------------------------------------------------------

namespace {

// Guards against files that would make us allocate without bound (and keeps the fuzzer honest).
constexpr int64_t kMaxCells = 1 << 24;
constexpr int kMaxSide = 1 << 16;
constexpr int kMaxId = 0x7fffffff;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// A place inside a value that is no object of its own (a cell of a layer's data): a readable
// context and its JSON path, worded as the field reader words its places.
struct Spot {
    const std::string* file;
    std::string context;
    std::string path;

    [[noreturn]] void Fail(const std::string& message) const {
        throw LoadError(*file, JsonPlace(context, path), message);
    }
};

Spot SpotOf(const JsonFields& f, std::string_view key) {
    return {&f.File(), f.Context(), f.PathOf(key)};
}

// Fails at the object `f` reads, named by another context ("tile 3 of ground.tsj").
[[noreturn]] void FailWithin(const JsonFields& f, const std::string& context, const std::string& message) {
    throw LoadError(f.File(), JsonPlace(context, f.Path()), message);
}

// The editor's numbers: finite and within a billion.
double ReadNumber(JsonFields& f, std::string_view key, std::optional<double> fallback = {}) {
    double d = 0;
    if (!f.Read(key, d)) {
        if (fallback) return *fallback;
        f.Missing(key);
    }
    if (std::abs(d) > 1e9) f.Fail(f.PathOf(key), "number out of range");
    return d;
}

// A whole number; the editor may write one as 3.0.
int64_t ReadInt(JsonFields& f, std::string_view key, std::optional<int64_t> fallback = {}) {
    const json* v = f.Find(key);
    if (!v) {
        if (fallback) return *fallback;
        f.Missing(key);
    }
    if (v->is_number_integer()) {
        if (v->is_number_unsigned() && v->get<uint64_t>() > (1ull << 40)) f.Fail(f.PathOf(key), "number out of range");
        int64_t i = v->get<int64_t>();
        if (i > (1ll << 40) || i < -(1ll << 40)) f.Fail(f.PathOf(key), "number out of range");
        return i;
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) <= double(1ll << 40))
            return static_cast<int64_t>(d);
    }
    f.Fail(f.PathOf(key), "expected a whole number");
}

int ReadSize(JsonFields& f, std::string_view key, int min, int max, std::optional<int> fallback = {}) {
    int64_t v = ReadInt(f, key, fallback ? std::optional<int64_t>(*fallback) : std::nullopt);
    if (v < min || v > max)
        f.Fail(f.PathOf(key), "expected a value in " + std::to_string(min) + ".." + std::to_string(max) +
                                  ", got " + std::to_string(v));
    return static_cast<int>(v);
}

bool ReadBool(JsonFields& f, std::string_view key, std::optional<bool> fallback = {}) {
    bool b = false;
    if (f.Read(key, b)) return b;
    if (!fallback) f.Missing(key);
    return *fallback;
}

std::string ReadString(JsonFields& f, std::string_view key, std::optional<std::string> fallback = {}) {
    std::string s;
    if (f.Read(key, s)) return s;
    if (!fallback) f.Missing(key);
    return *fallback;
}

// Visits the records of an array that must be there.
template <class F> void ForEachRequired(JsonFields& f, std::string_view key, F each) {
    if (!f.ForEachRecord(key, each)) f.Missing(key);
}

json ParseJson(std::string_view text, const std::string& file) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // Count lines up to the failing byte so the author can find it in an editor.
        size_t upTo = std::min(static_cast<size_t>(e.byte), text.size());
        size_t line =
            1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n'));
        throw LoadError(file, "line " + std::to_string(line), "malformed JSON: " + std::string(e.what()));
    } catch (const json::exception& e) {
        // A number too large for any type is reported as out of range, without a position.
        throw LoadError(file, "", "malformed JSON: " + std::string(e.what()));
    }
}

std::string ReadFile(const std::filesystem::path& path, const std::string& display,
                     const std::string& referrer, const std::string& referrerPlace) {
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path)) {
        if (!referrer.empty()) throw LoadError(referrer, referrerPlace, "cannot read " + display);
        throw LoadError(display, "", "cannot read the file");
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TiledPropertyType PropertyTypeFromName(const std::string& name, const JsonFields& at) {
    if (name == "string") return TiledPropertyType::String;
    if (name == "int") return TiledPropertyType::Int;
    if (name == "float") return TiledPropertyType::Float;
    if (name == "bool") return TiledPropertyType::Bool;
    if (name == "color") return TiledPropertyType::Color;
    if (name == "file") return TiledPropertyType::File;
    if (name == "object") return TiledPropertyType::Object;
    at.Fail(at.PathOf("type"), "unknown property type " + Quote(name));
}

TiledProperties ReadProperties(JsonFields& owner) {
    TiledProperties props;
    owner.ForEachRecord("properties", [&](JsonFields& p, size_t) {
        TiledProperty prop;
        prop.name = ReadString(p, "name");
        p.SetContext(owner.Context().empty() ? "property " + Quote(prop.name)
                                             : owner.Context() + ", property " + Quote(prop.name));
        // A property without a type is a string, as the editor defines it.
        const std::string typeName = ReadString(p, "type", std::string("string"));
        prop.type = PropertyTypeFromName(typeName, p);
        prop.value = p.Required("value");
        bool ok = false;
        switch (prop.type) {
        case TiledPropertyType::String:
        case TiledPropertyType::File:
            ok = prop.value.is_string();
            break;
        case TiledPropertyType::Color:
            ok = prop.value.is_string() && ParseTiledColor(prop.value.get<std::string>());
            break;
        case TiledPropertyType::Int:
        case TiledPropertyType::Object:
            ok = prop.value.is_number_integer();
            break;
        case TiledPropertyType::Float:
            ok = prop.value.is_number() && std::isfinite(prop.value.get<double>());
            break;
        case TiledPropertyType::Bool:
            ok = prop.value.is_boolean();
            break;
        }
        if (!ok) p.Fail(p.PathOf("value"), "value does not match the property type " + typeName);
        if (props.Find(prop.name)) p.FailHere("property " + Quote(prop.name) + " given twice");
        props.items.push_back(std::move(prop));
    });
    return props;
}

std::vector<Vec2> ReadPoints(JsonFields& f, std::string_view key) {
    std::vector<Vec2> points;
    ForEachRequired(f, key, [&](JsonFields& p, size_t) {
        const float x = static_cast<float>(ReadNumber(p, "x"));
        points.push_back({x, static_cast<float>(ReadNumber(p, "y"))});
    });
    return points;
}

// The editor rotates an object clockwise on screen about its x, y; with y down that is the usual
// rotation matrix.
Vec2 RotatePx(Vec2 p, float degrees) {
    if (degrees == 0) return p;
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(p.x * c - p.y * s), static_cast<float>(p.x * s + p.y * c)};
}

std::filesystem::path ResolveBeside(const std::filesystem::path& file, const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute()) return p.lexically_normal();
    return (file.parent_path() / p).lexically_normal();
}

TiledTileShape ReadTileShape(JsonFields& f) {
    TiledTileShape shape;
    shape.objectId = ReadSize(f, "id", 0, kMaxId, 0);
    shape.name = ReadString(f, "name", std::string());
    shape.type = ReadString(f, "type", ReadString(f, "class", std::string()));
    shape.properties = ReadProperties(f);
    float x = static_cast<float>(ReadNumber(f, "x", 0.0));
    float y = static_cast<float>(ReadNumber(f, "y", 0.0));
    float w = static_cast<float>(ReadNumber(f, "width", 0.0));
    float h = static_cast<float>(ReadNumber(f, "height", 0.0));
    float rotation = static_cast<float>(ReadNumber(f, "rotation", 0.0));
    if (f.Has("polygon") || f.Has("polyline")) {
        bool polygon = f.Has("polygon");
        shape.kind = polygon ? TiledTileShape::Kind::Polygon : TiledTileShape::Kind::Polyline;
        shape.points = ReadPoints(f, polygon ? "polygon" : "polyline");
        for (Vec2& p : shape.points)
            p = Vec2{x, y} + RotatePx(p, rotation);
    } else if (ReadBool(f, "ellipse", false)) {
        shape.kind = TiledTileShape::Kind::Circle;
        shape.center = Vec2{x, y} + RotatePx({w / 2, h / 2}, rotation);
        shape.radius = std::min(w, h) / 2;
    } else if (rotation != 0) {
        // A turned box is no longer axis-aligned: keep it as the polygon of its corners.
        shape.kind = TiledTileShape::Kind::Polygon;
        for (Vec2 corner : {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}})
            shape.points.push_back(Vec2{x, y} + RotatePx(corner, rotation));
    } else {
        shape.kind = TiledTileShape::Kind::Box;
        shape.box = {x, y, w, h};
    }
    return shape;
}

TiledTile ReadTile(JsonFields& t, const TiledTileset& ts, const std::filesystem::path& file) {
    TiledTile tile;
    tile.id = ReadSize(t, "id", 0, kMaxCells);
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
        const int tileId = ReadSize(a, "tileid", 0, kMaxCells);
        tile.animation.push_back({tileId, ReadSize(a, "duration", 0, 1 << 30)});
    });
    return tile;
}

TiledTileset ReadTileset(JsonFields& f, const std::filesystem::path& file) {
    const std::string display = file.filename().string();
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
    if (const std::string image = ReadString(f, "image", std::string()); !image.empty()) {
        ts.image = ResolveBeside(file, image);
        ts.imageWidth = ReadSize(f, "imagewidth", 1, kMaxSide * 16);
        ts.imageHeight = ReadSize(f, "imageheight", 1, kMaxSide * 16);
        if (ts.columns < 1) f.Fail(f.PathOf("columns"), "a tileset with one image needs columns >= 1");
    }
    f.ForEachRecord("tiles", [&](JsonFields& t, size_t) { ts.tiles.push_back(ReadTile(t, ts, file)); });
    std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                     [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    for (size_t i = 1; i < ts.tiles.size(); ++i)
        if (ts.tiles[i].id == ts.tiles[i - 1].id)
            FailWithin(f, "tile " + std::to_string(ts.tiles[i].id) + " of " + display, "tile given twice");
    for (const TiledTile& tile : ts.tiles)
        for (const TiledAnimationFrame& frame : tile.animation)
            if (!ts.HasTile(frame.tileId))
                FailWithin(f, "tile " + std::to_string(tile.id) + " of " + display,
                           "animation frame names tile " + std::to_string(frame.tileId) +
                               ", which the tileset lacks");
    return ts;
}

// Cached tilesets: the parsed file, checked against its time and size so an edited file is read again.
struct CachedTileset {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    TiledTileset tileset;
};
std::mutex gCacheMutex;
std::map<std::filesystem::path, CachedTileset> gCache;

std::vector<uint32_t> DecodeBase64Gids(const std::string& text, size_t expected, const Spot& at) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        int v = value(c);
        if (v < 0) at.Fail("layer data is not valid base64");
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>((acc >> bits) & 0xffu));
        }
    }
    if (bytes.size() != expected * 4)
        at.Fail("layer data holds " + std::to_string(bytes.size() / 4) + " cells, expected " +
                std::to_string(expected));
    std::vector<uint32_t> gids(expected);
    for (size_t i = 0; i < expected; ++i) // little-endian, as the editor writes it
        gids[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 |
                  uint32_t(bytes[i * 4 + 2]) << 16 | uint32_t(bytes[i * 4 + 3]) << 24;
    return gids;
}

class MapReader {
public:
    MapReader(const std::filesystem::path& file, const TiledTilesetResolver& resolver)
        : file_(file), display_(file.filename().string()), resolver_(resolver) {}

    TiledMap Read(std::string_view text) {
        json root = ParseJson(text, display_);
        JsonFields f(display_, root, "");
        if (const json* type = f.Find("type"); type && (!type->is_string() || *type != "map"))
            f.Fail(f.PathOf("type"), "not a map");
        std::string orientation = ReadString(f, "orientation", std::string("orthogonal"));
        if (orientation != "orthogonal")
            f.Fail(f.PathOf("orientation"), "only orthogonal maps are read, not " + Quote(orientation));
        if (ReadBool(f, "infinite", false))
            f.Fail(f.PathOf("infinite"), "infinite maps are not read; turn off 'Infinite'");
        map_.file = file_;
        map_.width = ReadSize(f, "width", 1, kMaxSide);
        map_.height = ReadSize(f, "height", 1, kMaxSide);
        if (int64_t(map_.width) * map_.height > kMaxCells) f.FailHere("map too large");
        map_.tileWidth = ReadSize(f, "tilewidth", 1, kMaxSide);
        map_.tileHeight = ReadSize(f, "tileheight", 1, kMaxSide);
        map_.properties = ReadProperties(f);
        if (const json* bg = f.Find("backgroundcolor")) {
            std::optional<Color> c = bg->is_string() ? ParseTiledColor(bg->get<std::string>()) : std::nullopt;
            if (!c) f.Fail(f.PathOf("backgroundcolor"), "expected a colour #aarrggbb");
            map_.backgroundColor = c;
        }
        ReadTilesets(f);
        ReadLayers(f, nullptr);
        return std::move(map_);
    }

private:
    void ReadTilesets(JsonFields& f) {
        f.ForEachRecord("tilesets", [&](JsonFields& entry, size_t) {
            const int firstGid = ReadSize(entry, "firstgid", 1, kMaxCells);
            const Spot firstGidAt = SpotOf(entry, "firstgid");
            TiledTileset ts;
            if (entry.Has("source")) {
                std::string name = ReadString(entry, "source");
                std::string ext = std::filesystem::path(name).extension().string();
                if (ext == ".tsx")
                    FailWithin(entry, "tileset " + Quote(name),
                               "tilesets are read as JSON (.tsj); export this one as JSON");
                ts = resolver_(name);
            } else {
                entry.SetContext("tileset " + Quote(ReadString(entry, "name", std::string())) + " of " + display_);
                ts = ReadTileset(entry, file_);
            }
            ts.firstGid = firstGid;
            if (!map_.tilesets.empty()) {
                const TiledTileset& prev = map_.tilesets.back();
                if (firstGid < prev.firstGid + std::max(prev.IdSpan(), 1))
                    firstGidAt.Fail("tileset overlaps the gids of tileset " + Quote(prev.name));
            }
            map_.tilesets.push_back(std::move(ts));
        });
    }

    TiledCell CheckedCell(uint32_t raw, const Spot& at) const {
        TiledCell cell = TiledCell::FromRaw(raw);
        if (!cell.Empty() && !map_.TilesetForGid(cell.gid))
            at.Fail("gid " + std::to_string(cell.gid) + " is beyond every tileset");
        return cell;
    }

    void ReadCommon(JsonFields& l, const TiledLayerInfo* group, TiledLayerInfo& info) {
        info.id = ReadSize(l, "id", 0, kMaxId, 0);
        info.name = ReadString(l, "name", std::string());
        info.path = group ? group->path + "/" + info.name : info.name;
        info.opacity = static_cast<float>(ReadNumber(l, "opacity", 1.0));
        info.visible = ReadBool(l, "visible", true);
        info.offsetPx = {static_cast<float>(ReadNumber(l, "offsetx", 0.0)),
                         static_cast<float>(ReadNumber(l, "offsety", 0.0))};
        info.parallax = {static_cast<float>(ReadNumber(l, "parallaxx", 1.0)),
                         static_cast<float>(ReadNumber(l, "parallaxy", 1.0))};
        info.properties = ReadProperties(l);
        if (group) {
            info.opacity *= group->opacity;
            info.visible = info.visible && group->visible;
            info.offsetPx += group->offsetPx;
            info.parallax = {info.parallax.x * group->parallax.x, info.parallax.y * group->parallax.y};
            for (const TiledProperty& p : group->properties.items)
                if (!info.properties.Find(p.name)) info.properties.items.push_back(p);
        }
    }

    // The layers listed under "layers" of the map or of a group.
    void ReadLayers(JsonFields& owner, const TiledLayerInfo* group) {
        ForEachRequired(owner, "layers", [&](JsonFields& l, size_t) {
            std::string type = ReadString(l, "type");
            l.SetContext("layer " + Quote(ReadString(l, "name", std::string())));
            if (type == "tilelayer") {
                TiledTileLayer layer;
                ReadCommon(l, group, layer);
                ReadTileLayer(l, layer);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "objectgroup") {
                TiledObjectLayer layer;
                ReadCommon(l, group, layer);
                ReadObjects(l, layer);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "imagelayer") {
                TiledImageLayer layer;
                ReadCommon(l, group, layer);
                std::string image = ReadString(l, "image", std::string());
                if (!image.empty()) layer.image = ResolveBeside(file_, image);
                layer.repeatX = ReadBool(l, "repeatx", false);
                layer.repeatY = ReadBool(l, "repeaty", false);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "group") {
                if (depth_ > 32) l.FailHere("groups nested too deeply");
                TiledLayerInfo info;
                ReadCommon(l, group, info);
                ++depth_;
                ReadLayers(l, &info);
                --depth_;
            } else {
                l.Fail(l.PathOf("type"), "unknown layer type " + Quote(type));
            }
        });
    }

    void ReadTileLayer(JsonFields& l, TiledTileLayer& layer) {
        if (l.Has("chunks")) l.FailHere("chunked layers belong to infinite maps, which are not read");
        layer.width = ReadSize(l, "width", 1, kMaxSide);
        layer.height = ReadSize(l, "height", 1, kMaxSide);
        if (layer.width != map_.width || layer.height != map_.height)
            l.FailHere("layer is " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                       " cells, the map " + std::to_string(map_.width) + " x " + std::to_string(map_.height));
        const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        const json& data = l.Required("data");
        const Spot dataAt = SpotOf(l, "data");
        layer.cells.resize(count);
        std::string encoding = ReadString(l, "encoding", std::string("csv"));
        if (encoding == "base64") {
            if (!ReadString(l, "compression", std::string()).empty())
                l.Fail(l.PathOf("compression"),
                       "compressed layer data is not read; use the CSV or uncompressed base64 format");
            if (!data.is_string()) dataAt.Fail("expected base64 text");
            std::vector<uint32_t> gids = DecodeBase64Gids(data.get<std::string>(), count, dataAt);
            for (size_t i = 0; i < count; ++i)
                layer.cells[i] = CheckedCell(gids[i], CellPlace(dataAt, layer, i));
        } else if (encoding == "csv") {
            if (!data.is_array()) dataAt.Fail("expected an array of gids");
            if (data.size() != count)
                dataAt.Fail("layer data holds " + std::to_string(data.size()) +
                            " cells, expected width x height = " + std::to_string(count));
            for (size_t i = 0; i < count; ++i) {
                const json& v = data[i];
                if (!v.is_number_integer() || (!v.is_number_unsigned() && v.get<int64_t>() < 0) ||
                    v.get<uint64_t>() > 0xffffffffull)
                    CellPlace(dataAt, layer, i).Fail("expected a gid (a whole number 0..4294967295)");
                layer.cells[i] =
                    CheckedCell(static_cast<uint32_t>(v.get<uint64_t>()), CellPlace(dataAt, layer, i));
            }
        } else {
            l.Fail(l.PathOf("encoding"), "unknown layer encoding " + Quote(encoding));
        }
    }

    static Spot CellPlace(const Spot& dataAt, const TiledTileLayer& layer, size_t i) {
        return {dataAt.file,
                dataAt.context + ", cell (" + std::to_string(i % static_cast<size_t>(layer.width)) + ", " +
                    std::to_string(i / static_cast<size_t>(layer.width)) + ")",
                dataAt.path + "/" + std::to_string(i)};
    }

    void ReadObjects(JsonFields& l, TiledObjectLayer& layer) {
        const Vec2 tile = map_.TileSizePx();
        ForEachRequired(l, "objects", [&](JsonFields& o, size_t) {
            TiledObject obj;
            obj.id = ReadSize(o, "id", 0, kMaxId);
            o.SetContext("object " + std::to_string(obj.id));
            if (o.Has("template"))
                o.Fail(o.PathOf("template"),
                       "editor object templates are not read; detach the template in the editor");
            obj.name = ReadString(o, "name", std::string());
            // The editor's "type" (named "class" from version 1.9 on) names the template to make.
            obj.type = ReadString(o, "type", ReadString(o, "class", std::string()));
            obj.x = static_cast<float>(ReadNumber(o, "x"));
            obj.y = static_cast<float>(ReadNumber(o, "y"));
            obj.width = static_cast<float>(ReadNumber(o, "width", 0.0));
            obj.height = static_cast<float>(ReadNumber(o, "height", 0.0));
            obj.rotation = static_cast<float>(ReadNumber(o, "rotation", 0.0));
            obj.visible = ReadBool(o, "visible", true);
            obj.point = ReadBool(o, "point", false);
            obj.ellipse = ReadBool(o, "ellipse", false);
            obj.text = o.Has("text");
            if (o.Has("polygon")) obj.polygon = ReadPoints(o, "polygon");
            if (o.Has("polyline")) obj.polyline = ReadPoints(o, "polyline");
            if (o.Has("gid")) {
                int64_t raw = ReadInt(o, "gid");
                if (raw < 0 || raw > 0xffffffffll) o.Fail(o.PathOf("gid"), "expected a gid");
                obj.tile = CheckedCell(static_cast<uint32_t>(raw), SpotOf(o, "gid"));
            }
            obj.properties = ReadProperties(o);

            const Vec2 origin{obj.x + layer.offsetPx.x, obj.y + layer.offsetPx.y};
            Vec2 anchorPx = origin;
            if (!obj.point && obj.polygon.empty() && obj.polyline.empty()) {
                // A tile object's x, y is its bottom-left corner; a rectangle's (and ellipse's) its top-left.
                Vec2 toBottomCentre =
                    obj.tile.Empty() ? Vec2{obj.width / 2, obj.height} : Vec2{obj.width / 2, 0};
                anchorPx = origin + RotatePx(toBottomCentre, obj.rotation);
            }
            obj.anchor = map_.PixelToWorld(anchorPx);
            obj.size = {obj.width / tile.x, obj.height / tile.y};
            obj.worldRotation = obj.rotation == 0 ? 0.0f : -obj.rotation;
            const std::vector<Vec2>& pts = obj.polygon.empty() ? obj.polyline : obj.polygon;
            obj.worldPoints.reserve(pts.size());
            for (Vec2 p : pts)
                obj.worldPoints.push_back(TiledPixelOffsetToWorld(RotatePx(p, obj.rotation), tile));
            layer.objects.push_back(std::move(obj));
        });
    }

    std::filesystem::path file_;
    std::string display_;
    const TiledTilesetResolver& resolver_;
    TiledMap map_;
    int depth_ = 0;
};

} // namespace

TiledTileset ParseTiledTileset(std::string_view text, const std::filesystem::path& file) {
    const std::string display = file.filename().string();
    json root = ParseJson(text, display);
    JsonFields f(display, root, "");
    return ReadTileset(f, file);
}

TiledTileset LoadTiledTileset(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
    if (ec) key = file.lexically_normal();
    auto time = std::filesystem::last_write_time(key, ec);
    uintmax_t size = ec ? 0 : std::filesystem::file_size(key, ec);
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

void ClearTiledTilesetCache() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
}

TiledMap ParseTiledMap(std::string_view text, const std::filesystem::path& file,
                       const TiledTilesetResolver& resolver) {
    return MapReader(file, resolver).Read(text);
}

TiledMap LoadTiledMap(const std::filesystem::path& file) {
    const std::string display = file.filename().string();
    std::string text = ReadFile(file, display, "", "");
    TiledTilesetResolver resolver = [&](const std::string& source) {
        std::filesystem::path path = ResolveBeside(file, source);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            throw LoadError(display, "tileset " + Quote(source), "missing tileset file " + path.string());
        return LoadTiledTileset(path);
    };
    return ParseTiledMap(text, file, resolver);
}

} // namespace engine
