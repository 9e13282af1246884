// A display that does not rasterise (headless replays nobody looks at): the frames still do all
// their drawing work but leave the pixels alone, except a frame a screenshot was asked for, which
// comes out as it would have with rasterising on.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

class RasterizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = &test::TestDisplay();
        auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
        cam->orthographicSize = test::OrthoFor64;
        cam->backgroundColor = Color::Black();
        sprite = world.CreateObject("S")->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Solid("rasterize-red", 48, 48, Color{1, 0, 0, 1}));
        sprite->object().SetPosition(Vec2{0, 0});
    }
    void TearDown() override { display->SetRasterize(true); }

    // A point of the sprite when it stands at the origin (its pivot is at its bottom centre).
    uint32_t Centre() {
        Color c = display->ReadPixel(test::ScreenW / 2, test::ScreenH / 2 - 16);
        auto byte = [](float v) { return uint32_t(v * 255 + 0.5f); };
        return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    }

    Display* display = nullptr;
    World world;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(RasterizeTest, OffTheFrameIsDrawnButNoPixelChanges) {
    world.Frame(1 / 60.0f);
    ASSERT_EQ(Centre(), 0xff0000u) << "rasterising, the sprite shows";
    int quads = display->Context().Stats().quads;
    ASSERT_GT(quads, 0);

    display->SetRasterize(false);
    sprite->object().SetPosition(Vec2{3, 0}); // away from the centre: a drawn frame would show black there
    world.Frame(1 / 60.0f);
    EXPECT_FALSE(display->Rasterizing());
    EXPECT_EQ(Centre(), 0xff0000u) << "the pixels are still those of the last rasterised frame";
    EXPECT_EQ(display->Context().Stats().quads, quads) << "the draw calls still did their work";
    EXPECT_GT(display->Context().Stats().batches, 0);
}

TEST_F(RasterizeTest, AFrameAskedForAScreenshotIsRasterisedAsEver) {
    world.Frame(1 / 60.0f);
    test::Shot reference("rasterize-reference");
    sprite->object().SetPosition(Vec2{-3, 0});
    world.Frame(1 / 60.0f); // rasterised: the centre goes black, the red sits 3 units left

    display->SetRasterize(false);
    sprite->object().SetPosition(Vec2{0, 0});
    world.Frame(1 / 60.0f);
    EXPECT_EQ(Centre(), 0x000000u) << "not rasterised: the older frame stays";

    auto path = (std::filesystem::path(SB_BINARY_DIR) / "render-tests" / "rasterize-asked.png").string();
    display->SavePngAtPresent(path);
    world.Frame(1 / 60.0f);
    EXPECT_TRUE(std::filesystem::exists(path));
    test::Shot asked("rasterize-asked-readback");
    int differing = 0;
    for (int y = 0; y < test::ScreenH; ++y)
        for (int x = 0; x < test::ScreenW; ++x)
            differing += asked.At(x, y) != reference.At(x, y);
    EXPECT_EQ(differing, 0) << "the same picture as the frame drawn with rasterising on";
    EXPECT_EQ(asked.At(test::ScreenW / 2, test::ScreenH / 2 - 16), 0xff0000u);

    world.Frame(1 / 60.0f);
    EXPECT_FALSE(display->Rasterizing()) << "the next frame without a screenshot skips again";
}

} // namespace
} // namespace engine
