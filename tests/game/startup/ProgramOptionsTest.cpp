// The program's own options, run headless: several screenshots in one run, and the assets folder
// given on the command line instead of the built-in one.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/ProgramRun.hpp"

namespace {

namespace fs = std::filesystem;

class ProgramOptionsTest : public game::testing::ProgramRun {
protected:
    bool IsPng(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        char head[8] = {};
        in.read(head, sizeof head);
        return in && std::string(head + 1, 3) == "PNG";
    }
};

TEST_F(ProgramOptionsTest, EveryScreenshotGivenIsWritten) {
    const fs::path a = dir / "a.png", b = dir / "b.png";
    Run(121, "", "--scene 1-1 --screenshot " + a.string() + "@60 --screenshot " + b.string() + "@120");
    EXPECT_TRUE(IsPng(a)) << lastOutput;
    EXPECT_TRUE(IsPng(b)) << lastOutput;
}

TEST_F(ProgramOptionsTest, AssetsFolderOnTheCommandLineIsTheOneRead) {
    // A copy of the assets whose hero runs at twice the speed goes much further in the same time.
    const fs::path assets = dir / "assets";
    fs::copy(Source("assets"), assets, fs::copy_options::recursive);
    const fs::path config = assets / "configuration.json";
    auto json = nlohmann::ordered_json::parse(std::ifstream(config));
    for (auto& skill : json["skills"])
        if (skill["id"] == "move_speed") skill["initialValue"] = skill["initialValue"].get<double>() * 2;
    std::ofstream(config) << json.dump(2);

    const std::string input = "30 down right\n";
    const auto normal = Run(50, input, "--scene 1-1");
    const auto fast = Run(50, input, "--scene 1-1 --assets " + assets.string());
    ASSERT_TRUE(normal.is_object() && fast.is_object()) << lastOutput;
    ASSERT_TRUE(normal["hero"].is_object() && fast["hero"].is_object()) << lastOutput;
    const float start = 3; // the hero's place in 1-1 before it runs
    const float run = normal["hero"]["x"].get<float>() - start;
    ASSERT_GT(run, 1.0f);
    EXPECT_GT(fast["hero"]["x"].get<float>() - start, 1.5f * run);
}

TEST_F(ProgramOptionsTest, MissingAssetsFolderIsReportedBeforeAnythingRuns) {
    const fs::path out = dir / "out.txt";
    const std::string cmd = std::string(SB_GAME_EXE) + " --headless --frames 5 --data-dir " + data.string() +
                            " --assets " + (dir / "nowhere").string() + " > " + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::stringstream output;
    output << std::ifstream(out).rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output.str();
    EXPECT_NE(output.str().find((dir / "nowhere").string()), std::string::npos) << output.str();
    EXPECT_FALSE(fs::exists(data)) << "nothing was written";
}

} // namespace
