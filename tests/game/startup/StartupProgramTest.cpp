// The program itself, run headless in a fresh data folder: the first launch through the privacy
// window and the first cinematic, later launches straight to the map, a stored profile's world, and
// --scene.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/storage/Settings.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/PlayerData.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class StartupProgramTest : public testing::ProgramRun {
protected:
    bool PolicyStored() const {
        engine::Settings s(data / "settings.json");
        return s.HasKey("pp_accepted") && s.GetInt("pp_accepted") == 1;
    }
    bool ProfileSaved() const { return fs::exists(data / "cloud" / "profile"); }
};

TEST_F(StartupProgramTest, FirstLaunchThroughThePolicyAndTheCinematicThenStraightToTheMap) {
    auto first = Run(600, "60 click AcceptButton\n200 click ButtonSkip\n");
    ASSERT_TRUE(first.is_object()) << lastOutput;
    EXPECT_EQ(first["scene"], "1.GreenForest");
    EXPECT_EQ(first["profile"]["firstLaunch"], false);
    EXPECT_EQ(first["profile"]["cinematic"], 1);
    EXPECT_TRUE(PolicyStored());
    EXPECT_TRUE(ProfileSaved()) << "quitting on the map saves the profile";

    // No input: the window would hold Boot, so reaching the map shows it was not shown.
    auto second = Run(60);
    ASSERT_TRUE(second.is_object()) << lastOutput;
    EXPECT_EQ(second["scene"], "1.GreenForest");
    EXPECT_EQ(second["profile"]["firstLaunch"], false);
}

TEST_F(StartupProgramTest, QuittingDuringTheFirstCinematicShowsItAgainWithoutTheWindow) {
    auto first = Run(600, "60 click AcceptButton\n");
    ASSERT_TRUE(first.is_object()) << lastOutput;
    EXPECT_EQ(first["scene"], "Cinematic1");
    EXPECT_TRUE(first["profile"].is_null()) << "the report shows the profile as stored: none yet";
    EXPECT_TRUE(first["saved"].is_null());
    EXPECT_TRUE(PolicyStored());
    EXPECT_FALSE(ProfileSaved()) << "nothing saves during a cinematic";

    auto second = Run(60);
    ASSERT_TRUE(second.is_object()) << lastOutput;
    EXPECT_EQ(second["scene"], "Cinematic1");
}

TEST_F(StartupProgramTest, FirstLaunchPlaysTheFirstCinematicToItsEndAndLandsOnTheFirstMap) {
    // Four pictures of 5 s after the window (accepted on frame 60), nothing else pressed.
    auto r = Run(1440, "60 click AcceptButton\n");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], "1.GreenForest");
    EXPECT_EQ(r["profile"]["cinematic"], 1);
    // Tapping the picture goes through it sooner, one tap a picture and one to fade the last.
    fs::remove_all(data);
    auto tapped = Run(300, "60 click AcceptButton\n100 click Picture\n+10 click Picture\n+10 click Picture\n"
                           "+10 click Picture\n");
    ASSERT_TRUE(tapped.is_object()) << lastOutput;
    EXPECT_EQ(tapped["scene"], "1.GreenForest");
}

TEST_F(StartupProgramTest, WithoutAcceptingTheWindowHoldsBoot) {
    auto r = Run(120);
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], "Boot");
    EXPECT_FALSE(PolicyStored());
}

TEST_F(StartupProgramTest, StoredProfileOpensItsWorld) {
    {
        PlayerData p(Configuration::Load(fs::path(SB_SOURCE_DIR) / "assets" / "configuration.json"));
        p.currentWorldId = 3;
        p.firstLaunch = false;
        p.coins = 321;
        platform::CloudServices cloud(data / "cloud");
        cloud.Initialize(true, true, false);
        cloud.Pump();
        cloud.SetString("profile", p.Encode());
        cloud.SaveToCloud();
        cloud.Pump();
        engine::Settings settings(data / "settings.json");
        settings.SetInt("pp_accepted", 1);
    }
    auto r = Run(60);
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], "3.Winterland");
    EXPECT_EQ(r["profile"]["coins"], 321);
    EXPECT_EQ(r["profile"]["currentWorldId"], 3);
}

TEST_F(StartupProgramTest, WithoutADisplayItSaysSoInOneLineAndStops) {
    // No desktop and no --headless: an invisible window would spin at full speed instead.
    const fs::path out = dir / "nodisplay.txt";
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " +
                            std::string(SB_GAME_EXE) + " --data-dir " + data.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << "124 would mean it ran on until the time-out";
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_EQ(text.str(), "scrollbound: no display; run with --headless\n");
    EXPECT_FALSE(fs::exists(data / "cloud" / "profile")) << "nothing started, nothing saved";
}

TEST_F(StartupProgramTest, DeveloperLinesOnlyWithVerbose) {
    Run(30, "", "--scene dev/flat");
    EXPECT_EQ(lastOutput.find("dev level"), std::string::npos) << "a player's terminal stays quiet:\n" << lastOutput;
    Run(30, "", "--scene dev/flat --verbose");
    EXPECT_NE(lastOutput.find("dev level"), std::string::npos) << lastOutput;
}

struct SceneCase {
    const char* name;
    const char* scene;
    bool saves; // quitting there stores the profile (a cinematic saves nothing)
};
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_F(StartupProgramTest, GamepadMappingsFromTheDataFolderAreReadAndABadFileIsSaid) {
    const fs::path file = data / "gamecontrollerdb.txt";
    // One pad SDL's own list does not know, in SDL's text form: taken without a word.
    std::ofstream(file) << "03000000aaaa0000bbbb000001000000,Test Pad,a:b0,b:b1,x:b2,y:b3,dpup:h0.1,"
                           "dpdown:h0.4,dpleft:h0.8,dpright:h0.2,platform:Linux,\n";
    ASSERT_TRUE(Run(5).is_object()) << lastOutput;
    EXPECT_EQ(lastOutput.find("gamepads:"), std::string::npos) << lastOutput;
    // A file with nothing usable in it: one line naming it, and the game runs on.
    std::ofstream(file) << "not a mapping\n";
    ASSERT_TRUE(Run(5).is_object()) << lastOutput;
    EXPECT_NE(lastOutput.find("gamepads: no mapping in " + file.string()), std::string::npos) << lastOutput;
}

class StartupSceneOptionTest : public StartupProgramTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(StartupSceneOptionTest, LandsInTheSceneAfterStartUp) {
    // A fresh folder: neither the privacy window nor the first cinematic stand in the way.
    auto r = Run(60, "", std::string("--scene ") + GetParam().scene);
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], GetParam().scene);
    if (GetParam().saves) {
        EXPECT_EQ(r["profile"]["firstLaunch"], false);
    } else {
        EXPECT_TRUE(r["profile"].is_null()) << "the report shows the profile as stored: none";
    }
    EXPECT_FALSE(PolicyStored()) << "skipping the window does not accept for the player";
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupSceneOptionTest,
                         ::testing::Values(SceneCase{"WorldMap", "4.MayaRuins", true},
                                           SceneCase{"Cinematic", "Cinematic1", false}),
                         [](const ::testing::TestParamInfo<SceneCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
} // namespace game
