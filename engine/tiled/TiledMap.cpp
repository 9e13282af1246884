/*
 * Turns the JSON text of a finite, orthogonal map into a TiledMap and looks up tilesets, tiles and
 * layers in the result. LoadTiledMap reads the text from disk and supplies a resolver for external
 * tilesets; ParseTiledMap passes both to a MapReader, which fills one map and moves it out.
 * Reading runs in a fixed order, sizes, then tilesets, then layers, because cells are checked
 * against the tilesets and object positions are converted with the map's size. Input that breaks a
 * checked rule ends the parse with an exception, so no half-read map is returned.
 */
#include "engine/tiled/TiledMap.hpp"

#include <algorithm>
#include <variant>

#include "engine/core/JsonFields.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/tiled/TiledRead.hpp"

namespace engine {

// ---- cells, layers, map -------------------------------------------------------------------------

TiledCell TiledCell::FromRaw(uint32_t raw) {
    // Raw 0x80000005 gives flipH and gid 5. A value with flip bits but no id, such as 0x40000000,
    // gives an empty cell that still has flipV set, so test for emptiness with Empty() and not by
    // comparing with TiledCell{}.
    TiledCell cell;
    cell.flipH = (raw & 0x80000000u) != 0;
    cell.flipV = (raw & 0x40000000u) != 0;
    cell.flipD = (raw & 0x20000000u) != 0;
    // Bit 28 turns hexagonal tiles by 120 degrees; it means nothing on an orthogonal map.
    cell.gid = raw & 0x0fffffffu;
    return cell;
}

// The three alternatives all derive from TiledLayerInfo. The spelled-out return type gives the
// lambda one result type for all of them, as std::visit demands, and keeps the result a reference
// into `layer` instead of a copy.
const TiledLayerInfo& LayerInfo(const TiledLayer& layer) {
    return std::visit([](const auto& l) -> const TiledLayerInfo& { return l; }, layer);
}

// Keeps the last tileset that starts at or below the gid, so the early break depends on ascending
// firstGid order. With tilesets starting at 1 and 101, gid 150 ends at the second one, as local id
// 49. The gid must already be free of flip bits.
const TiledTileset* TiledMap::TilesetForGid(uint32_t gid) const {
    if (gid == 0) return nullptr;
    const TiledTileset* found = nullptr;
    for (const TiledTileset& ts : tilesets) {
        if (static_cast<uint32_t>(ts.firstGid) > gid) break;
        found = &ts;
    }
    // The nearest tileset below need not contain the gid, so its local id is checked as well. The
    // subtraction cannot wrap, because the loop accepts only a firstGid that is not above the gid.
    if (found && !found->HasTile(static_cast<int>(gid - static_cast<uint32_t>(found->firstGid))))
        return nullptr;
    return found;
}

// Goes through TilesetForGid so that both lookups agree on which tileset owns a gid. FindTile
// takes the local id: gid 105 in a tileset starting at 101 is looked up as 4.
const TiledTile* TiledMap::TileForGid(uint32_t gid) const {
    const TiledTileset* ts = TilesetForGid(gid);
    return ts ? ts->FindTile(static_cast<int>(gid - static_cast<uint32_t>(ts->firstGid))) : nullptr;
}

// Name and path are tested together on each layer, so an earlier layer with a matching plain name
// wins over a later one whose full path matches. The pointer refers into `layers` and is invalid
// once that vector reallocates.
const TiledTileLayer* TiledMap::FindTileLayer(std::string_view name) const {
    for (const TiledLayer& l : layers)
        if (auto* t = std::get_if<TiledTileLayer>(&l); t && (t->name == name || t->path == name)) return t;
    return nullptr;
}

// Searches in the same order as FindTileLayer but passes over the other layer kinds, so a tile
// layer and an object layer may share a name and each is still found.
const TiledObjectLayer* TiledMap::FindObjectLayer(std::string_view name) const {
    for (const TiledLayer& l : layers)
        if (auto* o = std::get_if<TiledObjectLayer>(&l); o && (o->name == name || o->path == name)) return o;
    return nullptr;
}

// ---- reading ------------------------------------------------------------------------------------

namespace {

using namespace tiledread;

// Collects six bits per character in `acc` and takes a byte off whenever eight are there.
// "AQAAAA==" gives the bytes 1, 0, 0, 0, which make the single gid 1.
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
    // `acc` is never cleared: used bits shift out at the top of the unsigned value, and only the
    // lowest `bits` bits still count. Fewer than eight are left over after each character.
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
    // The exact match is what keeps the indexing below inside `bytes`. A 10 x 10 layer needs 400
    // bytes.
    if (bytes.size() != expected * 4)
        at.Fail("layer data holds " + std::to_string(bytes.size() / 4) + " cells, expected " +
                std::to_string(expected));
    std::vector<uint32_t> gids(expected);
    // Each byte is widened to uint32_t before its shift, so the top byte with the flip bits never
    // reaches the sign bit of an int. The bytes 05 00 00 80 become 0x80000005.
    for (size_t i = 0; i < expected; ++i) // little-endian, as the editor writes it
        gids[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 |
                  uint32_t(bytes[i * 4 + 2]) << 16 | uint32_t(bytes[i * 4 + 3]) << 24;
    return gids;
}

// Serves a single Read, which moves `map_` out. The resolver is held by reference and has to
// outlive the reader; ParseTiledMap ensures that by using the reader as a temporary.
class MapReader {
public:
    MapReader(const std::filesystem::path& file, const TiledTilesetResolver& resolver)
        : file_(file), display_(file.filename().string()), resolver_(resolver) {}

    TiledMap Read(std::string_view text) {
        json root = ParseJson(text, display_);
        JsonFields f(display_, root, "");
        // A missing "type" is let through. Any other kind of file that states its type, such as a
        // tileset, is refused here before its fields are read as a map's.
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
        // Multiplied in 64 bits so that two large sides cannot overflow int before the comparison.
        if (int64_t(map_.width) * map_.height > kMaxCells) f.FailHere("map too large");
        map_.tileWidth = ReadSize(f, "tilewidth", 1, kMaxSide);
        map_.tileHeight = ReadSize(f, "tileheight", 1, kMaxSide);
        map_.properties = ReadProperties(f);
        if (const json* bg = f.Find("backgroundcolor")) {
            // A value that is not a string fails the same way as text that is no colour. Without
            // the key the optional stays empty, which tells "no colour" apart from black.
            std::optional<Color> c = bg->is_string() ? ParseTiledColor(bg->get<std::string>()) : std::nullopt;
            if (!c) f.Fail(f.PathOf("backgroundcolor"), "expected a colour #aarrggbb");
            map_.backgroundColor = c;
        }
        // Must come before the layers: CheckedCell looks gids up in map_.tilesets, and with that
        // list still empty every non-empty cell would be refused.
        ReadTilesets(f);
        ReadLayers(f, nullptr);
        // `map_` is a member, so a plain return would copy the whole map.
        return std::move(map_);
    }

private:
    // A tileset comes from the resolver or, when embedded, from the entry itself. Its firstGid is
    // set afterwards because the map assigns it. The checks keep map_.tilesets ascending and free
    // of overlaps, which TilesetForGid relies on.
    void ReadTilesets(JsonFields& f) {
        f.ForEachRecord("tilesets", [&](JsonFields& entry, size_t) {
            const int firstGid = ReadSize(entry, "firstgid", 1, kMaxCells);
            // Taken before SetContext can change the entry's context for an embedded tileset; the
            // overlap check below reports with it.
            const Spot firstGidAt = SpotOf(entry, "firstgid");
            TiledTileset ts;
            if (entry.Has("source")) {
                std::string name = ReadString(entry, "source");
                std::string ext = std::filesystem::path(name).extension().string();
                // Tested before the resolver runs, so the author is told which format to export
                // instead of getting a JSON syntax error.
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
                // Comparing with the previous tileset is enough, since each earlier pair passed
                // the same test. After one that starts at 1 and spans 100 ids, the next may start
                // at 101 or later. The minimum span of 1 keeps an empty tileset from sharing its
                // firstGid with the next.
                const TiledTileset& prev = map_.tilesets.back();
                if (firstGid < prev.firstGid + std::max(prev.IdSpan(), 1))
                    firstGidAt.Fail("tileset overlaps the gids of tileset " + Quote(prev.name));
            }
            map_.tilesets.push_back(std::move(ts));
        });
    }

    // Serves layer cells and tile objects alike. Empty cells skip the lookup, because
    // TilesetForGid answers nullptr for gid 0 too and they would count as unknown.
    TiledCell CheckedCell(uint32_t raw, const Spot& at) const {
        TiledCell cell = TiledCell::FromRaw(raw);
        if (!cell.Empty() && !map_.TilesetForGid(cell.gid))
            at.Fail("gid " + std::to_string(cell.gid) + " is beyond every tileset");
        return cell;
    }

    // Reads the layer's own fields, then combines them with the group's. The group went through
    // this function first and already includes its parents, so one step covers any depth: opacity
    // 0.5 inside a group of 0.5 gives 0.25.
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
            // Has to follow the reading of the layer's own properties, so that Find sees them and
            // they win over the group's. The group's are copied, since its other layers need them
            // too.
            for (const TiledProperty& p : group->properties.items)
                if (!info.properties.Find(p.name)) info.properties.items.push_back(p);
        }
    }

    // The layers listed under "layers" of the map or of a group.
    void ReadLayers(JsonFields& owner, const TiledLayerInfo* group) {
        // A group adds no entry of its own; its children are appended at the point where it
        // stands. This depth-first walk is what keeps map_.layers in drawing order.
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
                // Without an image name the path stays empty. Resolving an empty name would give
                // the map's folder instead.
                if (!image.empty()) layer.image = ResolveBeside(file_, image);
                layer.repeatX = ReadBool(l, "repeatx", false);
                layer.repeatY = ReadBool(l, "repeaty", false);
                map_.layers.emplace_back(std::move(layer));
            } else if (type == "group") {
                // Bounds the recursion, so a deeply nested file ends in an error and not in a
                // stack overflow. `depth_` counts the groups around this one, so 33 levels pass
                // and the next is refused.
                if (depth_ > 32) l.FailHere("groups nested too deeply");
                TiledLayerInfo info;
                ReadCommon(l, group, info);
                ++depth_;
                // `info` only has to live through this call: the children copy what they need from
                // it and keep no pointer.
                ReadLayers(l, &info);
                --depth_;
            } else {
                l.Fail(l.PathOf("type"), "unknown layer type " + Quote(type));
            }
        });
    }

    // Both encodings list the cells row by row from the top, so index i goes straight into
    // layer.cells. The layer must have the map's exact size, which gives every map cell one entry.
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
        // A layer without "encoding" holds a plain JSON array, which the csv branch reads.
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
                // The sign is tested only for numbers not stored as unsigned. With negatives gone,
                // reading as uint64_t is exact, so -1 is refused instead of turning into a huge
                // gid. Values above 2^31 are normal here, because flipH is bit 31.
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

    // Column comes first: in a layer 10 cells wide, i = 23 is cell (3, 2). The JSON path keeps the
    // flat index.
    static Spot CellPlace(const Spot& dataAt, const TiledTileLayer& layer, size_t i) {
        return {dataAt.file,
                dataAt.context + ", cell (" + std::to_string(i % static_cast<size_t>(layer.width)) + ", " +
                    std::to_string(i / static_cast<size_t>(layer.width)) + ")",
                dataAt.path + "/" + std::to_string(i)};
    }

    // Stores the editor's values as written, then derives the world fields from them. Layer
    // offsets, already summed over the groups by ReadCommon, go into the anchor only; x and y stay
    // without them.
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
                // Read as 64 bits because flip bits lift the value beyond int. ReadInt allows more
                // than 32 bits, hence the range check before the cast.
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
                // The object turns about x, y, so the offset is rotated before it is added. An
                // unrotated 32 x 32 rectangle at (32, 64) has its bottom centre at pixel (48, 96);
                // with 16-pixel tiles and 10 rows that is world (3, 4).
                anchorPx = origin + RotatePx(toBottomCentre, obj.rotation);
            }
            obj.anchor = map_.PixelToWorld(anchorPx);
            obj.size = {obj.width / tile.x, obj.height / tile.y};
            // Flipping the y axis reverses the sense of rotation. The zero case avoids a negative
            // zero.
            obj.worldRotation = obj.rotation == 0 ? 0.0f : -obj.rotation;
            const std::vector<Vec2>& pts = obj.polygon.empty() ? obj.polyline : obj.polygon;
            obj.worldPoints.reserve(pts.size());
            // Rotated in pixels and scaled afterwards; with tiles that are not square, the other
            // order would distort the shape. The points already include the rotation, so
            // worldRotation must not be applied to them again.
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

TiledMap ParseTiledMap(std::string_view text, const std::filesystem::path& file,
                       const TiledTilesetResolver& resolver) {
    return MapReader(file, resolver).Read(text);
}

TiledMap LoadTiledMap(const std::filesystem::path& file) {
    const std::string display = file.filename().string();
    std::string text = ReadFile(file, display, "", "");
    // Captures locals by reference, which holds because the resolver is called only while
    // ParseTiledMap runs below.
    TiledTilesetResolver resolver = [&](const std::string& source) {
        std::filesystem::path path = ResolveBeside(file, source);
        std::error_code ec;
        // Checked here so that the error names the map and its reference. With the error_code
        // overload, file system trouble counts as a missing file instead of throwing a different
        // exception type.
        if (!std::filesystem::is_regular_file(path, ec))
            throw LoadError(display, "tileset " + Quote(source), "missing tileset file " + path.string());
        return LoadTiledTileset(path);
    };
    return ParseTiledMap(text, file, resolver);
}

} // namespace engine
