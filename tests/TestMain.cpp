#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    // Tests never open a real window or sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Nor share the cache of rasterised pictures with the player or another test program: each
    // test program (and the programs it starts) has a fresh one, removed at the end.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "scrollbound-test-cache-XXXXXX").string();
    char* cache = pattern.data();
    bool ownCache = mkdtemp(cache) != nullptr;
    if (ownCache) setenv("XDG_CACHE_HOME", cache, 1);
    // A missing sprite, sound, controller or text fails a test (and every program a test runs)
    // instead of showing a stand-in; tests of the stand-ins turn it off for their scope.
    setenv("SCROLLBOUND_STRICT_ASSETS", "1", 1);
    ::testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (ownCache) std::filesystem::remove_all(cache, ec);
    return status;
}
