// Atlas pages hold their pixels once: a page is as tall as what it holds, gives its pixels to the
// texture at the first draw, takes later pictures that fit straight into the texture, and rebuilds
// its pixels from the pictures' sources when the texture is lost (a new display).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/AtlasPage.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"
#include "tests/engine/render/SpriteRow.hpp"

namespace engine {
namespace {

// A pixel near the bottom centre of each sprite.
std::vector<uint32_t> DrawRow(const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& shot) {
    return test::DrawSpriteRow(sprites, shot, 4);
}

void ReopenDisplay() {
    Display::Close();
    test::TestDisplay();
}

TEST(AtlasPageTest, APageIsAsLargeAsWhatItHoldsAndGivesItsPixelsToTheTexture) {
    test::TestDisplay();
    AtlasPage::ResetShared();
    auto red = Sprite::Solid("page-red", 48, 48, Color{1, 0, 0, 1});
    AtlasPage* page = red->Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Width(), AtlasPage::DefaultSize) << "as wide as a page, for pictures loaded later";
    EXPECT_EQ(page->Height(), AtlasPage::GrowStep) << "as tall as 48 px and its padding";
    EXPECT_TRUE(page->HoldsPixels()) << "nothing uploaded yet";
    EXPECT_EQ(DrawRow({red}, "page-once-1"), (std::vector<uint32_t>{0xff0000}));
    EXPECT_FALSE(page->HoldsPixels()) << "the texture holds the pixels now";

    EXPECT_EQ(page->Height(), AtlasPage::GrowStep) << "the size it was uploaded at";

    // Later pictures that fit its last shelf go straight into the texture; a taller one goes to
    // another page.
    auto white = Sprite::Solid("page-white", 8, 8, Color{1, 1, 1, 1});
    auto green = Sprite::Solid("page-green", 48, 48, Color{0, 1, 0, 1});
    auto taller = Sprite::Solid("page-tall-late", 20, 80, Color{0, 0, 1, 1});
    EXPECT_EQ(white->Page(), page);
    EXPECT_EQ(green->Page(), page);
    EXPECT_NE(taller->Page(), page);
    EXPECT_EQ(page->Height(), AtlasPage::GrowStep);
    EXPECT_FALSE(page->HoldsPixels());
    EXPECT_EQ(DrawRow({red, white, green, taller}, "page-once-2"),
              (std::vector<uint32_t>{0xff0000, 0xffffff, 0x00ff00, 0x0000ff}));

    // Pictures packed before the first draw share the page as it grows.
    AtlasPage::ResetShared();
    auto wide = Sprite::Solid("page-wide", 1500, 20, Color{1, 1, 0, 1});
    auto tall = Sprite::Solid("page-tall", 20, 300, Color{0, 1, 1, 1});
    EXPECT_EQ(wide->Page(), tall->Page()) << "a big picture shares its page";
    EXPECT_EQ(wide->Page()->Height(), 320) << "300 px and the padding, in steps of 64";
    auto huge = Sprite::Solid("page-huge", 2100, 10, Color{1, 1, 1, 1});
    EXPECT_EQ(huge->Page()->Width(), 2100 + 2 * AtlasPage::Padding) << "a page of its own, of its size";
    AtlasPage::ResetShared();
}

TEST(AtlasPageTest, ALostTextureIsRebuiltFromThePicturesSources) {
    test::TestDisplay();
    AtlasPage::ResetShared();
    auto svg = Sprite::Load(test::Fixture("red.svg"));
    auto region = Sprite::Region(test::Fixture("sheet.svg"), {64, 0, 64, 64});
    auto solid = Sprite::Solid("rebuild-blue", 48, 48, Color{0, 0, 1, 1});
    std::vector<uint32_t> want{0xff0000, 0x00ff00, 0x0000ff};
    ASSERT_EQ(DrawRow({svg, region, solid}, "rebuild-before"), want);
    ReopenDisplay();
    EXPECT_EQ(DrawRow({svg, region, solid}, "rebuild-after"), want);
    EXPECT_FALSE(svg->Page()->HoldsPixels()) << "rebuilt, uploaded and freed again";
    // A picture added while the page has no pixels anywhere is drawn with the rest.
    ReopenDisplay();
    auto late = Sprite::Solid("rebuild-late", 4, 4, Color{1, 1, 1, 1});
    EXPECT_EQ(late->Page(), solid->Page());
    EXPECT_EQ(DrawRow({svg, region, solid, late}, "rebuild-late"),
              (std::vector<uint32_t>{0xff0000, 0x00ff00, 0x0000ff, 0xffffff}));
    AtlasPage::ResetShared();
}

TEST(AtlasPageTest, APictureWhoseFileWentAwayIsRebuiltMagentaAndSaysSo) {
    test::TestDisplay();
    AtlasPage::ResetShared();
    auto dir = std::filesystem::path(SB_BINARY_DIR) / "render-tests";
    std::filesystem::create_directories(dir);
    auto file = dir / "gone.svg";
    std::filesystem::copy_file(std::filesystem::path(SB_SOURCE_DIR) / "tests/engine/render/fixtures/red.svg", file,
                               std::filesystem::copy_options::overwrite_existing);
    auto gone = Sprite::Load(std::filesystem::relative(file, AssetsDir()).generic_string());
    ASSERT_EQ(DrawRow({gone}, "gone-before"), (std::vector<uint32_t>{0xff0000}));
    ASSERT_FALSE(gone->Page()->HoldsPixels());
    std::filesystem::remove(file);
    std::vector<std::string> lines;
    auto previous = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    ReopenDisplay();
    auto after = DrawRow({gone}, "gone-after");
    SetLogSink(previous);
    EXPECT_EQ(after, (std::vector<uint32_t>{0xff00ff}));
    bool said = false;
    for (auto& l : lines)
        said |= l.find("could not be drawn again") != std::string::npos;
    EXPECT_TRUE(said) << "the lost picture is reported";
    AtlasPage::ResetShared();
}

TEST(AtlasPageTest, GlyphPagesGrowWithTheGlyphsInUseAndSurviveANewDisplay) {
    test::TestDisplay();
    auto font = Font::Load(Font::DefaultPath);
    TextStyle st;
    st.size = 37; // a size no other test uses: a fresh face
    TextLayout layout;
    font->Layout("Ab", st, 0, layout);
    ASSERT_FALSE(layout.quads.empty());
    AtlasPage* page = layout.quads[0].page;
    EXPECT_LE(page->Height(), 64) << "two glyphs: one shelf, not a whole page";

    auto inkOf = [&](const std::string& name) {
        World w;
        auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
        cam->orthographicSize = test::OrthoFor64;
        cam->backgroundColor = Color::Black();
        RenderSystem::Of(w).AddOverlay(0, [&](DrawContext& ctx) {
            ctx.DrawTextScreen(*font, "Ab", {100, 100, 300, 80}, st);
        });
        w.Frame(1 / 60.0f);
        test::Shot s(name);
        return s.CountNot(0x000000, 100, 100, 400, 180);
    };
    int before = inkOf("glyphs-before");
    ASSERT_GT(before, 100);
    EXPECT_FALSE(page->HoldsPixels());
    ReopenDisplay();
    EXPECT_EQ(inkOf("glyphs-after"), before);
}

} // namespace
} // namespace engine
