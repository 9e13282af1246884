// Levels with walkers played headless by the program with their recorded inputs: the walkers met
// on the way are crushed and counted, the others are passed by, and the hero reaches the exit hurt
// but alive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Starts the game program as a separate process for each recorded level and judges the run by its
// exit code and the JSON report it writes. The scene name picks the recorded input, the working
// directory and the command; the two numbers are what the report must show.
struct RunCase {
    const char* scene;
    int kills;
    int enemiesLeft;
};
class LevelWithWalkers : public ::testing::TestWithParam<RunCase> {};

TEST_P(LevelWithWalkers, TheRecordedRunCrushesTheWalkersOnItsWayAndCompletesTheLevel) {
    const RunCase& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("sb-walkers-run-" + std::string(c.scene) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.json", out = dir / "out.txt";
    const fs::path input = fs::path(SB_SOURCE_DIR) / "tests" / "levels" / (std::string(c.scene) + ".input");
    const std::string cmd = std::string(SB_GAME_EXE) + " --headless --scene " + c.scene + " --data-dir " +
                            (dir / "data").string() + " --frames 1000 --input " + input.string() + " --report " +
                            report.string() + " > " + out.string() + " 2>&1";
    // Returns only when the program has ended, so the output and the report can be read at once.
    const int status = std::system(cmd.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output.str();
    std::ifstream in(report);
    // With exceptions off, a missing or broken report gives a value that is no object, and the
    // next check fails with the program's output.
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << output.str();
    EXPECT_EQ(r["scene"], c.scene);
    EXPECT_EQ(r["level"]["state"], "completed");
    EXPECT_EQ(r["level"]["kills"], c.kills);
    EXPECT_EQ(r["level"]["enemiesLeft"], c.enemiesLeft);
    EXPECT_EQ(r["hero"]["alive"], true);
    EXPECT_LT(r["hero"]["health"].get<float>(), 3) << "a walker hurt the hero on the way";
    // Not reached after a failed ASSERT, so the output and report then stay on disk.
    fs::remove_all(dir);
}
// Test names may not contain a hyphen, hence the mapping; a further scene needs its own name
// there.
INSTANTIATE_TEST_SUITE_P(Levels, LevelWithWalkers,
                         ::testing::Values(RunCase{"1-2", 1, 0}, RunCase{"1-3", 1, 1}),
                         [](const auto& info) { return std::string(info.param.scene) == "1-2" ? "L1_2" : "L1_3"; });

} // namespace
