// The first playable loop, run as the program itself, headless, from a fresh data folder: start-up,
// the privacy window, the first cinematic, the map of world 1, level 1-1 started from its sign and
// completed, back on the map; then a second run in the same folder opens the map with 1-2 unlocked.
#include <filesystem>
#include <string>

#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"
#include "game/map/MapManager.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

using MapLoopProgram = testing::ProgramRun;

TEST_F(MapLoopProgram, FromStartUpThroughTheMapIntoALevelAndBack) {
    const nlohmann::json first = Run(1750, "", "--input " + Source("tests/levels/loop.input"));
    ASSERT_TRUE(first.is_object()) << lastOutput;
    const nlohmann::json& l11 = first["profile"]["worlds"][0]["levels"][0];
    EXPECT_EQ(l11["completed"], true) << "1-1 was started from its sign and completed\n" << lastOutput;
    EXPECT_GT(l11["time"].get<float>(), 0.f);
    EXPECT_EQ(first["profile"]["firstLaunch"], false);
    EXPECT_EQ(lastOutput.find("no such button"), std::string::npos) << lastOutput;
    EXPECT_EQ(first["scene"], "1.GreenForest") << "the completed window leads back to the map";

    const nlohmann::json second = Run(120);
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
