// The cache of rasterised pictures: a second load reads the entry instead of rasterising; a
// missing, stale or corrupt entry is never trusted (the picture is rasterised again and the entry
// rewritten); a cache folder that cannot be written costs one log line and nothing else; the
// background warm-up writes the entries loads will read.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/render/AtlasPage.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::TestDisplay();
        previous = RasterCache::Dir();
        dir = fs::path(SB_BINARY_DIR) / "render-tests" /
              (std::string("cache-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        RasterCache::SetDir(dir);
        AtlasPage::ResetShared(); // fresh pages hold their pixels until drawn: PixelOf reads them
        int side = int(std::lround(64 * test::TestDisplay().PixelScale()));
        key = RasterCache::Key(*ReadFile(fs::path(SB_SOURCE_DIR) / "tests/engine/render/fixtures/red.svg"), side, side);
    }
    void TearDown() override {
        RasterCache::SetDir(previous);
        AssetCache<Sprite>::Clear();
        AtlasPage::ResetShared();
    }

    // A fresh load of the red fixture (not the one cached in memory).
    std::shared_ptr<Sprite> LoadRed() {
        AssetCache<Sprite>::Clear();
        return Sprite::Load(test::Fixture("red.svg"));
    }

    // The centre pixel of a sprite that has not been drawn yet, as 0xRRGGBB.
    static uint32_t PixelOf(const Sprite& s) {
        SDL_Surface* px = s.Page() ? s.Page()->Surface() : nullptr;
        if (!px) return 0xdeadbe;
        const Rect& r = s.PageRect();
        int x = int(r.x + r.w / 2), y = int(r.y + r.h / 2);
        auto* p = static_cast<const uint8_t*>(px->pixels) + y * px->pitch + x * 4;
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }

    static SDL_Surface* Filled(int side, uint8_t r, uint8_t g, uint8_t b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        return s;
    }

    fs::path previous, dir;
    uint64_t key = 0;
};

TEST_F(RasterCacheTest, ASecondLoadReadsTheEntryInsteadOfRasterising) {
    EXPECT_EQ(PixelOf(*LoadRed()), 0xff0000u);
    ASSERT_TRUE(fs::exists(RasterCache::EntryPath(key))) << "the first load keeps its pixels";
    // A sound entry is believed: replace it by green pixels and the next load shows green.
    SDL_Surface* green = Filled(int(std::lround(64 * test::TestDisplay().PixelScale())), 0, 255, 0);
    ASSERT_TRUE(RasterCache::Store(key, green));
    SDL_FreeSurface(green);
    EXPECT_EQ(PixelOf(*LoadRed()), 0x00ff00u);
    EXPECT_NE(RasterCache::Key("<svg/>", 64, 64), RasterCache::Key("<svg/>", 64, 65)) << "the size is in the key";
    EXPECT_NE(RasterCache::Key("<svg/>", 64, 64), RasterCache::Key("<svg />", 64, 64)) << "so is every byte";
}

TEST_F(RasterCacheTest, AMissingStaleOrCorruptEntryIsRasterisedAgainAndRewritten) {
    LoadRed();
    auto entry = RasterCache::EntryPath(key);
    const std::string good = *ReadFile(entry);
    // Another picture's sound entry, for the stale case.
    SDL_Surface* blue = Filled(8, 0, 0, 255);
    ASSERT_TRUE(RasterCache::Store(key + 1, blue));
    SDL_FreeSurface(blue);
    const std::string other = *ReadFile(RasterCache::EntryPath(key + 1));
    auto patched = [&](size_t at, char c) {
        std::string s = good;
        s[at] ^= c;
        return s;
    };
    struct Case {
        const char* name;
        std::function<std::string()> content; // nullptr content: no file at all
        bool remove = false;
    };
    const Case cases[] = {
        {"missing", nullptr, true},
        {"empty", [] { return std::string(); }},
        {"cut off in the header", [&] { return good.substr(0, 20); }},
        {"cut off in the pixels", [&] { return good.substr(0, good.size() / 2); }},
        {"bytes after the pixels", [&] { return good + "x"; }},
        {"a pixel changed", [&] { return patched(good.size() - 3, 0x40); }},
        {"another picture's entry", [&] { return other; }},
        {"another format version", [&] { return patched(8, 0x01); }},
        {"a wrong width", [&] { return patched(12, 0x01); }},
        {"not an entry at all", [] { return std::string(5000, 'z'); }},
    };
    for (const Case& c : cases) {
        if (c.remove)
            fs::remove(entry);
        else
            ASSERT_TRUE(WriteFileAtomic(entry, c.content())) << c.name;
        EXPECT_EQ(RasterCache::Find(key), nullptr) << c.name << ": not trusted";
        EXPECT_EQ(PixelOf(*LoadRed()), 0xff0000u) << c.name << ": rasterised again";
        EXPECT_EQ(ReadFile(entry), good) << c.name << ": the entry is rewritten";
    }
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenCostsOneLogLine) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "in the way";
    RasterCache::SetDir(dir / "file" / "cache");
    std::vector<std::string> lines;
    auto prev = SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    auto red = LoadRed();
    auto sheet = Sprite::Region(test::Fixture("sheet.svg"), {0, 0, 64, 64});
    SetLogSink(prev);
    EXPECT_EQ(PixelOf(*red), 0xff0000u);
    EXPECT_EQ(PixelOf(*sheet), 0x0000ffu);
    int said = 0;
    for (auto& l : lines)
        said += l.find("cannot keep rasterised pictures") != std::string::npos;
    EXPECT_LE(said, 1) << "once a run, not once a picture";
}

TEST_F(RasterCacheTest, AWarmUpWritesTheEntriesLoadsWillRead) {
    auto folder = dir / "pictures";
    auto fixtures = fs::path(SB_SOURCE_DIR) / "tests/engine/render/fixtures";
    fs::create_directories(folder / "sub");
    fs::copy_file(fixtures / "red.svg", folder / "sub" / "red.svg");
    fs::copy_file(fixtures / "broken.svg", folder / "broken.svg");
    std::ofstream(folder / "notes.txt") << "not a picture";
    RasterCache::WarmUp(folder, test::TestDisplay().PixelScale(), 0, 0, 0);
    RasterCache::FinishWarmUp();
    SDL_Surface* warmed = RasterCache::Find(key);
    ASSERT_NE(warmed, nullptr) << "the entry a load of the red picture reads";
    SDL_FreeSurface(warmed);
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir / "raster"))
        entries += e.path().extension() == ".rgba";
    EXPECT_EQ(entries, 1) << "the broken picture and the text file are left alone";
    EXPECT_EQ(PixelOf(*LoadRed()), 0xff0000u);
}

} // namespace
} // namespace engine
