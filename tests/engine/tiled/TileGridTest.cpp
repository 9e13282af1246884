/*
 * Pins down the geometry of tile colliders and of the grid beneath them. Most collider tests turn
 * a list of raw cells into a grid one row high, so a shape's x is its column, and pass it to
 * BuildColliders; two others load a sample map instead. The grid tests cover the way between world
 * points and cells, and the region marked dirty by edits. Rows count down from the top while world
 * y grows upwards, and a cell is one unit wide and high.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/tiled/TileGrid.hpp"
#include "engine/tiled/TiledMap.hpp"
#include "tests/engine/tiled/BlocksFixture.hpp"

using namespace engine;
using namespace engine::test;

namespace {

// Each value goes in as stored in a map, flip bits included. With a single row the bottom of the
// cells is at y 0.
TileGrid OneRow(const std::vector<uint32_t>& raw) {
    TileGrid grid(static_cast<int>(raw.size()), 1);
    for (size_t c = 0; c < raw.size(); ++c)
        grid.Set({static_cast<int>(c), 0}, TiledCell::FromRaw(raw[c]));
    return grid;
}

// The outward normal of the polygon edge that is neither horizontal nor vertical (the slope's face).
Vec2 SlopeNormal(const ColliderShape& s) {
    for (size_t i = 0; i < s.points.size(); ++i) {
        // The modulo joins the last point back to the first, so the closing edge is looked at too.
        Vec2 a = s.points[i], b = s.points[(i + 1) % s.points.size()];
        Vec2 d = b - a;
        // Turning an edge clockwise by a right angle points outwards only if the polygon runs
        // counter-clockwise. For (0,0), (1,0), (1,1) the slanted edge goes from (1,1) to (0,0), so
        // d is (-1,-1) and the normal points along (-1,1), up and left.
        if (std::abs(d.x) > 1e-4f && std::abs(d.y) > 1e-4f) return Vec2{d.y, -d.x}.Normalized();
    }
    // With no slanted edge the zero vector comes back, which fails the checks on the normal.
    return {};
}

// The shoelace sum, positive for counter-clockwise points when y grows upwards. The triangle
// (0,0), (1,0), (1,1) adds 0, 1 and 0, giving an area of 0.5.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
}

struct Expected {
    ColliderShape::Kind kind;
    // For shapes that are not boxes this is the bounding rectangle; a level edge has height 0.
    Rect rect;
    bool oneWay = false;
};


struct MergeCase {
    const char* what;
    std::vector<uint32_t> row;
    std::vector<Expected> shapes;
    // Cases that leave this out keep bricks separate.
    ColliderOptions options = kOptions;
};

} // namespace

TEST(BuildColliders, MergesRunsAndKeepsOtherShapesPerCell) {
    using K = ColliderShape::Kind;
    // Neighbours join only if their boxes touch, match in height and vertical place, have the same
    // tile kind and one-way flag, and carry no separate property. Two half boxes turned upright
    // span x 0.5 to 1 and 1.5 to 2; the gap between them keeps them apart. Flipping a full box
    // changes nothing, so flip bits alone do not split a floor. The strip at y 0.75 to 1 moves to
    // 0 to 0.25 when flipped vertically.
    const MergeCase cases[] = {
        {"flat floor of 6 is one box",
         {kGround, kGround, kGround, kGround, kGround, kGround},
         {{K::Box, {0, 0, 6, 1}}}},
        {"flip bits do not split a floor",
         {kGround, kGround | kFlipH, kGround | kFlipV | kFlipD},
         {{K::Box, {0, 0, 3, 1}}}},
        {"a gap gives two boxes",
         {kGround, kGround, 0, kGround, kGround, kGround},
         {{K::Box, {0, 0, 2, 1}}, {K::Box, {3, 0, 3, 1}}}},
        {"one-way run is one one-way strip",
         {kOneWay, kOneWay, kOneWay},
         {{K::Box, {0, 0.75f, 3, 0.25f}, true}}},
        {"one-way and solid do not merge",
         {kGround, kOneWay, kOneWay},
         {{K::Box, {0, 0, 1, 1}}, {K::Box, {1, 0.75f, 2, 0.25f}, true}}},
        {"a vertically flipped strip sits at the bottom",
         {kOneWay | kFlipV},
         {{K::Box, {0, 0, 1, 0.25f}, true}}},
        {"a brick stays its own collider",
         {kGround, kGround, kBrick, kGround},
         {{K::Box, {0, 0, 2, 1}}, {K::Box, {2, 0, 1, 1}}, {K::Box, {3, 0, 1, 1}}}},
        {"bricks next to each other stay apart",
         {kBrick, kBrick},
         {{K::Box, {0, 0, 1, 1}}, {K::Box, {1, 0, 1, 1}}}},
        {"different heights do not merge",
         {kGround, kHalf, kHalf},
         {{K::Box, {0, 0, 1, 1}}, {K::Box, {1, 0, 2, 0.5f}}}},
        {"different kinds do not merge",
         {kGround, kStone, kStone},
         {{K::Box, {0, 0, 1, 1}}, {K::Box, {1, 0, 2, 1}}}},
        {"anti-diagonal flip turns the bottom half into the right half",
         {kHalf | kFlipD, kHalf | kFlipD},
         {{K::Box, {0.5f, 0, 0.5f, 1}}, {K::Box, {1.5f, 0, 0.5f, 1}}}},
        {"a slope is a polygon between floors",
         {kGround, kSlope, kGround},
         {{K::Box, {0, 0, 1, 1}}, {K::Polygon, {1, 0, 1, 1}}, {K::Box, {2, 0, 1, 1}}}},
        {"a circle", {0, kBall}, {{K::Circle, {1.125f, 0.125f, 0.75f, 0.75f}}}},
        {"a rail is an edge", {kRail}, {{K::Edge, {0, 0.5f, 1, 0}}}},
        {"merging off: one box per cell",
         {kGround, kGround},
         {{K::Box, {0, 0, 1, 1}}, {K::Box, {1, 0, 1, 1}}},
         ColliderOptions{.separateProperties = {"brick"}, .mergeRuns = false}},
        {"no separate properties: bricks merge",
         {kBrick, kBrick, kBrick},
         {{K::Box, {0, 0, 3, 1}}},
         ColliderOptions{.separateProperties = {}}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ColliderShape> shapes = BuildColliders(OneRow(c.row), Blocks(), c.options);
        // A wrong count ends the whole test, because the loop below indexes both lists.
        ASSERT_EQ(shapes.size(), c.shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i) {
            // Adds the shape's index to the case's name in a failure message.
            SCOPED_TRACE(i);
            EXPECT_EQ(shapes[i].kind, c.shapes[i].kind);
            EXPECT_NEAR(shapes[i].rect.x, c.shapes[i].rect.x, 1e-5);
            EXPECT_NEAR(shapes[i].rect.y, c.shapes[i].rect.y, 1e-5);
            EXPECT_NEAR(shapes[i].rect.w, c.shapes[i].rect.w, 1e-5);
            EXPECT_NEAR(shapes[i].rect.h, c.shapes[i].rect.h, 1e-5);
            EXPECT_EQ(shapes[i].oneWay, c.shapes[i].oneWay);
        }
    }
}

TEST(BuildColliders, ShapesCarryTheirTileAndCells) {
    std::vector<ColliderShape> shapes =
        BuildColliders(OneRow({kGround, kGround, kBrick, kOneWay}), Blocks(), kOptions);
    // Four cells give three shapes, since the two ground cells merge.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].tileKind, "ground");
    EXPECT_EQ(shapes[0].gid, kGround);
    EXPECT_EQ(shapes[0].separateProperty, "");
    // Both columns are inclusive: the merged floor covers 0 and 1, and the single brick has 2 for
    // both.
    EXPECT_EQ((std::pair{shapes[0].firstColumn, shapes[0].lastColumn}), (std::pair{0, 1}));
    EXPECT_EQ(shapes[1].separateProperty, "brick");
    EXPECT_EQ(shapes[1].tileKind, "brick");
    EXPECT_EQ((std::pair{shapes[1].firstColumn, shapes[1].lastColumn}), (std::pair{2, 2}));
    EXPECT_EQ(shapes[2].tileKind, "oneway");
    EXPECT_TRUE(shapes[2].oneWay);
}

TEST(BuildColliders, SlopeIsACounterClockwiseTriangleFacingUpLeftAndMirrorsWhenFlipped) {
    std::vector<ColliderShape> plain = BuildColliders(OneRow({kSlope}), Blocks());
    // Mirroring one axis reverses the winding, so the builder has to reorder the points to keep
    // the triangle counter-clockwise.
    std::vector<ColliderShape> flipped = BuildColliders(OneRow({kSlope | kFlipH}), Blocks());
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(flipped.size(), 1u);
    for (const ColliderShape* s : {&plain[0], &flipped[0]}) {
        ASSERT_EQ(s->kind, ColliderShape::Kind::Polygon);
        ASSERT_EQ(s->points.size(), 3u);
        // The exact area is 0.5; the bound leaves a little room for rounding, and a clockwise
        // triangle would give a negative value.
        EXPECT_GT(SignedArea(s->points), 0.49f); // counter-clockwise, half a cell
    }
    // Rising to the right, the face looks up and left; mirrored, up and right.
    Vec2 n = SlopeNormal(plain[0]);
    // A 45 degree face has a unit normal with both parts of size sqrt(0.5), about 0.707.
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5);
    Vec2 m = SlopeNormal(flipped[0]);
    EXPECT_NEAR(m.x, std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(m.y, std::sqrt(0.5f), 1e-5);
    // Each mirrored vertex is a plain vertex reflected about the cell's middle.
    for (Vec2 p : flipped[0].points) {
        // The cell spans x 0 to 1, so reflection turns x into 1 - x: (1,1) becomes (0,1).
        Vec2 reflected{1 - p.x, p.y};
        // Any plain vertex may match, because the mirrored polygon can list its points in another
        // order.
        EXPECT_TRUE(std::any_of(plain[0].points.begin(), plain[0].points.end(),
                                [&](Vec2 q) { return Vec2::Distance(q, reflected) < 1e-5f; }))
            << p.x << "," << p.y;
    }
    // Flipped vertically the slope hangs from the top of the cell and stays counter-clockwise.
    std::vector<ColliderShape> hanging = BuildColliders(OneRow({kSlope | kFlipV}), Blocks());
    EXPECT_GT(SignedArea(hanging[0].points), 0.49f);
    // The flipped triangle fills the upper right of its cell, so its face looks down and left.
    Vec2 h = SlopeNormal(hanging[0]);
    EXPECT_NEAR(h.x, -std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(h.y, -std::sqrt(0.5f), 1e-5);
}

TEST(BuildColliders, SampleMapGivesFloorStripAndSlopeAtTheirRows) {
    TiledMap map = LoadTiledMap(kFixtures / "sample.tmj");
    TileGrid grid = TileGrid::FromLayer(map, *map.FindTileLayer("Ground"));
    std::vector<ColliderShape> shapes = BuildColliders(grid, map.tilesets);
    // Shapes come from the top row down and from left to right within a row, which is what the
    // indices below rely on.
    ASSERT_EQ(shapes.size(), 3u);
    // Row 1 of 3 has its bottom at world y = 1: the one-way strip at column 2, the slope at column 5.
    EXPECT_TRUE(shapes[0].oneWay);
    // The strip is the top quarter of its cell, so its bottom is at 1 + 0.75 = 1.75. These values
    // are exact in binary, so plain equality works.
    EXPECT_EQ(shapes[0].rect, (Rect{2, 1.75f, 1, 0.25f}));
    EXPECT_EQ(shapes[1].kind, ColliderShape::Kind::Polygon);
    EXPECT_EQ(shapes[1].rect, (Rect{5, 1, 1, 1}));
    // The bottom row, flipped cell included, is one floor.
    EXPECT_EQ(shapes[2].kind, ColliderShape::Kind::Box);
    EXPECT_EQ(shapes[2].rect, (Rect{0, 0, 6, 1}));
    EXPECT_FALSE(shapes[2].oneWay);
}

TEST(TileGrid, PointsOnBordersBelongToTheCellRightOrAbove) {
    // 4 columns, 3 rows: row 0 is the top row, world y in [2, 3).
    TileGrid grid(4, 3);
    // A cell holds its left and bottom borders but not its right and top ones. The column is the
    // floor of x and the row is 2 minus the floor of y: (1,1) gives column 1, row 1, and
    // (3.999,2.999) gives column 3, row 0. The grid's own right and top borders, x 4 and y 3, are
    // therefore outside.
    struct Case {
        Vec2 point;
        // Empty for points outside the grid. That includes 1e30 and NaN, which have no int value:
        // converting them straight to int would be undefined.
        std::optional<CellCoord> cell;
    } cases[] = {
        {{0.5f, 0.5f}, CellCoord{0, 2}}, {{0, 0}, CellCoord{0, 2}},      {{1, 1}, CellCoord{1, 1}},
        {{1, 0.999f}, CellCoord{1, 2}},  {{0.999f, 1}, CellCoord{0, 1}}, {{3.999f, 2.999f}, CellCoord{3, 0}},
        {{2, 3}, std::nullopt},          {{4, 0.5f}, std::nullopt},      {{-0.0001f, 1}, std::nullopt},
        {{1, -0.0001f}, std::nullopt},   {{1e30f, 1}, std::nullopt},     {{NAN, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(grid.CellAt(c.point), c.cell);
    }
    // WorldToCell does no bounds check and rounds down: -0.5 gives column -1, where cutting
    // towards zero would give 0, and 3.5 gives row 2 - 3 = -1.
    EXPECT_EQ(grid.WorldToCell({-0.5f, 3.5f}), (CellCoord{-1, -1}));
}

TEST(TileGrid, CellToWorldAndBackAgreeWithAnOffsetOrigin) {
    // The origin is the grid's bottom left corner in world units.
    TileGrid grid(5, 4, {0.5f, -2});
    for (int r = 0; r < grid.Height(); ++r)
        for (int c = 0; c < grid.Width(); ++c) {
            const CellCoord cell{c, r};
            const Rect rect = grid.CellRect(cell);
            // With four rows, row 3 lies at the origin's y of -2 and row 0 three units higher, at
            // 1.
            EXPECT_EQ(rect, (Rect{0.5f + c, -2.0f + (3 - r), 1, 1}));
            EXPECT_EQ(grid.CellCenter(cell), rect.Center());
            EXPECT_EQ(grid.CellAt(grid.CellCenter(cell)), cell);
            EXPECT_EQ(grid.CellAt(grid.CellBottomLeft(cell)), cell); // a cell owns its bottom-left corner
        }
}

TEST(TileGrid, SetAndClearTrackTheDirtyRegion) {
    TileGrid grid(10, 5);
    EXPECT_FALSE(grid.IsDirty());
    EXPECT_TRUE(grid.Set({3, 1}, TiledCell{kGround}));
    EXPECT_TRUE(grid.Set({7, 4}, TiledCell{kGround}));
    // The range holds first and last column, then first and last row. It is one rectangle around
    // both edits, so it also covers cells between them that were not written.
    EXPECT_EQ(grid.DirtyRegion(), (CellRange{3, 7, 1, 4}));
    EXPECT_EQ(grid.Get({7, 4}).gid, kGround);
    grid.ClearDirty();
    // Writing what is already there, or outside the grid, changes nothing.
    EXPECT_TRUE(grid.Set({3, 1}, TiledCell{kGround}));
    // A write outside the grid returns false, while rewriting the same value above still counts as
    // a success.
    EXPECT_FALSE(grid.Set({10, 0}, TiledCell{kGround}));
    EXPECT_FALSE(grid.Clear({-1, 0}));
    EXPECT_FALSE(grid.IsDirty());
    // Reading outside the grid gives an empty cell, so callers can look at neighbours without
    // checking bounds.
    EXPECT_TRUE(grid.Get({10, 0}).Empty());
    EXPECT_TRUE(grid.Clear({3, 1}));
    // The region starts afresh after ClearDirty, so only the cleared cell is in it.
    EXPECT_EQ(grid.DirtyRegion(), (CellRange{3, 3, 1, 1}));
    EXPECT_TRUE(grid.Get({3, 1}).Empty());
}

TEST(TileGrid, ClearingACellAndRebuildingRemovesItsCollider) {
    TiledMap map = LoadTiledMap(kFixtures / "sample.tmj");
    TileGrid grid = TileGrid::FromLayer(map, *map.FindTileLayer("Ground"));
    // The cell under a point just inside the floor's middle.
    std::optional<CellCoord> cell = grid.CellAt({2.5f, 0.5f});
    // Column 2 is the floor of 2.5, and y 0.5 lies in the last of the three rows. The check also
    // guards the dereference below.
    ASSERT_EQ(cell, (CellCoord{2, 2}));
    ASSERT_TRUE(grid.Clear(*cell));
    std::vector<ColliderShape> shapes = BuildColliders(grid, map.tilesets);
    // The strip and the slope stay at indices 0 and 1. The floor of six cells splits around column
    // 2 into widths 2 and 3, making four shapes out of three.
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[2].rect, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(shapes[3].rect, (Rect{3, 0, 3, 1}));
}
