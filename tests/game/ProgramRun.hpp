#pragma once
// The game program itself (SB_GAME_EXE), run headless by a test: a folder of its own per test (the
// data folder, replay scripts, reports and output), each run's report read back as JSON.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace game::testing {

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-run-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        data = dir / "data";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Stores the privacy window as accepted, as a player's earlier launch would have.
    void AcceptPrivacy() const {
        std::filesystem::create_directories(data);
        std::ofstream(data / "settings.json") << R"({"pp_accepted": 1})";
    }

    /// Runs `scrollbound --headless --data-dir DATA --frames FRAMES --report R [--input S] ARGS`, where
    /// the replay script S holds `input` (when not empty). Expects the exit status `expectStatus` (0
    /// unless a test sets it; a test failure names the command and shows its output, kept in
    /// lastOutput); returns the report, or null.
    nlohmann::json Run(int frames, const std::string& input = "", const std::string& args = "") {
        const std::string n = std::to_string(runs++);
        const std::filesystem::path report = dir / ("report" + n + ".json"), out = dir / ("out" + n + ".txt");
        std::string cmd = program + " --headless --data-dir " + data.string() +
                          " --frames " + std::to_string(frames) + " --report " + report.string();
        if (!input.empty()) {
            const std::filesystem::path script = dir / ("input" + n + ".txt");
            std::ofstream(script) << input;
            cmd += " --input " + script.string();
        }
        cmd += " " + args + " > " + out.string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        std::stringstream output;
        output << std::ifstream(out).rdbuf();
        lastOutput = output.str();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expectStatus) << cmd << "\n" << lastOutput;
        std::ifstream in(report);
        if (!in) return nullptr;
        return nlohmann::json::parse(in, nullptr, false);
    }

    /// A file of the source tree (a recorded input, a map), as a path the program can open.
    static std::string Source(const std::string& relative) {
        return (std::filesystem::path(SB_SOURCE_DIR) / relative).string();
    }

    /// Where the board of a map's sign for `level` is on the screen, as "X Y" reference pixels for a
    /// tap: the map's camera shows the whole map (assets/scenes/MAP.tmj) at half scale, and the board
    /// stands 57 pixels over the sign's foot.
    static std::string SignTap(const std::string& map, int level) {
        std::ifstream in(std::filesystem::path(SB_SOURCE_DIR) / "assets" / "scenes" / (map + ".tmj"));
        const nlohmann::json m = nlohmann::json::parse(in);
        for (const auto& layer : m["layers"])
            for (const auto& o : layer.value("objects", nlohmann::json::array()))
                if (o["type"] == "map/sign" && o["name"] == "Sign" + std::to_string(level))
                    return std::to_string(static_cast<int>(o["x"].get<double>() / 2)) + " " +
                           std::to_string(static_cast<int>(o["y"].get<double>() / 2 - 57));
        ADD_FAILURE() << map << " has no sign " << level;
        return "0 0";
    }

    std::filesystem::path dir, data;
    std::string program = SB_GAME_EXE; // a test of behaviour alone may take SB_PLAIN_GAME_EXE
    std::string lastOutput;
    int runs = 0;
    int expectStatus = 0;
};

} // namespace game::testing
