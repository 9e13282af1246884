// The SVG size reader on good and hostile root elements, the raster caps, and broken pictures
// loaded as sprites: never an exception or a crash, always one line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SvgSize.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

// Checks three layers in turn: the reader that takes width and height from SVG text, the function
// that shrinks the raster scale to fit the caps, and Sprite::Load on files written to a temporary
// folder. The reader returns an empty string on success and a message on refusal, with the size
// passed back through references. At the sprite level a refusal becomes a marker and one log line,
// while a picture that is merely large keeps its stated size.
struct SizeCase {
    const char* name;
    std::string text;
    float w, h; // 0: refused
};

TEST(SvgSize, ReadsWidthAndHeightElseTheViewBoxAndRefusesTheRest) {
    // Puts the size after 30000 other characters, so a reader that looks only at the start of the
    // tag would miss it.
    const std::string longTag = "<svg " + std::string(30000, 'a') + " width=\"4\" height=\"5\">";
    // A view box gives its third and fourth numbers, so "-5,-5, 10,20" is 10 by 20. With an
    // unclosed quote the value runs on to the next quote, making the width "10 height=", which is
    // refused.
    const SizeCase cases[] = {
        {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)", 64, 32},
        {"px and spaces", "<svg width = ' 12.5px ' height=\"8 px\">", 12.5f, 8},
        {"px", R"(<svg width="12.5px" height="8px">)", 12.5f, 8},
        {"view box", R"(<svg viewBox="0 0 100 50">)", 100, 50},
        {"view box with commas", R"(<svg viewBox="-5,-5, 10,20">)", 10, 20},
        {"percent falls back", R"(<svg width="100%" height="100%" viewBox="0 0 30 40">)", 30, 40},
        {"after a declaration", "<?xml version=\"1.0\"?>\n<!-- c -->\n<svg\nwidth=\"3\"\nheight=\"4\">", 3, 4},
        {"svgz is not svg", R"(<svgfoo width="3" height="4"><svg width="5" height="6">)", 5, 6},
        {"a dot", R"(<svg width="." height=".">)", 0, 0},
        {"sixty digits", "<svg width=\"" + std::string(60, '9') + "\" height=\"1\">", 0, 0},
        {"sixty digits in the view box", "<svg viewBox=\"0 0 " + std::string(60, '9') + " 1\">", 0, 0},
        {"a long root tag", longTag, 4, 5},
        {"huge", R"(<svg width="24000" height="24000">)", 0, 0},
        {"zero", R"(<svg width="0" height="10">)", 0, 0},
        {"negative view box", R"(<svg viewBox="0 0 -1 5">)", 0, 0},
        {"not a number", R"(<svg width="nan" height="inf">)", 0, 0},
        {"short view box", R"(<svg viewBox="0 0 10">)", 0, 0},
        {"unclosed quote", R"(<svg width="10 height="10">)", 0, 0},
        {"unclosed tag", R"(<svg width="10" height="10")", 0, 0},
        {"no svg", R"(<html width="10" height="10">)", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const SizeCase& c : cases) {
        // Starting from -1 shows up a reader that reports success without writing the size.
        float w = -1, h = -1;
        const std::string error = SvgSize(c.text, w, h);
        if (c.w > 0) {
            EXPECT_EQ(error, "") << c.name;
            // Exact comparison works because the expected values, 12.5 among them, have exact
            // float forms.
            EXPECT_EQ(w, c.w) << c.name;
            EXPECT_EQ(h, c.h) << c.name;
        } else {
            EXPECT_NE(error, "") << c.name << ": " << w << " x " << h;
        }
    }
}

TEST(SvgSize, RasterScaleKeepsToTheFixedCapsWithOrWithoutARendererLimit) {
    // 128 by 64 pixels fit under the caps, so the requested scale comes back unchanged.
    EXPECT_EQ(SvgRasterScale(64, 32, 2), 2);
    // Past the fixed side cap with no renderer limit (the headless software renderer reports none).
    EXPECT_FLOAT_EQ(SvgRasterScale(16000, 10, 1) * 16000, kSvgMaxRasterSide);
    // Past the area cap.
    const float s = SvgRasterScale(8000, 8000, 1);
    // At scale 1 this would be 64 million pixels; the factor 1.001 leaves room for float rounding.
    EXPECT_LE(8000 * s * 8000 * s, kSvgMaxRasterArea * 1.001f);
    // The renderer's limit, less the room asked for, when it is the smaller.
    EXPECT_FLOAT_EQ(SvgRasterScale(3000, 100, 1, 2048, 2048, 4) * 3000, 2044);
}

TEST(SvgSize, BrokenPicturesLoadAsOneLineNamingTheFileNeverACrash) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    test::TestDisplay();
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("sb-svg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Removes the folder on every way out, including the early return of a failed ASSERT.
    struct Cleanup {
        std::filesystem::path dir;
        ~Cleanup() { std::filesystem::remove_all(dir); }
    } cleanup{dir};
    // Closes the svg element that each entry opens with its own root tag.
    const std::string body = "<rect width=\"10\" height=\"10\" fill=\"#a05030\"/></svg>";
    const std::pair<const char*, std::string> files[] = {
        {"dot.svg", "<svg width=\".\" height=\"4\">" + body},
        {"digits.svg", "<svg width=\"" + std::string(60, '9') + "\" height=\"4\">" + body},
        {"long.svg", "<svg " + std::string(30000, 'a') + "=\"1\">" + body},
        {"huge.svg", "<svg width=\"24000\" height=\"24000\">" + body},
        // The rasteriser reads past a one-stop gradient's stops.
        {"one-stop.svg", "<svg width=\"10\" height=\"10\"><defs><linearGradient id=\"g\"><stop offset=\"1\"/>"
                         "</linearGradient></defs><rect width=\"10\" height=\"10\" fill=\"url(#g)\"/></svg>"},
    };
    for (const auto& [name, text] : files) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir / name) << text;
        std::vector<std::string> lines;
        auto old = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
        auto sprite = Sprite::Load((dir / name).string());
        // Put back before the first ASSERT: an early return would otherwise leave a sink that
        // refers to the destroyed lines.
        SetLogSink(std::move(old));
        ASSERT_TRUE(sprite) << name;
        EXPECT_TRUE(sprite->IsMarker()) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_NE(lines[0].find((dir / name).string()), std::string::npos) << lines[0];
    }
    // Large but within the caps: rasterised smaller, drawn at its size.
    std::ofstream(dir / "large.svg") << "<svg width=\"12000\" height=\"3000\">" + body;
    auto large = Sprite::Load((dir / "large.svg").string());
    EXPECT_FALSE(large->IsMarker());
    // The size is still the file's own, whatever scale the raster was made at, so layout does not
    // depend on the caps.
    EXPECT_EQ(large->SizePixels(), Vec2(12000, 3000));
}

} // namespace
} // namespace engine
