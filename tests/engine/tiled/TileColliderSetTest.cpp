/*
 * Checks that colliders updated in place after grid edits match a build from scratch, while shapes
 * that did not change keep their ids. Building a TileColliderSet from a grid clears the grid's
 * dirty mark, and later edits set it again. Update then works from that mark, clears it, and
 * returns the removed ids and the added shapes. The first two tests follow single edits on a small
 * fixed level, and the last applies random edits and replays the reported changes on its own list
 * of ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/tiled/TileColliderSet.hpp"
#include "engine/tiled/TileGrid.hpp"
#include "tests/engine/tiled/BlocksFixture.hpp"

using namespace engine;
using namespace engine::test;

namespace {

// A two-row level: a floor with one brick in it, and a one-way ledge with a slope above.
TileGrid Level() {
    // Row 0 is the top, so row 1 is the floor at world y 0 to 1. The ledge takes columns 1 and 2,
    // and column 3 stays empty between it and the slope.
    TileGrid grid(8, 2);
    for (int c = 0; c < 8; ++c)
        grid.Set({c, 1}, TiledCell{c == 5 ? kBrick : kGround});
    grid.Set({1, 0}, TiledCell{kOneWay});
    grid.Set({2, 0}, TiledCell{kOneWay});
    grid.Set({4, 0}, TiledCell{kSlope});
    return grid;
}

// Searches rows 0 and 1 only, which covers Level; a taller grid would need a larger bound. Null
// means that no shape has the id.
const ColliderShape* ById(const TileColliderSet& set, uint32_t id) {
    for (int r = 0; r < 2; ++r)
        for (const ColliderShape& s : set.Row(r))
            if (s.id == id) return &s;
    return nullptr;
}

std::vector<uint32_t> Ids(const TileColliderSet& set) {
    std::vector<uint32_t> ids;
    for (const ColliderShape& s : set.Shapes())
        ids.push_back(s.id);
    return ids;
}

} // namespace

TEST(TileColliderSet, ClearingABrickRemovesOnlyItsCollider) {
    TileGrid grid = Level();
    TileColliderSet set(grid, Blocks(), kOptions);
    EXPECT_FALSE(grid.IsDirty());
    ASSERT_EQ(set.Count(), 5u); // ledge, slope, floor left of the brick, brick, floor right of it
    // A row lists its shapes from left to right: floor 0 to 4, the brick at 5, floor 6 to 7.
    const ColliderShape& brick = set.Row(1)[1];
    ASSERT_EQ(brick.separateProperty, "brick");
    // Copied now because the update below removes the shape itself.
    const uint32_t brickId = brick.id;
    std::vector<uint32_t> before = Ids(set);

    grid.Clear({5, 1});
    TileColliderSet::Change change = set.Update(grid);
    EXPECT_EQ(change.removed, std::vector<uint32_t>{brickId});
    EXPECT_TRUE(change.added.empty());
    EXPECT_FALSE(grid.IsDirty());
    std::vector<uint32_t> after = Ids(set);
    before.erase(std::find(before.begin(), before.end(), brickId));
    // Comparing the whole lists shows that the other shapes kept their order as well as their ids.
    EXPECT_EQ(after, before);
}

TEST(TileColliderSet, ChangesInsideARunReplaceOnlyThatRun) {
    TileGrid grid = Level();
    TileColliderSet set(grid, Blocks(), kOptions);
    const uint32_t leftFloor = set.Row(1)[0].id, rightFloor = set.Row(1)[2].id, ledge = set.Row(0)[0].id;

    grid.Clear({2, 1}); // splits the floor left of the brick, cells 0..4
    TileColliderSet::Change split = set.Update(grid);
    EXPECT_EQ(split.removed, std::vector<uint32_t>{leftFloor});
    ASSERT_EQ(split.added.size(), 2u);
    // Without column 2 the run 0 to 4 leaves columns 0 to 1 and 3 to 4, two boxes of width 2 at x
    // 0 and x 3.
    EXPECT_EQ(split.added[0].rect, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(split.added[1].rect, (Rect{3, 0, 2, 1}));
    EXPECT_NE(split.added[0].id, split.added[1].id);
    // This floor shares the edited row, yet it must keep its id because its own cells did not
    // change.
    EXPECT_TRUE(ById(set, rightFloor));
    EXPECT_TRUE(ById(set, ledge)); // the other row was not touched

    grid.Set({2, 1}, TiledCell{kGround}); // and joined again
    TileColliderSet::Change join = set.Update(grid);
    EXPECT_EQ(join.removed.size(), 2u);
    ASSERT_EQ(join.added.size(), 1u);
    EXPECT_EQ(join.added[0].rect, (Rect{0, 0, 5, 1}));

    EXPECT_TRUE(set.Update(grid).Empty()); // nothing dirty, nothing changes
}

TEST(TileColliderSet, StaysEqualToAFullBuildThroughRandomEdits) {
    const std::vector<TiledTileset> tilesets = Blocks();
    TileGrid grid(12, 4);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> col(0, 11), row(0, 3), gid(0, 8), flip(0, 7);
    auto randomCell = [&] {
        uint32_t raw = static_cast<uint32_t>(gid(rng));
        // The three flip bits are the top bits of a raw cell: a flip of 5, binary 101, becomes
        // 0xA0000000, which is kFlipH with kFlipD. An empty cell gets none, so it stays plain 0.
        if (raw != 0) raw |= static_cast<uint32_t>(flip(rng)) << 29;
        return TiledCell::FromRaw(raw);
    };
    for (int i = 0; i < 30; ++i)
        grid.Set({col(rng), row(rng)}, randomCell());
    TileColliderSet set(grid, tilesets, kOptions);
    // The test's own record of ids, changed below only by what Update reports.
    std::vector<uint32_t> live = Ids(set);
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        // One, two or three edits in turn, so an update also has to cope with several changes at
        // once.
        const int edits = 1 + step % 3;
        for (int e = 0; e < edits; ++e)
            grid.Set({col(rng), row(rng)}, randomCell());
        std::vector<ColliderShape> full = BuildColliders(grid, tilesets, kOptions);
        TileColliderSet::Change change = set.Update(grid);
        // Reported removals were live; additions are new ids; the result matches a fresh build.
        for (uint32_t id : change.removed) {
            auto it = std::find(live.begin(), live.end(), id);
            // Must stop the test here, since erasing the end iterator is undefined.
            ASSERT_NE(it, live.end());
            live.erase(it);
        }
        for (const ColliderShape& s : change.added) {
            // Removals were taken out first, so this rules out a clash with shapes that are still
            // present.
            ASSERT_EQ(std::find(live.begin(), live.end(), s.id), live.end());
            live.push_back(s.id);
        }
        std::vector<ColliderShape> now = set.Shapes();
        ASSERT_EQ(now.size(), full.size());
        // Compared by position, so the set must also keep the order that BuildColliders gives.
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_TRUE(now[i].SameAs(full[i])) << i;
        // Sorted because the record follows the order of the edits and the set the order of the
        // grid.
        std::vector<uint32_t> ids = Ids(set);
        std::sort(ids.begin(), ids.end());
        std::vector<uint32_t> expected = live;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(ids, expected);
    }
}
