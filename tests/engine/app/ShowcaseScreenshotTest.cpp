// The showcase scene rendered headless to a PNG: not blank, and known places have the colours
// they should.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "engine/core/Assets.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

struct Pixel {
    int r, g, b;
};

TEST(ShowcaseScreenshot, RendersTheSceneWithItsKnownColours) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    Project::EnsureLoaded();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    auto shot = std::filesystem::path(SB_BINARY_DIR) / "showcase.png";
    {
        World world;
        DisplayOptions d;
        d.width = 1280;
        d.height = 720;
        d.headless = true;
        Display& display = Display::Open(d);
        Input::Of(world).SetWindowSize(display.WindowSize());
        world.AddSystem(Phase::PreUpdate, [&world] { Input::Of(world).BeginFrame(); });
        RenderSystem::Of(world);
        UiSystem::Of(world);
        RegisterTiledScenes(world);
        world.LoadSceneNow("dev/showcase");
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
        display.SavePngAtPresent(shot.string());
        world.Frame(1 / 60.0f);
        world.Shutdown();
    }
    Display::Close();
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(img->w, 1280);
    ASSERT_EQ(img->h, 720);
    auto at = [img](int x, int y) {
        auto* p = static_cast<uint8_t*>(img->pixels) + y * img->pitch + x * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    // The sky behind everything is the camera's background (#8fd3ff) in the top corner.
    Pixel sky = at(8, 8);
    EXPECT_NEAR(sky.r, 0x8f, 12);
    EXPECT_NEAR(sky.g, 0xd3, 12);
    EXPECT_NEAR(sky.b, 0xff, 12);
    // The soil of the ground rows at the bottom centre is brown: red over green over blue.
    Pixel soil = at(640, 712);
    EXPECT_GT(soil.r, soil.g);
    EXPECT_GT(soil.g, soil.b);
    // The missing sprite draws as the magenta marker somewhere; and the picture has many colours.
    bool magenta = false;
    std::set<uint32_t> colours;
    for (int y = 0; y < img->h; y += 3)
        for (int x = 0; x < img->w; x += 3) {
            Pixel p = at(x, y);
            if (p.r > 230 && p.g < 30 && p.b > 230) magenta = true;
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b));
        }
    EXPECT_TRUE(magenta);
    EXPECT_GT(colours.size(), 200u);
    SDL_FreeSurface(img);
}

} // namespace
} // namespace engine
