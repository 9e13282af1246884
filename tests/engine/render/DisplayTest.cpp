// The display's life: pictures added to a page after it was uploaded, a display closed and opened
// again (sprites and glyphs upload anew), and the message when there is no display at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"
#include "tests/engine/render/SpriteRow.hpp"

namespace engine {
namespace {

// The centre pixel of each sprite.
std::vector<uint32_t> DrawOnDisplay(const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& shot) {
    return test::DrawSpriteRow(sprites, shot, 32);
}

TEST(DisplayTest, PicturesAddedAfterAnUploadAreDrawnToo) {
    test::TestDisplay();
    auto red = Sprite::Solid("red", 48, 48, Color{1, 0, 0, 1});
    EXPECT_EQ(DrawOnDisplay({red}, "upload-1"), (std::vector<uint32_t>{0xff0000}));
    auto green = Sprite::Solid("green", 48, 48, Color{0, 1, 0, 1});
    // The second draw tests a late addition only if green lands in the page that red has already
    // uploaded.
    ASSERT_EQ(green->Page(), red->Page()) << "both in one shared page";
    EXPECT_EQ(DrawOnDisplay({red, green}, "upload-2"), (std::vector<uint32_t>{0xff0000, 0x00ff00}));
}

TEST(DisplayTest, ReopeningTheDisplayUploadsSpritesAgain) {
    test::TestDisplay();
    auto blue = Sprite::Solid("blue", 48, 48, Color{0, 0, 1, 1});
    EXPECT_EQ(DrawOnDisplay({blue}, "reopen-before"), (std::vector<uint32_t>{0x0000ff}));
    uint64_t gen = Display::Generation();
    Display::Close();
    EXPECT_EQ(Display::Get(), nullptr);
    test::TestDisplay();
    // Closing and reopening together raise the generation by exactly one.
    EXPECT_EQ(Display::Generation(), gen + 1);
    EXPECT_EQ(DrawOnDisplay({blue}, "reopen-after"), (std::vector<uint32_t>{0x0000ff}));
}

TEST(DisplayTest, WithoutADisplayOpeningSaysHowToRunHeadless) {
    Display::Close();
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        // Copied into a string because setenv and unsetenv may invalidate the pointer from getenv.
        // The optional tells an unset variable from an empty one.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto driver = keep("SDL_VIDEODRIVER"), x = keep("DISPLAY"), wl = keep("WAYLAND_DISPLAY");
    // Asks for the X11 driver and then removes the display addresses, so opening has to fail even
    // on a desktop.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string message;
    try {
        Display::Open(DisplayOptions{});
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    // The environment is put back before the checks, so it is restored whatever they find, and the
    // headless opening below runs with the original values.
    restore("SDL_VIDEODRIVER", driver);
    restore("DISPLAY", x);
    restore("WAYLAND_DISPLAY", wl);
    // The message stays empty if Open does not throw, so this check fails in that case too.
    EXPECT_EQ(message, "no display; run with --headless");
    EXPECT_EQ(Display::Get(), nullptr);
    // TestDisplay returns a reference, so the call itself is the real test: it must open a display
    // after the failed attempt.
    EXPECT_NE(&test::TestDisplay(), nullptr) << "headless still opens afterwards";
}

TEST(DisplayTest, DrawingWithoutADisplayIsHarmless) {
    Display::Close();
    {
        // The inner block ends the world's life before the display is opened again.
        World w;
        w.CreateObject("Cam")->AddComponent<Camera>();
        auto* r = w.CreateObject("S")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Solid("s", 8, 8, Color::White()));
        w.Frame(1 / 60.0f);
        // The sprite lies in view of the camera, yet nothing is counted as drawn.
        EXPECT_EQ(RenderSystem::Of(w).LastDrawnCount(), 0);
        EXPECT_TRUE(r->IsVisible()) << "visibility is geometry, display or not";
    }
    // Leaves a display open again for tests that run later in the same process.
    test::TestDisplay();
}

} // namespace
} // namespace engine
