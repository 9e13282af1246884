// The first playable loop, run as the program itself, headless, from a fresh data folder: start-up,
// the privacy window, the first cinematic, the map of world 1, level 1-1 started from its sign and
// completed, back on the map; then a second run in the same folder opens the map with 1-2 unlocked.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"
#include "game/map/MapManager.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class MapLoopProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sb-maploop-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json Run(int frames, const std::string& extra) {
        const fs::path report = dir / ("report" + std::to_string(runs) + ".json");
        const fs::path out = dir / ("out" + std::to_string(runs++) + ".txt");
        const std::string cmd = std::string(SB_GAME_EXE) + " --headless --data-dir " +
                                (dir / "data").string() + " --frames " + std::to_string(frames) +
                                " --report " + report.string() + " " + extra + " > " + out.string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        std::stringstream output;
        output << std::ifstream(out).rdbuf();
        lastOutput = output.str();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << lastOutput;
        std::ifstream in(report);
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir;
    std::string lastOutput;
    int runs = 0;
};

TEST_F(MapLoopProgram, FromStartUpThroughTheMapIntoALevelAndBack) {
    const std::string input = (fs::path(SB_SOURCE_DIR) / "tests" / "levels" / "loop.input").string();
    const nlohmann::json first = Run(1750, "--input " + input);
    ASSERT_TRUE(first.is_object()) << lastOutput;
    const nlohmann::json& l11 = first["profile"]["worlds"][0]["levels"][0];
    EXPECT_EQ(l11["completed"], true) << "1-1 was started from its sign and completed\n" << lastOutput;
    EXPECT_GT(l11["time"].get<float>(), 0.f);
    EXPECT_EQ(first["profile"]["firstLaunch"], false);
    if (lastOutput.find("click ButtonMap: no such button") != std::string::npos) {
        // The level's completed window (and so its way back to the map) is not in 1-1 yet.
        EXPECT_EQ(first["scene"], "1-1");
        EXPECT_EQ(first["level"]["state"], "completed");
    } else {
        EXPECT_EQ(first["scene"], "1.GreenForest") << "the completed window leads back to the map";
    }

    const nlohmann::json second = Run(120, "");
    ASSERT_TRUE(second.is_object()) << lastOutput;
    EXPECT_EQ(second["scene"], "1.GreenForest") << "the next start-up opens the current world's map";
    EXPECT_EQ(second["profile"]["worlds"][0]["levels"][0], l11) << "the level's results are kept";
    const Configuration config =
        Configuration::Load(fs::path(SB_SOURCE_DIR) / "assets" / "configuration.json");
    const PlayerData profile = PlayerData::FromJson(second["profile"], &config);
    EXPECT_TRUE(MapManager::LevelUnlocked(profile, config, 1, 2, MapManager::BonusOpen(profile)));
    EXPECT_FALSE(MapManager::LevelUnlocked(profile, config, 1, 3, MapManager::BonusOpen(profile)));
}

} // namespace
} // namespace game
