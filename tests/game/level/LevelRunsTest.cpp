// Every level that has a recorded input (tests/levels/W-L.input) played headless by the program: the
// run reaches the exit stand alive and completes the level. A line "# expect: kills=N left=M hurt"
// in the input says how many enemies the run kills, how many it passes by, and that it takes a hit;
// "frames=N" how long the run lasts (1000 frames when it is not given). The runs wait on the hero's
// place rather than on frame numbers where timing is fragile, so each still completes with the
// hero's run speed a few percent off (on a copy of the assets folder with the speed changed).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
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
class LevelRunsAtWindowShapes : public game::testing::ProgramRun {};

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
std::string CaseName(const RunCase& c) {
    std::string n = "L" + c.scene;
    for (char& ch : n)
        if (ch == '-') ch = '_';
    return n;
}
INSTANTIATE_TEST_SUITE_P(Levels, LevelRun, ::testing::ValuesIn(RecordedRuns()),
                         [](const auto& info) { return CaseName(info.param); });

// The game's view is the same at every window shape, so what it switches on (lifts, enemies) and
// with it the whole run are too: 1-2's lifts and coins once followed the window's width.
TEST_F(LevelRunsAtWindowShapes, TheRecordedRunPlaysTheSameAtEveryWindowShape) {
    // What the run did (the profile carries over from run to run in the one data folder).
    const auto played = [this](const std::string& window) {
        const nlohmann::json r =
            Run(650, "", "--scene 1-2 --window " + window + " --input " + Source("tests/levels/1-2.input"));
        EXPECT_TRUE(r.is_object()) << window << "\n" << lastOutput;
        return r.is_object() ? nlohmann::json{{"hero", r["hero"]}, {"level", r["level"]}} : nlohmann::json();
    };
    const nlohmann::json wide = played("1280x720");
    ASSERT_TRUE(wide.is_object());
    EXPECT_GT(wide["level"]["coins"].get<int>(), 0) << "the stretch played picks coins up";
    for (const char* window : {"2560x1080", "1024x768", "2400x1080"})
        EXPECT_EQ(played(window), wide) << "at " << window;
}

/// A copy of the assets folder whose starting run speed is `factor` times the real one; made once
/// per process and factor, removed at exit.
class TunedAssets {
public:
    static const fs::path& RunSpeedTimes(double factor) {
        static std::vector<std::unique_ptr<TunedAssets>> made;
        for (auto& t : made)
            if (t->factor_ == factor) return t->dir_;
        made.push_back(std::unique_ptr<TunedAssets>(new TunedAssets(factor)));
        return made.back()->dir_;
    }
    ~TunedAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    explicit TunedAssets(double factor) : factor_(factor) {
        dir_ = fs::temp_directory_path() /
               ("sb-tuned-" + std::to_string(::getpid()) + "-" + std::to_string(static_cast<int>(factor * 1000)));
        fs::remove_all(dir_);
        fs::copy(fs::path(SB_SOURCE_DIR) / "assets", dir_, fs::copy_options::recursive);
        const fs::path file = dir_ / "configuration.json";
        nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(file));
        bool changed = false;
        for (auto& skill : config["skills"])
            if (skill["id"] == "move_speed") {
                skill["initialValue"] = skill["initialValue"].get<double>() * factor;
                changed = true;
            }
        EXPECT_TRUE(changed) << "no move_speed skill in " << file;
        std::ofstream(file) << config.dump(2);
    }
    double factor_;
    fs::path dir_;
};

struct TunedCase {
    RunCase run;
    double speed; // times the real run speed
};

void PrintTo(const TunedCase& c, std::ostream* os) {
    *os << c.run.scene << " at " << c.speed << " x run speed";
}

std::vector<TunedCase> TunedRuns() {
    std::vector<TunedCase> cases;
    for (const RunCase& r : RecordedRuns())
        for (double speed : {0.97, 1.03})
            cases.push_back({r, speed});
    return cases;
}

// What these check is the run's course, not memory: the as-recorded runs above play every level in
// this tree's program (sanitized in CI), these take the plain build of it, many times faster.
class TunedLevelRun : public game::testing::ProgramRun, public ::testing::WithParamInterface<TunedCase> {
protected:
    TunedLevelRun() { program = SB_PLAIN_GAME_EXE; }
};

TEST_P(TunedLevelRun, TheRecordedRunStillCompletesTheLevel) {
    const TunedCase& c = GetParam();
    // A slower hero needs a little longer to reach the exit.
    const int frames = c.run.frames + c.run.frames / 10;
    const nlohmann::json r =
        Run(frames, "", "--scene " + c.run.scene + " --assets " + TunedAssets::RunSpeedTimes(c.speed).string() +
                            " --input " + Source("tests/levels/" + c.run.scene + ".input"));
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["level"]["state"], "completed") << "hero at x " << r["hero"]["x"] << ", y " << r["hero"]["y"];
    EXPECT_EQ(r["hero"]["alive"], true);
}
INSTANTIATE_TEST_SUITE_P(Levels, TunedLevelRun, ::testing::ValuesIn(TunedRuns()), [](const auto& info) {
    return CaseName(info.param.run) + (info.param.speed < 1 ? "_Slower" : "_Faster");
});

} // namespace
