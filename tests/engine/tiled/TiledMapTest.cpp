/*
 * Reads fixture maps and tilesets from disk and compares the parsed values exactly, then checks
 * that bad input ends in a LoadError naming the file and the place of the fault. Good fixtures go
 * through LoadTiledMap or LoadTiledTileset by path. Most broken inputs are made in memory: a good
 * fixture is read as text, altered, and handed to ParseTiledMap or ParseTiledTileset under an
 * invented file name, with FixtureTileset supplying the tilesets a map names. Two tests walk the
 * project's own assets and skip if the folder is absent. Expected numbers follow the fixture
 * files, so the two must change together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.hpp"
#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TileShapeLibrary.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "tests/engine/tiled/BlocksFixture.hpp"

using namespace engine;
using engine::test::kFixtures;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// A file that can't be opened gives an empty string, not an error; where the text goes straight to
// json::parse, that then throws and fails the test.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Tilesets of the fixture folder, as LoadTiledMap would find them beside the map.
TiledTileset FixtureTileset(const std::string& source) {
    // The file name is fixed because the "missing tileset" case expects the error to belong to
    // broken.tmj, the map that names the tileset, and not to the tileset itself.
    if (!std::filesystem::exists(kFixtures / source))
        throw LoadError("broken.tmj", "tileset '" + source + "'", "missing");
    return LoadTiledTileset(kFixtures / source);
}

// Throws on an absent name so that a test stops with that name in its report instead of
// dereferencing null. The result refers to what Find returned, so the property set has to outlive
// it.
const TiledProperty& Prop(const TiledProperties& props, const std::string& name) {
    const TiledProperty* p = props.Find(name);
    if (!p) throw std::runtime_error("no property " + name);
    return *p;
}

} // namespace

// Positions in the file are pixels with y down, while anchors and sizes are world units with y up;
// at 64 px per tile a pixel y becomes height - y / 64. Sizes of containers are asserted before
// they are indexed, because going on after a wrong count would read out of range.
TEST(TiledMap, SampleReadsWithExactValues) {
    TiledMap map = LoadTiledMap(kFixtures / "sample.tmj");
    EXPECT_EQ(map.width, 6);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tileWidth, 64);
    EXPECT_EQ(map.tileHeight, 64);

    ASSERT_EQ(map.properties.Size(), 2u);
    EXPECT_EQ(Prop(map.properties, "cameraBottom").type, TiledPropertyType::Float);
    EXPECT_DOUBLE_EQ(Prop(map.properties, "cameraBottom").AsFloat(), -1.5);
    EXPECT_EQ(Prop(map.properties, "music").type, TiledPropertyType::String);
    EXPECT_EQ(Prop(map.properties, "music").AsString(), "forest");

    ASSERT_EQ(map.layers.size(), 2u);
    // std::get throws if the layer is of another kind, so this also checks that the first layer is
    // a tile layer.
    const auto& ground = std::get<TiledTileLayer>(map.layers[0]);
    EXPECT_EQ(ground.name, "Ground");
    EXPECT_EQ(ground.properties.GetString("physicsLayer"), "Ground");
    EXPECT_EQ(ground.width, 6);
    EXPECT_EQ(ground.height, 3);
    ASSERT_EQ(ground.cells.size(), 18u);
    // The 17th cell (column 4 of the bottom row) is tile 1 flipped horizontally; its neighbours are not.
    EXPECT_EQ(ground.cells[16], (TiledCell{1, true, false, false}));
    // Cells are stored row by row from the top: column 4 of row 2 is index 2 * 6 + 4 = 16.
    EXPECT_EQ(ground.At(4, 2), ground.cells[16]);
    EXPECT_EQ(ground.At(3, 2), (TiledCell{1, false, false, false}));
    EXPECT_EQ(ground.At(2, 1).gid, 2u);
    EXPECT_EQ(ground.At(5, 1).gid, 3u);
    EXPECT_TRUE(ground.At(0, 0).Empty());

    const auto& objects = std::get<TiledObjectLayer>(map.layers[1]);
    EXPECT_EQ(objects.name, "Objects");
    ASSERT_EQ(objects.objects.size(), 2u);
    const TiledObject& player = objects.objects[0];
    EXPECT_EQ(player.id, 1);
    EXPECT_EQ(player.name, "Player");
    EXPECT_EQ(player.type, "hero");
    EXPECT_TRUE(player.point);
    // A point's anchor is the point: pixel (64, 128) of a 3-row map is world (1, 3 - 2).
    EXPECT_EQ(player.anchor, (Vec2{1, 1}));

    const TiledObject& walker = objects.objects[1];
    EXPECT_EQ(walker.type, "walker");
    EXPECT_FALSE(walker.point);
    EXPECT_EQ(walker.width, 64);
    // A rectangle's anchor is its bottom centre: pixel (256 + 32, 120 + 64).
    EXPECT_FLOAT_EQ(walker.anchor.x, 4.5f);
    // The bottom edge is at pixel 120 + 64 = 184, which is 2.875 rows down, so the anchor lies
    // 0.125 above the map's bottom.
    EXPECT_FLOAT_EQ(walker.anchor.y, 3 - 184.0f / 64);
    // The size is in world units, 64 px / 64 = 1, whereas width above stays in pixels.
    EXPECT_EQ(walker.size, (Vec2{1, 1}));
    ASSERT_EQ(walker.properties.Size(), 4u);
    EXPECT_EQ(Prop(walker.properties, "expaPoints").type, TiledPropertyType::Int);
    EXPECT_EQ(Prop(walker.properties, "expaPoints").AsInt(), 5);
    EXPECT_EQ(Prop(walker.properties, "speed").type, TiledPropertyType::Float);
    EXPECT_DOUBLE_EQ(Prop(walker.properties, "speed").AsFloat(), 1.5);
    EXPECT_EQ(Prop(walker.properties, "startRight").type, TiledPropertyType::Bool);
    EXPECT_TRUE(Prop(walker.properties, "startRight").AsBool());
    // "#ff80ff80" is alpha ff, red 80, green ff, blue 80.
    const TiledProperty& tint = Prop(walker.properties, "tint");
    EXPECT_EQ(tint.type, TiledPropertyType::Color);
    Color c = tint.AsColor();
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 128 / 255.0f);
    // A getter of another type refuses rather than guessing.
    EXPECT_THROW(Prop(walker.properties, "speed").AsBool(), std::logic_error);
}

TEST(TiledMap, SampleTilesetHasShapesPropertiesAndResolvedImage) {
    TiledMap map = LoadTiledMap(kFixtures / "sample.tmj");
    ASSERT_EQ(map.tilesets.size(), 1u);
    const TiledTileset& ts = map.tilesets[0];
    EXPECT_EQ(ts.firstGid, 1);
    EXPECT_EQ(ts.name, "ground");
    EXPECT_EQ(ts.columns, 3);
    EXPECT_EQ(ts.tileCount, 3);
    // Paths compare by their text, so the expected one is normalised to match the resolved form.
    // The image is resolved against the tileset's folder and not against the working directory.
    EXPECT_EQ(ts.image, (kFixtures / "ground.svg").lexically_normal());
    EXPECT_FALSE(ts.IsCollection());

    // FindTile takes the id within the tileset, counted from 0, while TileForGid below takes the
    // map-wide gid. With firstGid 1, gid 2 is tile 1 and gid 3 is tile 2.
    const TiledTile* full = ts.FindTile(0);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->shapes.size(), 1u);
    EXPECT_EQ(full->shapes[0].kind, TiledTileShape::Kind::Box);
    EXPECT_EQ(full->shapes[0].box, (Rect{0, 0, 64, 64}));

    const TiledTile* oneWay = map.TileForGid(2);
    ASSERT_TRUE(oneWay);
    EXPECT_TRUE(oneWay->properties.GetBool("oneWay"));
    EXPECT_EQ(oneWay->shapes[0].box, (Rect{0, 0, 64, 16}));

    // Polygon points are stored absolute in tile pixels: the object's (0, 64) is added.
    const TiledTile* slope = map.TileForGid(3);
    ASSERT_TRUE(slope);
    ASSERT_EQ(slope->shapes[0].kind, TiledTileShape::Kind::Polygon);
    // The object's own points are (0, 0), (64, -64) and (64, 0). Adding the object's position
    // leaves y pointing down, so the slope rises to the right although its second point has the
    // smaller y. Only map objects are turned to y up.
    EXPECT_EQ(slope->shapes[0].points, (std::vector<Vec2>{{0, 64}, {64, 0}, {64, 64}}));
}

// The blocks tileset covers gids 1 to 8 and props starts at 9, so the lookups probe both ends of
// each range. A gid belonging to no tileset gives a null pointer, and so does 0, the empty cell.
TEST(TiledMap, GidLookupAcrossTwoTilesetsAndGroups) {
    TiledMap map = LoadTiledMap(kFixtures / "level.tmj");
    ASSERT_EQ(map.tilesets.size(), 2u);
    EXPECT_EQ(map.TilesetForGid(0), nullptr);
    EXPECT_EQ(map.TilesetForGid(1)->name, "blocks");
    EXPECT_EQ(map.TilesetForGid(8)->name, "blocks");
    EXPECT_EQ(map.TilesetForGid(9)->name, "props");
    EXPECT_EQ(map.TilesetForGid(10), nullptr); // props has one tile only
    const TiledTile* sign = map.TileForGid(9);
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->image, (kFixtures / "sign.svg").lexically_normal());
    EXPECT_EQ(sign->imageHeight, 128);
    EXPECT_TRUE(map.TilesetForGid(9)->IsCollection());

    // Map properties of every type.
    EXPECT_EQ(Prop(map.properties, "nextScene").type, TiledPropertyType::File);
    EXPECT_EQ(Prop(map.properties, "nextScene").AsString(), "sample.tmj");
    EXPECT_EQ(Prop(map.properties, "boss").type, TiledPropertyType::Object);
    EXPECT_EQ(Prop(map.properties, "boss").AsInt(), 3);
    EXPECT_EQ(Prop(map.properties, "lives").AsInt(), 3);
    // A whole number may be read as a float, since nothing is lost; the sample test shows the
    // refusal when a float is read as a bool.
    EXPECT_DOUBLE_EQ(Prop(map.properties, "lives").AsFloat(), 3.0);
    EXPECT_FALSE(Prop(map.properties, "night").AsBool());
    EXPECT_EQ(Prop(map.properties, "sky").AsColor(), (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));

    // Groups are flattened in drawing order; their offset, opacity, visibility and properties reach
    // the layers inside, and a layer's own property wins.
    ASSERT_EQ(map.layers.size(), 4u);
    const TiledTileLayer* bricks = map.FindTileLayer("Bricks");
    ASSERT_TRUE(bricks);
    // Comparing addresses shows that the finder returns the layer held in map.layers and not a
    // copy, so the pointer is good only as long as the map and its layer list stay put. The next
    // lines show that either the plain name or the path through the groups finds it.
    EXPECT_EQ(&LayerInfo(map.layers[1]), bricks);
    EXPECT_EQ(bricks->path, "Front/Bricks");
    EXPECT_EQ(map.FindTileLayer("Front/Bricks"), bricks);
    // Still in pixels with y down, so -64 means upwards. The grid's origin below divides by the
    // tile size and turns the sign: (32 / 64, 64 / 64) = (0.5, 1).
    EXPECT_EQ(bricks->offsetPx, (Vec2{32, -64}));
    EXPECT_FLOAT_EQ(bricks->opacity, 0.5f);
    EXPECT_EQ(bricks->properties.GetString("sortingLayer"), "Front");
    EXPECT_EQ(bricks->properties.GetString("physicsLayer"), "Breakable");
    const TiledObjectLayer* things = map.FindObjectLayer("Things");
    ASSERT_TRUE(things);
    EXPECT_FALSE(things->visible);
    EXPECT_TRUE(std::holds_alternative<TiledImageLayer>(map.layers[3]));
    EXPECT_EQ(std::get<TiledImageLayer>(map.layers[3]).image, (kFixtures / "ground.svg").lexically_normal());
    EXPECT_FLOAT_EQ(LayerInfo(map.layers[3]).parallax.x, 0.5f);

    // Brick layer cells sit one unit higher and half a unit right because of the group offset.
    TileGrid grid = TileGrid::FromLayer(map, *bricks);
    EXPECT_EQ(grid.Origin(), (Vec2{0.5f, 1}));
    EXPECT_EQ(grid.Get({4, 0}).gid, 4u);
}

TEST(TiledMap, ObjectAnchorsFollowTheDocumentedRule) {
    TiledMap map = LoadTiledMap(kFixtures / "level.tmj");
    const TiledObjectLayer& things = *map.FindObjectLayer("Things");
    ASSERT_EQ(things.objects.size(), 4u);
    // The group's offset (32, -64) px shifts every object by (0.5, +1) world units; the map has 4 rows.
    // A tile object's x, y is its bottom-left: bottom centre = (128 + 32 + 32, 192 - 64) px.
    const TiledObject& sign = things.objects[0];
    EXPECT_EQ(sign.tile.gid, 9u);
    // From pixel (192, 128): x = 192 / 64 = 3 and y = 4 - 128 / 64 = 2.
    EXPECT_EQ(sign.anchor, (Vec2{3, 2}));
    EXPECT_EQ(sign.size, (Vec2{1, 2}));
    // A polyline is anchored at its origin, its points relative to it with y up.
    const TiledObject& path = things.objects[1];
    EXPECT_EQ(path.anchor, (Vec2{1.5f, 4 - 0.0f}));
    // The second point is 64 px right and 64 px down from the first, hence -1 once y points up.
    // The points don't include the anchor, so a user of the path has to add it.
    EXPECT_EQ(path.worldPoints, (std::vector<Vec2>{{0, 0}, {1, -1}}));
    // A rectangle turned 90 degrees clockwise about its top-left: the bottom centre offset (64, 64)
    // becomes (-64, 64) px.
    const TiledObject& boss = things.objects[2];
    // The editor turns clockwise for positive angles with y down; with y up the same turn is
    // negative.
    EXPECT_FLOAT_EQ(boss.worldRotation, -90);
    EXPECT_NEAR(boss.anchor.x, (320 + 32 - 64) / 64.0f, 1e-5);
    // The object's top-left is at pixel (352, 0) after the group's offset, and the turned offset
    // (-64, 64) leads to (288, 64), which is world (4.5, 3). The tolerance allows for rounding in
    // the rotation.
    EXPECT_NEAR(boss.anchor.y, 4 - (64 - 64 + 64) / 64.0f, 1e-5);
    EXPECT_EQ(Prop(boss.properties, "target").AsInt(), 1);
    // The text comes back as written, with its leading dots, unlike image paths, which the loader
    // resolves.
    EXPECT_EQ(Prop(boss.properties, "sound").AsString(), "../sounds/roar.ogg");
    const TiledObject& zone = things.objects[3];
    EXPECT_TRUE(zone.ellipse);
    // The offset lifts this anchor to y 4.5, above the top of a 4-row map. Anchors are not clamped
    // to the map's area.
    EXPECT_EQ(zone.anchor, (Vec2{0.75f, 4 - 0.5f + 1}));
}

// Works on a copy in the build folder, because the test rewrites the file and the shared fixture
// must stay as it is.
TEST(TiledMap, TilesetsAreCachedAndReadAgainWhenTheFileChanges) {
    const auto dir = std::filesystem::path(SB_BINARY_DIR) / "tiled-cache-test";
    std::filesystem::create_directories(dir);
    // Overwriting puts the original name back if an earlier run stopped before its cleanup;
    // without it copy_file would fail on the leftover.
    std::filesystem::copy_file(kFixtures / "ground.tsj", dir / "t.tsj",
                               std::filesystem::copy_options::overwrite_existing);
    TiledTileset first = LoadTiledTileset(dir / "t.tsj");
    EXPECT_EQ(first.name, "ground");
    EXPECT_EQ(LoadTiledTileset(dir / "t.tsj").name, "ground");
    std::string text = ReadText(dir / "t.tsj");
    // The search includes both quotes, 8 characters in all, so that "ground.svg" doesn't match.
    // The new name is longer, which changes the file's size too and so makes the edit noticeable
    // even where write times are coarse.
    text.replace(text.find("\"ground\""), 8, "\"renamed-longer\"");
    // The stream is a temporary and closes at the end of this statement, so the new text is on
    // disk before the next load.
    std::ofstream(dir / "t.tsj", std::ios::trunc) << text;
    EXPECT_EQ(LoadTiledTileset(dir / "t.tsj").name, "renamed-longer");
    std::filesystem::remove_all(dir);
}

TEST(TiledMap, EveryProjectTilesetLoadsAndGivesValidShapes) {
    const auto dir = std::filesystem::path(SB_SOURCE_DIR) / "assets/tilesets";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no tilesets yet";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".tsj") continue;
        SCOPED_TRACE(entry.path().string());
        TiledTileset ts = LoadTiledTileset(entry.path());
        // The first gid is given by the map that uses a tileset, and none is involved here, so the
        // test sets one before the shapes are built.
        ts.firstGid = 1;
        EXPECT_TRUE(std::filesystem::exists(ts.image)) << ts.image;
        EXPECT_NO_THROW(TileShapeLibrary({ts}, {64, 64}, ColliderOptions{}));
        ++seen;
    }
    // A folder that exists but holds no .tsj file fails here, so the test can't pass without
    // having looked at a tileset.
    EXPECT_GT(seen, 0);
}

// Eight digits are alpha, red, green, blue, and six are red, green, blue with full alpha:
// "#80ff0000" is red at alpha 128 / 255. Text without the leading #, with five digits or with a
// letter beyond f gives no colour at all, not a partly read one.
TEST(TiledColor, ReadsTheEditorsAlphaFirstOrder) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#ff000000", Color{0, 0, 0, 1}},
        {"#80ff0000", Color{1, 0, 0, 128 / 255.0f}},
        {"#0000ff00", Color{0, 1, 0, 0}},
        {"#336699", Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
        {"", Color::Clear()},
        {"336699", std::nullopt},
        {"#12345", std::nullopt},
        {"#gg336699", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTiledColor(c.text), c.expected) << c.text;
}

// ---- broken inputs ------------------------------------------------------------------------------

namespace {

// One fault and the report it must cause. Place and message are matched as substrings, so a case
// names just the part it cares about.
struct BrokenMap {
    const char* what;
    std::function<void(json&)> mutate; // applied to the sample map
    const char* place;                 // expected in LoadError::Place()
    const char* message;               // expected in the message
};

} // namespace

TEST(TiledMap, BrokenMapsNameTheFileAndThePlace) {
    const json sample = json::parse(ReadText(kFixtures / "sample.tmj"));
    // A place names things by id or name, then by JSON pointer, whose indices count from 0: object
    // 2 is /layers/1/objects/1. Cell (1, 1) comes from data[7], since 7 = 1 * 6 + 1. The sample's
    // tileset ends at gid 3, which makes 4 the first gid beyond it. In 0x80000000 + 40 the top bit
    // is the flip flag; it is stripped before the lookup, so the message says gid 40.
    const BrokenMap cases[] = {
        {"unknown map property type", [](json& m) { m["properties"][1]["type"] = "vector"; },
         "property 'music' (/properties/1/type)", "unknown property type 'vector'"},
        {"unknown object property type",
         [](json& m) { m["layers"][1]["objects"][1]["properties"][0]["type"] = "class"; },
         "object 2, property 'expaPoints'", "unknown property type 'class'"},
        {"value not of its type",
         [](json& m) { m["layers"][1]["objects"][1]["properties"][0]["value"] = "five"; },
         "object 2, property 'expaPoints' (/layers/1/objects/1/properties/0/value)", "does not match"},
        {"bad colour", [](json& m) { m["layers"][1]["objects"][1]["properties"][3]["value"] = "#ff80ff8"; },
         "property 'tint'", "does not match"},
        {"property given twice", [](json& m) { m["properties"][1]["name"] = "cameraBottom"; },
         "property 'cameraBottom'", "given twice"},
        {"gid beyond every tileset", [](json& m) { m["layers"][0]["data"][7] = 4; },
         "layer 'Ground', cell (1, 1) (/layers/0/data/7)", "gid 4 is beyond every tileset"},
        {"flipped gid beyond every tileset", [](json& m) { m["layers"][0]["data"][0] = 0x80000000u + 40; },
         "layer 'Ground', cell (0, 0)", "gid 40"},
        {"negative gid", [](json& m) { m["layers"][0]["data"][2] = -1; }, "layer 'Ground', cell (2, 0)",
         "expected a gid"},
        {"data shorter than width x height", [](json& m) { m["layers"][0]["data"].erase(0); },
         "layer 'Ground' (/layers/0/data)", "17 cells, expected width x height = 18"},
        {"layer size differs from the map", [](json& m) { m["layers"][0]["width"] = 3; }, "layer 'Ground'",
         "3 x 3 cells"},
        {"compressed data",
         [](json& m) {
             // The data stays an array here, which doesn't fit base64 either. The expected place
             // is the compression field, so that has to be checked before the data is looked at.
             m["layers"][0]["encoding"] = "base64";
             m["layers"][0]["compression"] = "zlib";
         },
         "layer 'Ground' (/layers/0/compression)", "compressed"},
        {"not orthogonal", [](json& m) { m["orientation"] = "isometric"; }, "/orientation",
         "only orthogonal"},
        {"infinite", [](json& m) { m["infinite"] = true; }, "/infinite", "infinite maps"},
        {"no width", [](json& m) { m.erase("width"); }, "", "missing \"width\""},
        {"width not a number", [](json& m) { m["width"] = "6"; }, "/width", "expected a whole number"},
        {"zero height", [](json& m) { m["height"] = 0; }, "/height", "expected a value in 1..65536"},
        {"unknown layer type", [](json& m) { m["layers"][0]["type"] = "hexlayer"; },
         "layer 'Ground' (/layers/0/type)", "unknown layer type"},
        {"object without x", [](json& m) { m["layers"][1]["objects"][0].erase("x"); },
         "object 1 (/layers/1/objects/0)", "missing \"x\""},
        {"editor object template", [](json& m) { m["layers"][1]["objects"][1]["template"] = "walker.tx"; },
         "object 2 (/layers/1/objects/1/template)", "templates are not read"},
        {"XML tileset", [](json& m) { m["tilesets"][0]["source"] = "ground.tsx"; }, "tileset 'ground.tsx'",
         "JSON"},
        {"missing tileset", [](json& m) { m["tilesets"][0]["source"] = "gone.tsj"; }, "tileset 'gone.tsj'",
         "missing"},
        {"overlapping tilesets",
         [](json& m) {
             // The ground tileset holds gids 1 to 3, so a second one starting at 2 collides with
             // it. The later entry gets the blame.
             m["tilesets"].push_back({{"firstgid", 2}, {"source", "props.tsj"}});
         },
         "/tilesets/1/firstgid", "overlaps"},
        {"a tileset instead of a map", [](json& m) { m["type"] = "tileset"; }, "/type", "not a map"},
        {"layers not an array", [](json& m) { m["layers"] = json::object(); }, "/layers",
         "expected an array"},
        {"opacity not a number", [](json& m) { m["layers"][0]["opacity"] = "half"; },
         "layer 'Ground' (/layers/0/opacity)", "expected a number"},
        {"layer not an object", [](json& m) { m["layers"][1] = 7; }, "/layers/1", "expected an object"},
        {"property without a value", [](json& m) { m["properties"][1].erase("value"); },
         "property 'music' (/properties/1)", "missing \"value\""},
        {"object name not text", [](json& m) { m["layers"][1]["objects"][1]["name"] = 2; },
         "object 2 (/layers/1/objects/1/name)", "expected a string"},
        {"object far outside the map", [](json& m) { m["layers"][1]["objects"][0]["x"] = 1e12; },
         "object 1 (/layers/1/objects/0/x)", "number out of range"},
        {"polygon point without y", [](json& m) { m["layers"][1]["objects"][0]["polygon"] = {{{"x", 0}}}; },
         "object 1 (/layers/1/objects/0/polygon/0)", "missing \"y\""},
    };
    for (const BrokenMap& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one fault from leaking into the next.
        json m = sample;
        c.mutate(m);
        try {
            ParseTiledMap(m.dump(1), "broken.tmj", FixtureTileset);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test. An exception of another type is not caught below and ends the test as a
            // failure.
            ADD_FAILURE() << "no error";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "broken.tmj");
            EXPECT_THAT(e.Place(), HasSubstr(c.place));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            // A backward search starting at position 0 can match only there, so this asks whether
            // the message begins with the file and the place, as in "broken.tmj: /orientation: ".
            EXPECT_EQ(std::string(e.what()).rfind("broken.tmj: " + e.Place() + ": ", 0), 0u)
                << "worded as every loader words a fault: " << e.what();
        }
    }
}

// The inserted word adds no line break, so the reported line is the one where "infinite" stands in
// sample.tmj. Moving that key in the fixture changes the expected line.
TEST(TiledMap, MalformedJsonNamesTheLine) {
    std::string text = ReadText(kFixtures / "sample.tmj");
    text.insert(text.find("\"infinite\""), "oops ");
    try {
        ParseTiledMap(text, "broken.tmj", FixtureTileset);
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), "broken.tmj");
        EXPECT_EQ(e.Place(), "line 3");
        EXPECT_THAT(e.what(), HasSubstr("malformed JSON"));
    }
    EXPECT_THROW(ParseTiledMap("", "empty.tmj", FixtureTileset), LoadError);
    // This number is well formed but too large for a double, which the JSON library reports with
    // another exception than a syntax error; the caller must still see a LoadError. The next input
    // is valid JSON whose root is not an object.
    EXPECT_THROW(ParseTiledMap(R"({"width": 2147E836})", "huge.tmj", FixtureTileset), LoadError);
    EXPECT_THROW(ParseTiledMap("[1, 2]", "array.tmj", FixtureTileset), LoadError);
}

// LoadError::File() gives the bare file name without its folder. A missing tileset is blamed on
// the map and placed at the reference, while a missing map is blamed on itself.
TEST(TiledMap, MissingFilesAreErrorsOfTheFileThatNamesThem) {
    try {
        LoadTiledMap(kFixtures / "missing_tileset.tmj");
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), "missing_tileset.tmj");
        EXPECT_EQ(e.Place(), "tileset 'nothere.tsj'");
        EXPECT_THAT(e.what(), HasSubstr("nothere.tsj"));
    }
    try {
        LoadTiledMap(kFixtures / "no-such-map.tmj");
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), "no-such-map.tmj");
    }
}

// Encodes the sample's own cells and expects the same result as from the plain array. The flipped
// cell matters most, because its flag sits in the top bit and is lost if the bytes are joined
// wrongly.
TEST(TiledMap, Base64LayerDataReadsLikeCsv) {
    json m = json::parse(ReadText(kFixtures / "sample.tmj"));
    std::string bytes;
    for (const json& gid : m["layers"][0]["data"]) {
        uint32_t v = gid.get<uint32_t>();
        // Lowest byte first: gid 2 becomes 02 00 00 00, and tile 1 flipped horizontally,
        // 0x80000001, becomes 01 00 00 80.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    // Three bytes make four characters. The sample's 18 cells are 72 bytes, so 24 full groups and
    // 96 characters without padding; a cell count not divisible by three would need some.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = 0;
        size_t n = std::min<size_t>(3, bytes.size() - i);
        // A short last group is filled with zero bits. The cast to uint8_t stops a byte such as
        // 0x80 from being sign-extended where char is signed, which would overwrite the bytes
        // already in the chunk.
        for (size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // Each character takes six bits, from the top down, and n bytes need n + 1 characters, the
        // rest being '='. The bytes 01 00 00 give the indices 0, 16, 0, 0, which is "AQAA".
        for (size_t k = 0; k < 4; ++k)
            b64 += k <= n ? alphabet[(chunk >> (18 - 6 * k)) & 63] : '=';
    }
    m["layers"][0]["data"] = b64;
    m["layers"][0]["encoding"] = "base64";
    TiledMap fromBase64 = ParseTiledMap(m.dump(), "b64.tmj", FixtureTileset);
    TiledMap fromCsv = LoadTiledMap(kFixtures / "sample.tmj");
    EXPECT_EQ(std::get<TiledTileLayer>(fromBase64.layers[0]).cells,
              std::get<TiledTileLayer>(fromCsv.layers[0]).cells);
}

namespace {

struct BrokenTileset {
    const char* what;
    const char* objectgroup; // the objects of tile 0, as JSON
    const char* message;
};

// Replaces just the shapes of the first tile, so the rest of the tileset stays valid and the error
// can come from nothing else. The text is parsed first, as it would otherwise be stored as one
// JSON string.
json TilesetWithTile0Shapes(const std::string& objects) {
    json ts = json::parse(ReadText(kFixtures / "ground.tsj"));
    ts["tiles"][0]["objectgroup"]["objects"] = json::parse(objects);
    return ts;
}

} // namespace

// These shapes are readable JSON and pass ParseTiledTileset, which stands outside the try block;
// it is building the TileShapeLibrary that refuses them. A shape can therefore load and still fail
// once colliders are wanted.
TEST(TiledTileset, ShapesThePhysicsWouldRejectNameTheTile) {
    // Each shape breaks one limit. The nine vertices form a convex ring inside the tile, so just
    // their number is wrong. The close pair is 0.1 px apart on both axes, about 0.14 px, which at
    // 64 px per unit is 0.0022 and below 0.005.
    const BrokenTileset cases[] = {
        {"concave polygon",
         R"([{"id":3,"x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":64,"y":0},{"x":32,"y":16},{"x":64,"y":64},{"x":0,"y":64}]}])",
         "not convex"},
        {"nine vertices",
         R"([{"id":3,"x":32,"y":32,"polygon":[{"x":30,"y":0},{"x":23,"y":19},{"x":5,"y":30},{"x":-15,"y":26},
            {"x":-28,"y":10},{"x":-28,"y":-10},{"x":-15,"y":-26},{"x":5,"y":-30},{"x":23,"y":-19}]}])",
         "at most 8"},
        {"vertices too close",
         R"([{"id":3,"x":0,"y":0,"polygon":[{"x":0,"y":64},{"x":64,"y":0},{"x":64.1,"y":0.1},{"x":64,"y":64}]}])",
         "closer than 0.005"},
        {"flat polygon", R"([{"id":3,"x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":32,"y":0},{"x":64,"y":0}]}])",
         "no area"},
        {"two-point polygon", R"([{"id":3,"x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":32,"y":0}]}])",
         "at least 3"},
        {"box without height", R"([{"id":3,"x":0,"y":0,"width":64,"height":0}])", "thinner than 0.005"},
        {"polyline with a repeated point",
         R"([{"id":3,"x":0,"y":0,"polyline":[{"x":0,"y":0},{"x":0,"y":0}]}])", "closer than 0.005"},
        {"tiny circle", R"([{"id":3,"x":0,"y":0,"width":0.1,"height":0.1,"ellipse":true}])", "smaller than"},
    };
    for (const BrokenTileset& c : cases) {
        SCOPED_TRACE(c.what);
        TiledTileset ts = ParseTiledTileset(TilesetWithTile0Shapes(c.objectgroup).dump(), "bad.tsj");
        ts.firstGid = 1;
        try {
            TileShapeLibrary({ts}, {64, 64}, ColliderOptions{});
            ADD_FAILURE() << "no error";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "bad.tsj");
            // The object is named by its id, 3 in each case, and not by its position in the list,
            // which is 0.
            EXPECT_EQ(e.Place(), "tile 0 of bad.tsj, object 3");
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// Faults that ParseTiledTileset finds by itself, before a shape library is built. A tile is named
// by the id it claims and pointed at by its index, so the second entry with id 9 is "tile 9" at
// /tiles/1/id.
TEST(TiledTileset, BrokenTilesetsNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::function<void(json&)> mutate;
        const char* place;
        const char* message;
    } cases[] = {
        {"tile id beyond tilecount", [](json& t) { t["tiles"][1]["id"] = 9; },
         "tile 9 of bad.tsj (/tiles/1/id)", "beyond"},
        {"tile given twice", [](json& t) { t["tiles"][1]["id"] = 0; }, "tile 0 of bad.tsj", "twice"},
        {"bad tile property type", [](json& t) { t["tiles"][1]["properties"][0]["type"] = "list"; },
         "tile 1 of bad.tsj, property 'oneWay'", "unknown property type"},
        {"collection tile without image",
         [](json& t) {
             // No image and zero columns turn the tileset into a collection, where each tile
             // brings its own picture; tile 0 has none and is the first to be refused.
             t.erase("image");
             t["columns"] = 0;
         },
         "tile 0 of bad.tsj", "needs its image"},
        {"shape without points", [](json& t) { t["tiles"][2]["objectgroup"]["objects"][0]["polygon"] = 5; },
         "tile 2 of bad.tsj (/tiles/2/objectgroup/objects/0/polygon)", "expected an array"},
        {"no tile width", [](json& t) { t.erase("tilewidth"); }, "", "missing \"tilewidth\""},
        {"animation names a missing tile",
         [](json& t) {
             // The explicit array holds one frame object built from the two pairs. The ids end at
             // 2, so frame tile 7 doesn't exist; the place is tile 0, which owns the animation,
             // and the message names tile 7.
             t["tiles"][0]["animation"] = json::array({{{"tileid", 7}, {"duration", 100}}});
         },
         "tile 0 of bad.tsj", "tile 7"},
        {"animation frame without its duration",
         [](json& t) { t["tiles"][0]["animation"] = json::array({{{"tileid", 1}}}); },
         "tile 0 of bad.tsj (/tiles/0/animation/0)", "missing \"duration\""},
        {"tileset image not text", [](json& t) { t["image"] = 3; }, "/image", "expected a string"},
        {"tile type not text", [](json& t) { t["tiles"][1]["type"] = false; }, "tile 1 of bad.tsj (/tiles/1/type)",
         "expected a string"},
    };
    const json ground = json::parse(ReadText(kFixtures / "ground.tsj"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json t = ground;
        c.mutate(t);
        try {
            ParseTiledTileset(t.dump(), "bad.tsj");
            ADD_FAILURE() << "no error";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), "bad.tsj");
            EXPECT_THAT(e.Place(), HasSubstr(c.place));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// Runs the real scenes through loading and collider building, so a bad shape, gid or property in
// the assets shows up here. The colliders are thrown away, as the test asks only whether building
// them raises an error.
TEST(TiledMap, EveryProjectSceneLoadsAndBuildsItsColliders) {
    const auto dir = std::filesystem::path(SB_SOURCE_DIR) / "assets/scenes";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no scenes yet";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".tmj") continue;
        SCOPED_TRACE(entry.path().string());
        // Catching inside the loop reports each scene that raises a LoadError in one run instead
        // of stopping at the first.
        try {
            TiledMap map = LoadTiledMap(entry.path());
            for (const TiledLayer& layer : map.layers)
                if (const auto* tiles = std::get_if<TiledTileLayer>(&layer))
                    BuildColliders(TileGrid::FromLayer(map, *tiles), map.tilesets);
        } catch (const LoadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}
