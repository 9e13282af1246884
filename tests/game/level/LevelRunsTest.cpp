// Every level that has a recorded input (tests/levels/W-L.input) played headless by the program: the
// run reaches the exit stand alive and completes the level. A line "# expect: kills=N left=M hurt"
// in the input says how many enemies the run kills, how many it passes by, and that it takes a hit;
// "frames=N" how long the run lasts (1000 frames when it is not given).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/ProgramRun.hpp"

namespace {

namespace fs = std::filesystem;

struct RunCase {
    std::string scene;
    int kills = -1;       // -1: not checked
    int enemiesLeft = -1; // -1: not checked
    bool hurt = false;
    int frames = 1000;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.scene;
}

/// The levels with a recorded run, and what each run's header line expects of it.
std::vector<RunCase> RecordedRuns() {
    std::vector<RunCase> runs;
    const std::regex name(R"(\d+-\d+\.input)");
    const std::regex expect(R"(^#\s*expect:(.*)$)");
    for (const auto& entry : fs::directory_iterator(fs::path(SB_SOURCE_DIR) / "tests" / "levels")) {
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, name)) continue;
        RunCase c;
        c.scene = entry.path().stem().string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, expect)) continue;
            std::istringstream words(m[1].str());
            for (std::string w; words >> w;) {
                if (w.rfind("kills=", 0) == 0)
                    c.kills = std::stoi(w.substr(6));
                else if (w.rfind("left=", 0) == 0)
                    c.enemiesLeft = std::stoi(w.substr(5));
                else if (w.rfind("frames=", 0) == 0)
                    c.frames = std::stoi(w.substr(7));
                else if (w == "hurt")
                    c.hurt = true;
            }
        }
        runs.push_back(c);
    }
    std::sort(runs.begin(), runs.end(), [](const RunCase& a, const RunCase& b) { return a.scene < b.scene; });
    return runs;
}

class LevelRun : public game::testing::ProgramRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LevelRun, TheRecordedRunReachesTheExitStandAndCompletesTheLevel) {
    const RunCase& c = GetParam();
    const nlohmann::json r =
        Run(c.frames, "", "--scene " + c.scene + " --input " + Source("tests/levels/" + c.scene + ".input"));
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], c.scene);
    EXPECT_EQ(r["level"]["state"], "completed") << "hero at x " << r["hero"]["x"] << ", y " << r["hero"]["y"];
    EXPECT_EQ(r["hero"]["alive"], true);
    if (c.kills >= 0) {
        EXPECT_EQ(r["level"]["kills"], c.kills);
    }
    if (c.enemiesLeft >= 0) {
        EXPECT_EQ(r["level"]["enemiesLeft"], c.enemiesLeft);
    }
    if (c.hurt) {
        EXPECT_LT(r["hero"]["health"].get<float>(), 3) << "the run was to take a hit on the way";
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, LevelRun, ::testing::ValuesIn(RecordedRuns()), [](const auto& info) {
    std::string n = "L" + info.param.scene;
    for (char& ch : n)
        if (ch == '-') ch = '_';
    return n;
});

} // namespace
