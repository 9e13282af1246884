// The keys a desktop player expects, played by the program headless as raw key events: P pauses a
// level and P again resumes it; Enter presses the default button of the window on top; the arrow keys
// move a focus between the window's buttons, and Enter presses the focused one.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/Settings.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

class DesktopKeysTest : public testing::ProgramRun {
protected:
    double LevelTime(const std::string& input) {
        nlohmann::json r = Run(300, input, "--scene 1-1");
        EXPECT_TRUE(r.is_object()) << lastOutput;
        if (!r.is_object() || !r["level"].is_object()) return -1;
        EXPECT_EQ(r["level"]["state"], "playing");
        return r["level"]["time"].get<double>();
    }
};

TEST_F(DesktopKeysTest, PPausesTheLevelAndPAgainResumesIt) {
    AcceptPrivacy();
    const double running = LevelTime("");
    const double paused = LevelTime("90 key P down\n92 key P up\n");
    const double resumed = LevelTime("90 key P down\n92 key P up\n200 key P down\n202 key P up\n");
    EXPECT_NEAR(paused, running - (300 - 91) / 60.0, 0.1) << "the clock stops from the press on";
    EXPECT_GT(resumed, paused + 1) << "and runs again after the second press";
    EXPECT_LT(resumed, running - 1);
}

TEST_F(DesktopKeysTest, TheArrowKeysMoveTheFocusBetweenAWindowsButtonsAndEnterPressesIt) {
    AcceptPrivacy();
    const std::string pause = "90 key P down\n92 key P up\n";
    const auto press = [](int frame, const char* key) {
        return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 2) + " key " + key + " up\n";
    };
    // Enter alone does nothing here: the pause window has no default button.
    const double paused = LevelTime(pause + press(160, "Return"));
    // The first arrow shows the focus on the window's first button (Resume): Enter resumes.
    const double resumed = LevelTime(pause + press(120, "Down") + press(160, "Return"));
    EXPECT_GT(resumed, paused + 1) << "resumed by Enter on the focused button";
    // Three more steps down reach the last one (Map): Enter takes the player to the world's map.
    nlohmann::json r = Run(300, pause + press(120, "Down") + press(130, "Down") + press(140, "Down") +
                                    press(150, "Down") + press(160, "Return"), "--scene 1-1");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], "1.GreenForest");
    // Up goes back the way it came: down three times and up once is the second button (back to the
    // checkpoint, which with none reached starts the level over): the clock ran again from a new
    // start, later than the resumed level's.
    const double again = LevelTime(pause + press(120, "Down") + press(130, "Down") + press(140, "Down") +
                                   press(150, "Up") + press(160, "Return"));
    EXPECT_GT(again, paused + 0.1) << "not paused any more";
    EXPECT_LT(again, resumed - 1) << "the level started over from the focused button";
}

TEST_F(DesktopKeysTest, ControlsReboundInTheDataFolderMoveTheHeroFromTheNextStart) {
    AcceptPrivacy();
    std::ofstream(data / "controls.json") << R"({"right": {"keys": ["L"], "pad": ["dpright"]}})";
    const auto heroX = [&](const char* key) {
        nlohmann::json r = Run(120, std::string("30 key ") + key + " down\n", "--scene 1-1");
        EXPECT_TRUE(r.is_object()) << lastOutput;
        return r.is_object() ? r["hero"]["x"].get<double>() : -1;
    };
    const double start = heroX("X"); // a key of another control: the hero stays at the start
    EXPECT_GT(heroX("L"), start + 3) << "L runs right";
    EXPECT_NEAR(heroX("Right"), start, 1e-3) << "the default gave way";
    // A faulty file is said, and the defaults come back.
    std::ofstream(data / "controls.json") << R"({"right": {"keys": ["Spcae"]}})";
    EXPECT_GT(heroX("Right"), start + 3);
    EXPECT_NE(lastOutput.find("no key named \"Spcae\"; the default controls are used"), std::string::npos) << lastOutput;
}

TEST_F(DesktopKeysTest, AKeyBoundInTheControlsWindowSurvivesARestartAndRunsTheHero) {
    AcceptPrivacy();
    // Paused in a level: the options, their controls, the cell of running right, then L.
    nlohmann::json r = Run(220, "90 key P down\n92 key P up\n130 click ButtonOptions\n140 click ButtonControls\n"
                                "180 click Right/Keys\n190 key L down\n192 key L up\n",
                           "--scene 1-1");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    std::ifstream in(data / "controls.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty()) << "written to the data folder\n" << lastOutput;
    EXPECT_EQ(nlohmann::json::parse(text)["right"]["keys"], nlohmann::json::array({"L"})) << text;
    // The next start: L runs the hero right, Right no longer does.
    const auto heroX = [&](const char* key) {
        nlohmann::json h = Run(120, std::string("30 key ") + key + " down\n", "--scene 1-1");
        EXPECT_TRUE(h.is_object()) << lastOutput;
        return h.is_object() ? h["hero"]["x"].get<double>() : -1;
    };
    const double start = heroX("X");
    EXPECT_GT(heroX("L"), start + 3) << "L runs right";
    EXPECT_NEAR(heroX("Right"), start, 1e-3);
}

TEST_F(DesktopKeysTest, EnterAcceptsThePrivacyWindow) {
    nlohmann::json r = Run(200, "60 key Return down\n62 key Return up\n");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], "Cinematic1") << "past the window, as its accept button would";
    engine::Settings s(data / "settings.json");
    EXPECT_TRUE(s.HasKey("pp_accepted"));
}

} // namespace
} // namespace game
