// A ground layer fills what the view shows below its grid and in its pits: the soil goes on under
// the ground, a pit is dark from just under its rims down, so the sky never shows through the
// ground line. Read back from a screenshot of the fixture "pit" (ground two cells high, a pit two
// cells wide in columns 2 and 3).
#include <gtest/gtest.h>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

TEST(TilemapFill, TheSoilGoesOnBelowTheGridAndAPitIsDarkBelowItsRims) {
    test::TestDisplay();
    Project::EnsureLoaded();
    World w;
    RegisterTiledScenes(w, {std::filesystem::path(SB_SOURCE_DIR) / "tests/fixtures/scenes"});
    w.LoadSceneNow("pit");
    Object* c = w.CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->SetPosition(Vec3{3, 0, -10});
    auto* cam = c->AddComponent<Camera>();
    cam->orthographicSize = test::OrthoFor64;
    cam->backgroundColor = {0.19f, 0.30f, 0.47f, 1};
    w.Frame(1 / 60.0f);
    const test::Shot shot("tilemap-fill");
    // World point to pixel: the camera at (3, 0) shows 64 px per unit.
    const auto at = [&](float x, float y) { return shot.At(int(320 + 64 * (x - 3)), int(180 - 64 * y)); };
    const uint32_t sky = at(1.5f, 2.5f); // above the ground: the background
    ASSERT_GT(sky & 0xff, 0x60u) << test::Hex(sky);
    // Under the ground the fill tile repeats: the same pixel as in the grid's bottom row.
    EXPECT_NE(at(0.5f, 0.5f), sky);
    EXPECT_EQ(at(0.5f, -0.5f), at(0.5f, 0.5f));
    EXPECT_EQ(at(5.5f, -1.5f), at(5.5f, 0.5f));
    // The pit: dark in its bottom cell and below the grid, fading in just under the rims.
    for (float x : {2.5f, 3.5f})
        for (float y : {0.5f, -0.5f, -1.5f}) {
            const uint32_t p = at(x, y);
            EXPECT_LT((p >> 16) & 0xff, 0x40u) << x << "," << y << " " << test::Hex(p);
            EXPECT_LT(p & 0xff, 0x40u) << x << "," << y << " " << test::Hex(p);
        }
    EXPECT_EQ(at(2.5f, 0.5f), at(3.5f, -1.5f)) << "one dark, all the way down";
    const uint32_t nearRim = at(2.5f, 1.95f), deep = at(2.5f, 1.05f);
    EXPECT_GT(nearRim & 0xff, deep & 0xff) << "the dark fades in under the rims";
}

} // namespace
} // namespace engine
