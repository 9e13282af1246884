#include "engine/tiled/TiledMap.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <numbers>
#include <sstream>
#include <stdexcept>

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

// Where a value sits: a readable context ("layer 'Ground'") and its JSON path.
struct Place {
    const std::string* file;
    std::string where;
    std::string path;

    Place Key(std::string_view key) const { return {file, where, path + "/" + std::string(key)}; }
    Place Index(size_t i) const { return {file, where, path + "/" + std::to_string(i)}; }
    Place Within(std::string context) const { return {file, std::move(context), path}; }

    [[noreturn]] void Fail(const std::string& message) const {
        std::string place = where.empty() ? path : (path.empty() ? where : where + " (" + path + ")");
        throw LoadError(*file, place, message);
    }
};

const json* Member(const json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const json& Require(const json& obj, std::string_view key, const Place& at) {
    if (!obj.is_object()) at.Fail("expected an object");
    const json* v = Member(obj, key);
    if (!v) at.Fail("missing \"" + std::string(key) + "\"");
    return *v;
}

double ReadNumber(const json& obj, std::string_view key, const Place& at,
                  std::optional<double> fallback = {}) {
    const json* v = Member(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        Require(obj, key, at);
    }
    if (!v->is_number()) at.Key(key).Fail("expected a number");
    double d = v->get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e9) at.Key(key).Fail("number out of range");
    return d;
}

int64_t ReadInt(const json& obj, std::string_view key, const Place& at,
                std::optional<int64_t> fallback = {}) {
    const json* v = Member(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        Require(obj, key, at);
    }
    if (v->is_number_integer()) {
        if (v->is_number_unsigned() && v->get<uint64_t>() > (1ull << 40))
            at.Key(key).Fail("number out of range");
        int64_t i = v->get<int64_t>();
        if (i > (1ll << 40) || i < -(1ll << 40)) at.Key(key).Fail("number out of range");
        return i;
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) <= double(1ll << 40))
            return static_cast<int64_t>(d);
    }
    at.Key(key).Fail("expected a whole number");
}

int ReadSize(const json& obj, std::string_view key, const Place& at, int min, int max,
             std::optional<int> fallback = {}) {
    int64_t v = ReadInt(obj, key, at, fallback ? std::optional<int64_t>(*fallback) : std::nullopt);
    if (v < min || v > max)
        at.Key(key).Fail("expected a value in " + std::to_string(min) + ".." + std::to_string(max) +
                         ", got " + std::to_string(v));
    return static_cast<int>(v);
}

bool ReadBool(const json& obj, std::string_view key, const Place& at, std::optional<bool> fallback = {}) {
    const json* v = Member(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        Require(obj, key, at);
    }
    if (!v->is_boolean()) at.Key(key).Fail("expected true or false");
    return v->get<bool>();
}

std::string ReadString(const json& obj, std::string_view key, const Place& at,
                       std::optional<std::string> fallback = {}) {
    const json* v = Member(obj, key);
    if (!v) {
        if (fallback) return *fallback;
        Require(obj, key, at);
    }
    if (!v->is_string()) at.Key(key).Fail("expected text");
    return v->get<std::string>();
}

const json& ReadArray(const json& obj, std::string_view key, const Place& at) {
    const json& v = Require(obj, key, at);
    if (!v.is_array()) at.Key(key).Fail("expected an array");
    return v;
}

const json* OptionalArray(const json& obj, std::string_view key, const Place& at) {
    const json* v = Member(obj, key);
    if (v && !v->is_array()) at.Key(key).Fail("expected an array");
    return v;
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

TiledPropertyType PropertyTypeFromName(const std::string& name, const Place& at) {
    if (name == "string") return TiledPropertyType::String;
    if (name == "int") return TiledPropertyType::Int;
    if (name == "float") return TiledPropertyType::Float;
    if (name == "bool") return TiledPropertyType::Bool;
    if (name == "color") return TiledPropertyType::Color;
    if (name == "file") return TiledPropertyType::File;
    if (name == "object") return TiledPropertyType::Object;
    at.Fail("unknown property type " + Quote(name));
}

TiledProperties ReadProperties(const json& owner, const Place& ownerAt) {
    TiledProperties props;
    const json* list = OptionalArray(owner, "properties", ownerAt);
    if (!list) return props;
    Place listAt = ownerAt.Key("properties");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        Place at = listAt.Index(i);
        TiledProperty prop;
        prop.name = ReadString(p, "name", at);
        Place named = at.Within(ownerAt.where.empty() ? "property " + Quote(prop.name)
                                                      : ownerAt.where + ", property " + Quote(prop.name));
        // A property without a type is a string, as the editor defines it.
        prop.type =
            PropertyTypeFromName(ReadString(p, "type", named, std::string("string")), named.Key("type"));
        prop.value = Require(p, "value", named);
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
        if (!ok)
            named.Key("value").Fail("value does not match the property type " +
                                    ReadString(p, "type", named, std::string("string")));
        if (props.Find(prop.name)) named.Fail("property " + Quote(prop.name) + " given twice");
        props.items.push_back(std::move(prop));
    }
    return props;
}

std::vector<Vec2> ReadPoints(const json& obj, std::string_view key, const Place& at) {
    const json& list = ReadArray(obj, key, at);
    Place listAt = at.Key(key);
    std::vector<Vec2> points;
    points.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        points.push_back({static_cast<float>(ReadNumber(list[i], "x", listAt.Index(i))),
                          static_cast<float>(ReadNumber(list[i], "y", listAt.Index(i)))});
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

TiledTileShape ReadTileShape(const json& obj, const Place& at) {
    TiledTileShape shape;
    shape.objectId = ReadSize(obj, "id", at, 0, kMaxId, 0);
    shape.name = ReadString(obj, "name", at, std::string());
    shape.type = ReadString(obj, "type", at, ReadString(obj, "class", at, std::string()));
    shape.properties = ReadProperties(obj, at);
    float x = static_cast<float>(ReadNumber(obj, "x", at, 0.0));
    float y = static_cast<float>(ReadNumber(obj, "y", at, 0.0));
    float w = static_cast<float>(ReadNumber(obj, "width", at, 0.0));
    float h = static_cast<float>(ReadNumber(obj, "height", at, 0.0));
    float rotation = static_cast<float>(ReadNumber(obj, "rotation", at, 0.0));
    if (Member(obj, "polygon") || Member(obj, "polyline")) {
        bool polygon = Member(obj, "polygon") != nullptr;
        shape.kind = polygon ? TiledTileShape::Kind::Polygon : TiledTileShape::Kind::Polyline;
        shape.points = ReadPoints(obj, polygon ? "polygon" : "polyline", at);
        for (Vec2& p : shape.points)
            p = Vec2{x, y} + RotatePx(p, rotation);
    } else if (ReadBool(obj, "ellipse", at, false)) {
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

TiledTileset ReadTileset(const json& root, const std::filesystem::path& file, const Place& rootAt) {
    const std::string display = file.filename().string();
    if (!root.is_object()) rootAt.Fail("expected a tileset object");
    if (const json* type = Member(root, "type"); type && (!type->is_string() || *type != "tileset"))
        rootAt.Key("type").Fail("not a tileset");
    TiledTileset ts;
    ts.file = file;
    ts.name = ReadString(root, "name", rootAt, std::string());
    ts.tileWidth = ReadSize(root, "tilewidth", rootAt, 1, kMaxSide);
    ts.tileHeight = ReadSize(root, "tileheight", rootAt, 1, kMaxSide);
    ts.columns = ReadSize(root, "columns", rootAt, 0, kMaxSide, 0);
    ts.tileCount = ReadSize(root, "tilecount", rootAt, 0, kMaxCells);
    ts.margin = ReadSize(root, "margin", rootAt, 0, kMaxSide, 0);
    ts.spacing = ReadSize(root, "spacing", rootAt, 0, kMaxSide, 0);
    ts.properties = ReadProperties(root, rootAt);
    if (const json* image = Member(root, "image")) {
        if (!image->is_string()) rootAt.Key("image").Fail("expected text");
        if (!image->get<std::string>().empty()) {
            ts.image = ResolveBeside(file, image->get<std::string>());
            ts.imageWidth = ReadSize(root, "imagewidth", rootAt, 1, kMaxSide * 16);
            ts.imageHeight = ReadSize(root, "imageheight", rootAt, 1, kMaxSide * 16);
            if (ts.columns < 1) rootAt.Key("columns").Fail("a tileset with one image needs columns >= 1");
        }
    }
    if (const json* tiles = OptionalArray(root, "tiles", rootAt)) {
        Place tilesAt = rootAt.Key("tiles");
        for (size_t i = 0; i < tiles->size(); ++i) {
            const json& t = (*tiles)[i];
            Place at = tilesAt.Index(i);
            TiledTile tile;
            tile.id = ReadSize(t, "id", at, 0, kMaxCells);
            at = at.Within("tile " + std::to_string(tile.id) + " of " + display);
            if (!ts.IsCollection() && tile.id >= ts.tileCount)
                at.Key("id").Fail("id beyond the tileset's " + std::to_string(ts.tileCount) + " tiles");
            tile.type = ReadString(t, "type", at, ReadString(t, "class", at, std::string()));
            tile.properties = ReadProperties(t, at);
            if (const json* image = Member(t, "image")) {
                if (!image->is_string()) at.Key("image").Fail("expected text");
                tile.image = ResolveBeside(file, image->get<std::string>());
                tile.imageWidth = ReadSize(t, "imagewidth", at, 0, kMaxSide * 16, 0);
                tile.imageHeight = ReadSize(t, "imageheight", at, 0, kMaxSide * 16, 0);
            } else if (ts.IsCollection()) {
                at.Fail("a tile of a collection tileset needs its image");
            }
            if (const json* group = Member(t, "objectgroup")) {
                Place groupAt = at.Key("objectgroup");
                const json& objects = ReadArray(*group, "objects", groupAt);
                Place objectsAt = groupAt.Key("objects");
                for (size_t k = 0; k < objects.size(); ++k) {
                    const json& o = objects[k];
                    Place oat = objectsAt.Index(k);
                    // Points, texts and tile objects carry no area: they are not collision shapes.
                    if (ReadBool(o, "point", oat, false) || Member(o, "text") || Member(o, "gid")) continue;
                    tile.shapes.push_back(ReadTileShape(o, oat));
                }
            }
            if (const json* anim = OptionalArray(t, "animation", at)) {
                Place animAt = at.Key("animation");
                for (size_t k = 0; k < anim->size(); ++k)
                    tile.animation.push_back({ReadSize((*anim)[k], "tileid", animAt.Index(k), 0, kMaxCells),
                                              ReadSize((*anim)[k], "duration", animAt.Index(k), 0, 1 << 30)});
            }
            ts.tiles.push_back(std::move(tile));
        }
    }
    std::stable_sort(ts.tiles.begin(), ts.tiles.end(),
                     [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    for (size_t i = 1; i < ts.tiles.size(); ++i)
        if (ts.tiles[i].id == ts.tiles[i - 1].id)
            rootAt.Within("tile " + std::to_string(ts.tiles[i].id) + " of " + display)
                .Fail("tile given twice");
    for (const TiledTile& tile : ts.tiles)
        for (const TiledAnimationFrame& f : tile.animation)
            if (!ts.HasTile(f.tileId))
                rootAt.Within("tile " + std::to_string(tile.id) + " of " + display)
                    .Fail("animation frame names tile " + std::to_string(f.tileId) +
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

std::vector<uint32_t> DecodeBase64Gids(const std::string& text, size_t expected, const Place& at) {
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
        Place at{&display_, "", ""};
        if (!root.is_object()) at.Fail("expected a map object");
        if (const json* type = Member(root, "type"); type && (!type->is_string() || *type != "map"))
            at.Key("type").Fail("not a map");
        std::string orientation = ReadString(root, "orientation", at, std::string("orthogonal"));
        if (orientation != "orthogonal")
            at.Key("orientation").Fail("only orthogonal maps are read, not " + Quote(orientation));
        if (ReadBool(root, "infinite", at, false))
            at.Key("infinite").Fail("infinite maps are not read; turn off 'Infinite'");
        map_.file = file_;
        map_.width = ReadSize(root, "width", at, 1, kMaxSide);
        map_.height = ReadSize(root, "height", at, 1, kMaxSide);
        if (int64_t(map_.width) * map_.height > kMaxCells) at.Fail("map too large");
        map_.tileWidth = ReadSize(root, "tilewidth", at, 1, kMaxSide);
        map_.tileHeight = ReadSize(root, "tileheight", at, 1, kMaxSide);
        map_.properties = ReadProperties(root, at);
        if (const json* bg = Member(root, "backgroundcolor")) {
            std::optional<Color> c = bg->is_string() ? ParseTiledColor(bg->get<std::string>()) : std::nullopt;
            if (!c) at.Key("backgroundcolor").Fail("expected a colour #aarrggbb");
            map_.backgroundColor = c;
        }
        ReadTilesets(root, at);
        ReadLayers(ReadArray(root, "layers", at), at.Key("layers"), nullptr);
        return std::move(map_);
    }

private:
    void ReadTilesets(const json& root, const Place& at) {
        const json* list = OptionalArray(root, "tilesets", at);
        if (!list) return;
        Place listAt = at.Key("tilesets");
        for (size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            Place eat = listAt.Index(i);
            int firstGid = ReadSize(entry, "firstgid", eat, 1, kMaxCells);
            TiledTileset ts;
            if (const json* source = Member(entry, "source")) {
                if (!source->is_string()) eat.Key("source").Fail("expected text");
                std::string name = source->get<std::string>();
                std::string ext = std::filesystem::path(name).extension().string();
                if (ext == ".tsx")
                    eat.Within("tileset " + Quote(name))
                        .Fail("tilesets are read as JSON (.tsj); export this one as JSON");
                ts = resolver_(name);
            } else {
                Place inlineAt = eat.Within(
                    "tileset " + Quote(ReadString(entry, "name", eat, std::string())) + " of " + display_);
                ts = ReadTileset(entry, file_, inlineAt);
            }
            ts.firstGid = firstGid;
            if (!map_.tilesets.empty()) {
                const TiledTileset& prev = map_.tilesets.back();
                if (firstGid < prev.firstGid + std::max(prev.IdSpan(), 1))
                    eat.Key("firstgid").Fail("tileset overlaps the gids of tileset " + Quote(prev.name));
            }
            map_.tilesets.push_back(std::move(ts));
        }
    }

    TiledCell CheckedCell(uint32_t raw, const Place& at) const {
        TiledCell cell = TiledCell::FromRaw(raw);
        if (!cell.Empty() && !map_.TilesetForGid(cell.gid))
            at.Fail("gid " + std::to_string(cell.gid) + " is beyond every tileset");
        return cell;
    }

    void ReadCommon(const json& l, const Place& at, const TiledLayerInfo* group, TiledLayerInfo& info) {
        info.id = ReadSize(l, "id", at, 0, kMaxId, 0);
        info.name = ReadString(l, "name", at, std::string());
        info.path = group ? group->path + "/" + info.name : info.name;
        info.opacity = static_cast<float>(ReadNumber(l, "opacity", at, 1.0));
        info.visible = ReadBool(l, "visible", at, true);
        info.offsetPx = {static_cast<float>(ReadNumber(l, "offsetx", at, 0.0)),
                         static_cast<float>(ReadNumber(l, "offsety", at, 0.0))};
        info.parallax = {static_cast<float>(ReadNumber(l, "parallaxx", at, 1.0)),
                         static_cast<float>(ReadNumber(l, "parallaxy", at, 1.0))};
        info.properties = ReadProperties(l, at);
        if (group) {
            info.opacity *= group->opacity;
            info.visible = info.visible && group->visible;
            info.offsetPx += group->offsetPx;
            info.parallax = {info.parallax.x * group->parallax.x, info.parallax.y * group->parallax.y};
            for (const TiledProperty& p : group->properties.items)
                if (!info.properties.Find(p.name)) info.properties.items.push_back(p);
        }
    }

    void ReadLayers(const json& list, const Place& listAt, const TiledLayerInfo* group) {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& l = list[i];
            Place at = listAt.Index(i);
            std::string type = ReadString(l, "type", at);
            at = at.Within("layer " + Quote(ReadString(l, "name", at, std::string())));
            if (type == "tilelayer") {
                TiledTileLayer layer;
                ReadCommon(l, at, group, layer);
                ReadTileLayer(l, at, layer);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "objectgroup") {
                TiledObjectLayer layer;
                ReadCommon(l, at, group, layer);
                ReadObjects(l, at, layer);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "imagelayer") {
                TiledImageLayer layer;
                ReadCommon(l, at, group, layer);
                std::string image = ReadString(l, "image", at, std::string());
                if (!image.empty()) layer.image = ResolveBeside(file_, image);
                layer.repeatX = ReadBool(l, "repeatx", at, false);
                layer.repeatY = ReadBool(l, "repeaty", at, false);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "group") {
                if (depth_ > 32) at.Fail("groups nested too deeply");
                TiledLayerInfo info;
                ReadCommon(l, at, group, info);
                ++depth_;
                ReadLayers(ReadArray(l, "layers", at), at.Key("layers"), &info);
                --depth_;
            } else {
                at.Key("type").Fail("unknown layer type " + Quote(type));
            }
        }
    }

    void ReadTileLayer(const json& l, const Place& at, TiledTileLayer& layer) {
        if (Member(l, "chunks")) at.Fail("chunked layers belong to infinite maps, which are not read");
        layer.width = ReadSize(l, "width", at, 1, kMaxSide);
        layer.height = ReadSize(l, "height", at, 1, kMaxSide);
        if (layer.width != map_.width || layer.height != map_.height)
            at.Fail("layer is " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                    " cells, the map " + std::to_string(map_.width) + " x " + std::to_string(map_.height));
        const size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        const json& data = Require(l, "data", at);
        Place dataAt = at.Key("data");
        layer.cells.resize(count);
        std::string encoding = ReadString(l, "encoding", at, std::string("csv"));
        if (encoding == "base64") {
            if (!ReadString(l, "compression", at, std::string()).empty())
                at.Key("compression")
                    .Fail("compressed layer data is not read; use the CSV or uncompressed base64 format");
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
            at.Key("encoding").Fail("unknown layer encoding " + Quote(encoding));
        }
    }

    static Place CellPlace(const Place& dataAt, const TiledTileLayer& layer, size_t i) {
        Place p = dataAt.Index(i);
        p.where += ", cell (" + std::to_string(i % static_cast<size_t>(layer.width)) + ", " +
                   std::to_string(i / static_cast<size_t>(layer.width)) + ")";
        return p;
    }

    void ReadObjects(const json& l, const Place& at, TiledObjectLayer& layer) {
        const json& list = ReadArray(l, "objects", at);
        Place listAt = at.Key("objects");
        const Vec2 tile = map_.TileSizePx();
        for (size_t i = 0; i < list.size(); ++i) {
            const json& o = list[i];
            Place oat = listAt.Index(i);
            TiledObject obj;
            obj.id = ReadSize(o, "id", oat, 0, kMaxId);
            oat = oat.Within("object " + std::to_string(obj.id));
            if (Member(o, "template"))
                oat.Key("template")
                    .Fail("editor object templates are not read; detach the template in the editor");
            obj.name = ReadString(o, "name", oat, std::string());
            // The editor's "type" (named "class" from version 1.9 on) names the template to make.
            obj.type = ReadString(o, "type", oat, ReadString(o, "class", oat, std::string()));
            obj.x = static_cast<float>(ReadNumber(o, "x", oat));
            obj.y = static_cast<float>(ReadNumber(o, "y", oat));
            obj.width = static_cast<float>(ReadNumber(o, "width", oat, 0.0));
            obj.height = static_cast<float>(ReadNumber(o, "height", oat, 0.0));
            obj.rotation = static_cast<float>(ReadNumber(o, "rotation", oat, 0.0));
            obj.visible = ReadBool(o, "visible", oat, true);
            obj.point = ReadBool(o, "point", oat, false);
            obj.ellipse = ReadBool(o, "ellipse", oat, false);
            obj.text = Member(o, "text") != nullptr;
            if (Member(o, "polygon")) obj.polygon = ReadPoints(o, "polygon", oat);
            if (Member(o, "polyline")) obj.polyline = ReadPoints(o, "polyline", oat);
            if (Member(o, "gid")) {
                int64_t raw = ReadInt(o, "gid", oat);
                if (raw < 0 || raw > 0xffffffffll) oat.Key("gid").Fail("expected a gid");
                obj.tile = CheckedCell(static_cast<uint32_t>(raw), oat.Key("gid"));
            }
            obj.properties = ReadProperties(o, oat);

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
        }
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
    return ReadTileset(root, file, Place{&display, "", ""});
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
