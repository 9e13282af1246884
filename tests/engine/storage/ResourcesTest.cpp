/*
 * Checks how Resources turns a relative path into a file under the assets folder. The fixture
 * builds a small tree in a temporary folder, points the process-wide assets folder at it and puts
 * the old one back afterwards; the last test runs without the fixture and needs that old folder.
 */
#include "engine/storage/Resources.hpp"

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/storage/AtomicFile.hpp"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("sb-res-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(WriteFileAtomic(dir / "Text" / "en.json", "{}"));
        ASSERT_TRUE(WriteFileAtomic(dir / "Text" / "pp_en.txt", "policy"));
        ASSERT_TRUE(WriteFileAtomic(dir / "scenes" / "1.GreenForest.json", "map"));
        ASSERT_TRUE(WriteFileAtomic(dir / "sprites" / "a.svg", "<svg/>"));
        ASSERT_TRUE(WriteFileAtomic(dir / "plain", "no extension"));
        // Must be read before the next line replaces it.
        previous = Resources::AssetsDir();
        Resources::SetAssetsDir(dir);
    }
    void TearDown() override {
        Resources::SetAssetsDir(previous);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, previous;
};

TEST_F(ResourcesTest, FindsByPathWithOrWithoutExtension) {
    // The dot in 1.GreenForest belongs to the name, so .json has to be added after it, not put in
    // place of .GreenForest.
    const std::pair<const char*, const char*> cases[] = {
        {"Text/en", "Text/en.json"},        {"Text/pp_en", "Text/pp_en.txt"},
        {"Text/en.json", "Text/en.json"},   {"scenes/1.GreenForest", "scenes/1.GreenForest.json"},
        {"sprites/a.svg", "sprites/a.svg"}, {"plain", "plain"},
    };
    for (const auto& [path, file] : cases) {
        auto found = Resources::Find(path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(*found, dir / file) << path;
    }
    EXPECT_EQ(Resources::LoadText("Text/pp_en"), "policy");
}

TEST_F(ResourcesTest, MissingOrEscapingPathsAreNotFound) {
    // A folder is not a result, and sprites/a fails although a.svg exists: that extension must be
    // written out.
    for (const char* path : {"Text/de", "", "Text", "../sb-res", "/etc/passwd", "Text/../../x", "sprites/a"})
        EXPECT_FALSE(Resources::Find(path).has_value()) << path;
    EXPECT_FALSE(Resources::LoadText("Text/de").has_value());
}

TEST(Resources, DefaultAssetsAreTheProjectsOwn) {
    EXPECT_TRUE(Resources::Find("configuration").has_value());
    EXPECT_TRUE(Resources::LoadText("Text/ru").has_value());
}

} // namespace
} // namespace engine
