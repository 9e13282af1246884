// Level 1-2 played headless by the program with its recorded input: the walker on the plateau is
// met, crushed and counted, and the hero still reaches the exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(LevelWithWalkers, TheRecordedRunCrushesTheWalkerAndCompletesTheLevel) {
    const fs::path dir = fs::temp_directory_path() / ("sb-walkers-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.json", out = dir / "out.txt";
    const fs::path input = fs::path(SB_SOURCE_DIR) / "tests" / "levels" / "1-2.input";
    const std::string cmd = std::string(SB_GAME_EXE) + " --headless --scene 1-2 --data-dir " + (dir / "data").string() +
                            " --frames 1000 --input " + input.string() + " --report " + report.string() + " > " +
                            out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output.str();
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object()) << output.str();
    EXPECT_EQ(r["scene"], "1-2");
    EXPECT_EQ(r["level"]["state"], "completed");
    EXPECT_EQ(r["level"]["kills"], 1);
    EXPECT_EQ(r["level"]["enemiesLeft"], 0);
    EXPECT_EQ(r["hero"]["alive"], true);
    EXPECT_LT(r["hero"]["health"].get<float>(), 3) << "the walker hurt the hero before it was crushed";
    fs::remove_all(dir);
}

} // namespace
