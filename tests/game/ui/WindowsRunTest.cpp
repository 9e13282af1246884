// The recorded run tests/levels/windows.input, played by the program headless: level 1-1 paused and
// resumed, failed in the gap, restarted from the failed window and completed, every window step taken
// by clicking a button by name.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace game {
namespace {

namespace fs = std::filesystem;

class WindowsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = fs::temp_directory_path() / ("sb-windows-run-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Plays the recording for `frames` frames in a fresh data folder; the report, or null.
    nlohmann::json Run(int frames) {
        const fs::path report = dir / ("report" + std::to_string(frames) + ".json");
        const fs::path out = dir / ("out" + std::to_string(frames) + ".txt");
        const std::string cmd = std::string(SB_GAME_EXE) + " --headless --scene 1-1 --data-dir " +
                                (dir / ("data" + std::to_string(frames))).string() + " --frames " +
                                std::to_string(frames) + " --input " + SB_SOURCE_DIR +
                                "/tests/levels/windows.input --report " + report.string() + " > " + out.string() +
                                " 2>&1";
        const int status = std::system(cmd.c_str());
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        output = text.str();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << output;
        std::ifstream in(report);
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false);
    }
    /// Every click of the recording found an interactable button.
    void ExpectEveryClickTaken() const {
        EXPECT_EQ(output.find("no such button"), std::string::npos) << output;
        EXPECT_EQ(output.find("not interactable"), std::string::npos) << output;
    }

    fs::path dir;
    std::string output;
};

TEST_F(WindowsRunTest, PausesResumesFailsRestartsAndCompletesThroughTheWindows) {
    // Stopped just after the completed window's map button (the way out is still fading).
    nlohmann::json done = Run(1938);
    ASSERT_TRUE(done.is_object()) << output;
    ExpectEveryClickTaken();
    EXPECT_EQ(done["scene"], "1-1");
    ASSERT_TRUE(done["level"].is_object()) << done.dump();
    EXPECT_EQ(done["level"]["state"], "completed");
    EXPECT_EQ(done["hero"]["alive"], true);
    // The restart from the failed window made a fresh run of the level: its clock started again.
    EXPECT_LT(done["level"]["time"].get<double>(), 1938 / 60.0 - 10) << done.dump();
}

} // namespace
} // namespace game
