// The whole game played as a player plays it, by the program itself, headless, one run per level in
// one data folder: from a fresh folder the start-up (the privacy window, the first cinematic), then
// every level started from its sign on its world's map and played with its recorded run
// (tests/levels/W-L.input, its frame numbers counted from the level's own start), left through the
// completed window's "Map"; each world's last level plays the next world's premiere (skipped) onto
// the next map; the bonus world's first sign opens once the first "levels" quest's reward is
// collected in the quests window. At the end every level is completed: the game can be finished.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "game/core/Configuration.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class Campaign : public testing::ProgramRun {
protected:
    // It checks what the game does over 56 levels, not memory (the recorded runs play each level
    // under the sanitizers already): the plain program, an order of magnitude faster.
    void SetUp() override {
        ProgramRun::SetUp();
        program = SB_PLAIN_GAME_EXE;
    }
    /// The level's recorded run with its frame numbers moved from the program's start (a run started
    /// with --scene enters the level on frame `sceneStart`) to the level's own; `frames`: its length
    /// counted the same way.
    static std::string LevelRun(const std::string& level, int sceneStart, int& frames) {
        std::ifstream in(fs::path(SB_SOURCE_DIR) / "tests" / "levels" / (level + ".input"));
        EXPECT_TRUE(in) << level;
        const std::regex expect(R"(^#\s*expect:.*frames=(\d+))"), numbered(R"(^\s*(\d+)(\s.*)$)");
        frames = 1000;
        std::string out;
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, expect)) frames = std::stoi(m[1]);
            if (std::regex_match(line, m, numbered))
                line = std::to_string(std::max(1, std::stoi(m[1]) - (sceneStart - 1))) + m[2].str();
            out += line + "\n";
        }
        frames -= sceneStart - 1;
        return out;
    }
};

TEST_F(Campaign, FromAFreshDataFolderEveryLevelIsPlayedFromItsSignToTheEndOfTheBonusWorld) {
    const Configuration config = Configuration::Load(fs::path(SB_SOURCE_DIR) / "assets" / "configuration.json");
    // The frame a run started in a level enters it, in a data folder of its own.
    const fs::path campaignData = data;
    data = dir / "probe";
    const nlohmann::json probe = Run(12, "", "--scene 1-1");
    ASSERT_TRUE(probe.is_object()) << lastOutput;
    ASSERT_EQ(probe["scene"], "1-1");
    const int sceneStart = probe["sceneStart"].get<int>();
    data = campaignData;

    bool first = true;
    int premieres = 1;
    for (const World& world : config.worlds) {
        const std::string map = config.worldMapSceneNames.at(static_cast<size_t>(world.id - 1));
        const bool bonus = world.id == static_cast<int>(config.worlds.size());
        for (int l = 1; l <= world.levelsCount; ++l) {
            const std::string level = std::to_string(world.id) + "-" + std::to_string(l);
            SCOPED_TRACE(level);
            int levelFrames = 0;
            std::string script;
            int frames = 300;
            if (first) {
                script += "60 click AcceptButton\n200 click ButtonSkip\n"; // the privacy window, the story
                frames += 300;
            }
            script += "scene=" + map + " up jump\n";
            if (bonus && l == 1) {
                // Locked until the quest's reward is collected (the hero's level 5 came on the way).
                script += "80 click ButtonQuests\n120 click Quest_levels_1\n140 click Detail/ButtonGet\n"
                          "200 click WindowQuests/ButtonClose\n";
                script += "260 tap " + SignTap(map, l) + "\n320 click ButtonPlay\n";
                frames += 200;
            } else {
                script += "80 tap " + SignTap(map, l) + "\n140 click ButtonPlay\n";
            }
            script += "scene=" + level + " up jump\n" + LevelRun(level, sceneStart, levelFrames);
            // The completed window is up by then; the run's last lines may wait for a place the hero
            // never reaches once the level is over.
            script += std::to_string(levelFrames + 60) + "! click ButtonMap\n";
            frames += levelFrames + 60;
            const bool premiere = l == world.levelsCount && !bonus;
            std::string ends = map;
            if (premiere) {
                script += "scene=Cinematic" + std::to_string(world.id + 1) + " up jump\n30 click ButtonSkip\n";
                ends = config.worldMapSceneNames.at(static_cast<size_t>(world.id));
                frames += 150;
                ++premieres;
            }
            const nlohmann::json r = Run(frames, script);
            ASSERT_TRUE(r.is_object()) << lastOutput;
            const nlohmann::json& record = r["profile"]["worlds"][world.id - 1]["levels"][l - 1];
            ASSERT_EQ(record["completed"], true) << "the run ended in " << r["scene"] << "\n" << lastOutput;
            EXPECT_EQ(r["scene"], ends) << "left through the completed window";
            EXPECT_EQ(r["profile"]["cinematic"], premieres);
            EXPECT_EQ(lastOutput.find("no such button"), std::string::npos) << lastOutput;
            EXPECT_EQ(lastOutput.find("not interactable"), std::string::npos) << lastOutput;
            first = false;
        }
    }
    // The next start-up opens the bonus world's map with every level of the game completed.
    const nlohmann::json last = Run(60);
    ASSERT_TRUE(last.is_object()) << lastOutput;
    EXPECT_EQ(last["scene"], config.worldMapSceneNames.back());
    for (const World& world : config.worlds)
        for (int l = 1; l <= world.levelsCount; ++l)
            EXPECT_EQ(last["profile"]["worlds"][world.id - 1]["levels"][l - 1]["completed"], true)
                << world.id << "-" << l;
    EXPECT_EQ(last["profile"]["achievments"]["levels"]["rewarded"][0], 2) << "the bonus world's key, collected";
}

} // namespace
} // namespace game
