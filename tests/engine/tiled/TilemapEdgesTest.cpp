// The ground's outline follows a block's shape: the fill and top tiles name edge overlays, which the
// renderer lays over every side that faces open air (an empty cell or a plank), and never between two
// cells of the same block or at the grid's border. Read back from a screenshot of the fixture "edges"
// (6 x 5 cells, world 1's tiles): a 2 x 2 block of soil with a plank at its lower right, a soil column
// against the grid's right border, and a row of ground tops along the bottom.
#include <gtest/gtest.h>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

TEST(TilemapEdges, OpenSidesOfABlockAreOutlinedAndItsSeamsAreNot) {
    test::TestDisplay();
    Project::EnsureLoaded();
    World w;
    RegisterTiledScenes(w, {std::filesystem::path(SB_SOURCE_DIR) / "tests/fixtures/scenes"});
    w.LoadSceneNow("edges");
    Object* c = w.CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->SetPosition(Vec3{3, 2.5f, -10});
    auto* cam = c->AddComponent<Camera>();
    cam->orthographicSize = test::OrthoFor64;
    cam->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
    w.Frame(1 / 60.0f);
    const test::Shot shot("tilemap-edges");
    // World point to pixel: the camera at (3, 2.5) shows 64 px per unit. `in` is two pixels.
    const auto at = [&](float x, float y) { return shot.At(int(320 + 64 * (x - 3)), int(180 - 64 * (y - 2.5f))); };
    const float in = 2 / 64.0f;
    const auto red = [](uint32_t p) { return (p >> 16) & 0xff; };
    const auto outline = [&](float x, float y) { return red(at(x, y)) < 0x40; };
    ASSERT_FALSE(outline(0.5f, 4.5f)) << "the background is light";
    ASSERT_FALSE(outline(1.5f, 3.5f)) << "the block's soil is not outline";

    // The block covers x 1..3, y 2..4: outlined on the left, on top, underneath, on the right beside
    // the empty cell and beside the plank.
    struct Case {
        const char* where;
        float x, y;
    };
    for (const Case& k : {Case{"left, upper cell", 1 + in, 3.5f}, Case{"left, lower cell", 1 + in, 2.5f},
                          Case{"top, left cell", 1.5f, 4 - in}, Case{"top, right cell", 2.5f, 4 - in},
                          Case{"under, left cell", 1.5f, 2 + in}, Case{"under, right cell", 2.5f, 2 + in},
                          Case{"right, beside the empty cell", 3 - in, 3.5f}, Case{"right, beside the plank", 3 - in, 2.5f},
                          Case{"the column's open left side", 5 + in, 3.5f}})
        EXPECT_TRUE(outline(k.x, k.y)) << k.where << " " << test::Hex(at(k.x, k.y));
    // Where a cell meets another of its block, or the grid ends, there is no line.
    for (const Case& k : {Case{"the block's upright seam", 2 - in, 3.5f}, Case{"the block's upright seam", 2 + in, 3.5f},
                          Case{"the block's level seam", 1.5f, 3 + in}, Case{"the block's level seam", 1.5f, 3 - in},
                          Case{"the column at the grid's right border", 6 - in, 3.5f},
                          Case{"between the column's cells", 5.5f, 3 - in},
                          Case{"the ground row at the grid's left border", in, 0.5f},
                          Case{"the ground row on the grid's bottom border", 2.5f, in},
                          Case{"between two ground tops", 2 + in, 0.5f}})
        EXPECT_FALSE(outline(k.x, k.y)) << k.where << " " << test::Hex(at(k.x, k.y));
    // Lit from the upper left: a light band inside the left outline, a shadow inside the right one.
    EXPECT_GT(red(at(1 + 6 * in / 2, 3.5f)), red(at(3 - 6 * in / 2, 3.5f)));
}

} // namespace
} // namespace engine
