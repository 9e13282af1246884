/*
 * Checks how ParseCommandLine turns a list of arguments, without the program name, into options or
 * an error text. An empty error means success, so the tests look at it before they rely on the
 * options. One full line covers the values read, two tests cover the screenshot syntax, and a
 * table of bad lines checks that the message names the option at fault.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.hpp"

namespace engine {
namespace {

TEST(CommandLineTest, EveryOptionIsRead) {
    auto r = ParseCommandLine({"--scene", "1-1", "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--headless", "--frames", "600", "--input",
                               "in.txt", "--screenshot", "shot.png@120", "--report", "r.json", "--lang", "ru",
                               "--window", "800x450", "--fullscreen", "--seed", "7", "--debug-draw"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_EQ(o.scene, "1-1");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    // seedGiven is kept apart from the seed's value, so a given seed can be told from a default.
    EXPECT_TRUE(o.headless && o.fullscreen && o.debugDraw && o.seedGiven);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.screenshots.size(), 1u);
    // "shot.png@120" is split at the @ into file and frame.
    EXPECT_EQ(o.screenshots[0].file, "shot.png");
    EXPECT_EQ(o.screenshots[0].frame, 120);
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_EQ(o.lang, "ru");
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 450);
    EXPECT_EQ(o.seed, 7u);
}

TEST(CommandLineTest, ScreenshotWithoutFrameMeansTheLastFrame) {
    auto r = ParseCommandLine({"--screenshot", "a@b/shot.png"});
    // "@b/shot.png" is not a frame number.
    EXPECT_NE(r.error, "");
    r = ParseCommandLine({"--screenshot", "shot.png"});
    EXPECT_EQ(r.error, "");
    ASSERT_EQ(r.options.screenshots.size(), 1u);
    // -1 stands for the last frame, since real frame numbers start at 1.
    EXPECT_EQ(r.options.screenshots[0].frame, -1);
}

TEST(CommandLineTest, EveryScreenshotGivenIsKeptInOrder) {
    auto r = ParseCommandLine({"--screenshot", "a.png@60", "--screenshot", "b.png@120", "--screenshot", "last.png"});
    ASSERT_EQ(r.error, "");
    const auto& s = r.options.screenshots;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].file, "a.png");
    EXPECT_EQ(s[0].frame, 60);
    EXPECT_EQ(s[1].file, "b.png");
    EXPECT_EQ(s[1].frame, 120);
    EXPECT_EQ(s[2].file, "last.png");
    EXPECT_EQ(s[2].frame, -1);
}

TEST(CommandLineTest, BadLinesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Covers an unknown option, missing values, text where a number belongs, values out of range,
    // and an option standing where a value should be. In the last case the first screenshot is
    // valid, so the error must come from the second, which has no file name.
    for (const Case& c : {Case{{"--frobnicate"}, "--frobnicate"}, Case{{"--frames"}, "--frames"},
                          Case{{"--frames", "ten"}, "--frames"}, Case{{"--frames", "0"}, "--frames"},
                          Case{{"--window", "big"}, "--window"}, Case{{"--window", "10x10"}, "--window"},
                          Case{{"--seed", "-x"}, "--seed"}, Case{{"--scene", "--headless"}, "--scene"},
                          Case{{"--screenshot", "x.png@0"}, "--screenshot"}, Case{{"--assets"}, "--assets"},
                          Case{{"--screenshot", "a.png@5", "--screenshot", "@6"}, "--screenshot"}}) {
        auto r = ParseCommandLine(c.args);
        // A line that was wrongly accepted fails here too: its error is empty and mentions
        // nothing.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

} // namespace
} // namespace engine
