// The window kept from the last run: what the data folder's window.json holds comes back after a
// restart, and the place is fitted to the screens of the next start (one unplugged since, a smaller
// one), so the window is never opened out of reach.
#include "engine/app/WindowPlacement.hpp"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/Settings.hpp"

namespace engine {
namespace {

// Gives each test its own folder under the system's temporary directory. The test's name is part
// of the folder's name, so two tests running side by side never share a window.json. File() builds
// the path from the class's own file name, and TearDown removes the folder with all in it.
class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("window-placement-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Cleared before it is made: a run that stopped before TearDown could have left a
        // window.json here, and the first check of the restart test needs an empty folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path File() const { return dir / WindowPlacement::kFile; }
    std::filesystem::path dir;
};

TEST_F(WindowPlacementTest, TheSizePlaceAndFullscreenComeBackAfterARestart) {
    EXPECT_FALSE(WindowPlacement::Load(Settings(File())).has_value()) << "nothing kept yet";
    {
        // The block ends this Settings object before the file is read again, so the values checked
        // below come from the file and not from an object still in memory.
        Settings store(File());
        WindowPlacement p;
        p.width = 1000, p.height = 600, p.x = 1950, p.y = 40, p.placed = true, p.fullscreen = true;
        p.Save(store);
    }
    const auto back = WindowPlacement::Load(Settings(File())); // a new process reads the file anew
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 1000);
    EXPECT_EQ(back->height, 600);
    EXPECT_TRUE(back->placed);
    EXPECT_EQ(back->x, 1950);
    EXPECT_EQ(back->y, 40);
    EXPECT_TRUE(back->fullscreen);
    // Kept without a place, it is centred next time (no stale place left in the file).
    {
        Settings store(File());
        // Copied from the loaded placement, so x and y still hold 1950 and 40 when the flag is
        // cleared.
        WindowPlacement p = *back;
        p.placed = false;
        p.Save(store);
    }
    EXPECT_FALSE(WindowPlacement::Load(Settings(File()))->placed);
}

TEST_F(WindowPlacementTest, AFileWithoutAUsableSizeKeepsNothing) {
    // In turn: a zero width, a width that is text, no width at all though a place is given, and
    // negative sizes. Each must give an empty result, not an exception or a default size.
    for (const char* text : {R"({"width": 0, "height": 600})", R"({"width": "wide", "height": 600})",
                             R"({"height": 600, "x": 10, "y": 10})", R"({"width": -5, "height": -5})"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Opening it again truncates the text of the round before.
        std::ofstream(File()) << text;
        EXPECT_FALSE(WindowPlacement::Load(Settings(File())).has_value()) << text;
    }
}

TEST(WindowPlacementFit, ThePlaceIsFittedToTheScreensThereAreNow) {
    const std::vector<Rect> one{{0, 0, 1920, 1050}};
    // The second screen starts where the first ends, at x 1920, and is smaller both ways.
    const std::vector<Rect> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::vector<Rect> screens;
        WindowPlacement kept;
        // Whether the place still counts after fitting. Where it is false, x and y are not
        // compared.
        bool placed;
        int x, y, width, height;
    };
    const auto at = [](int x, int y, int w, int h) {
        WindowPlacement p;
        p.x = x, p.y = y, p.width = w, p.height = h, p.placed = true;
        return p;
    };
    // The sliver case leaves 1920 - 1880 = 40 of the window's 1000 units of width on the screen,
    // too little to keep the place. The size is fitted to the screen the window is on: at x 1920 a
    // 1920 by 1080 window becomes 1280 by 1024.
    const Case cases[] = {
        {"on the screen: as it was", one, at(200, 150, 1000, 600), true, 200, 150, 1000, 600},
        {"on the second screen: kept there", two, at(2100, 100, 1000, 600), true, 2100, 100, 1000, 600},
        {"the second screen gone: centred on the first", one, at(2100, 100, 1000, 600), false, 2100, 100, 1000, 600},
        {"only a sliver of its top on the screen: centred", one, at(1880, 100, 1000, 600), false, 1880, 100, 1000, 600},
        {"its top above the screen: centred", one, at(200, -400, 1000, 600), false, 200, -400, 1000, 600},
        {"larger than the screen: no larger than it", one, at(0, 0, 4000, 3000), true, 0, 0, 1920, 1050},
        {"larger than the second screen it is on: no larger than that one", two, at(1920, 0, 1920, 1080), true,
         1920, 0, 1280, 1024},
        {"tiny: the least size", one, at(10, 10, 20, 10), true, 10, 10, WindowPlacement::kMinWidth,
         WindowPlacement::kMinHeight},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = c.kept.FitTo(c.screens);
        EXPECT_EQ(p.placed, c.placed) << c.what;
        if (c.placed) {
            EXPECT_EQ(p.x, c.x) << c.what;
            EXPECT_EQ(p.y, c.y) << c.what;
        }
        EXPECT_EQ(p.width, c.width) << c.what;
        EXPECT_EQ(p.height, c.height) << c.what;
    }
    // No screens known: as it was.
    const WindowPlacement as = at(5, 6, 700, 500).FitTo({});
    EXPECT_TRUE(as.placed);
    EXPECT_EQ(as.x, 5);
    EXPECT_EQ(as.width, 700);
}

} // namespace
} // namespace engine
