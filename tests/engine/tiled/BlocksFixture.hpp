#pragma once
// The tiled fixtures folder and its blocks tileset, shared by the tile tests.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/tiled/TileColliderSet.hpp"
#include "engine/tiled/TiledMap.hpp"

namespace engine::test {

inline const std::filesystem::path kFixtures = std::filesystem::path(SB_SOURCE_DIR) / "tests/fixtures/tiled";

// blocks.tsj, firstgid 1: 1 full box "ground", 2 one-way top strip, 3 slope rising right, 4 brick,
// 5 bottom half box, 6 circle, 7 rail polyline, 8 full box "stone".
constexpr uint32_t kGround = 1, kOneWay = 2, kSlope = 3, kBrick = 4, kHalf = 5, kBall = 6, kRail = 7,
                   kStone = 8;
constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u;

// Bricks keep colliders of their own (they break one at a time).
inline const ColliderOptions kOptions{.separateProperties = {"brick"}};

inline const std::vector<TiledTileset>& Blocks() {
    static const std::vector<TiledTileset> sets = [] {
        TiledTileset ts = LoadTiledTileset(kFixtures / "blocks.tsj");
        ts.firstGid = 1;
        return std::vector<TiledTileset>{ts};
    }();
    return sets;
}

} // namespace engine::test
