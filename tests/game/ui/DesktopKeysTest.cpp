// The keys a desktop player expects, played by the program headless as raw key events: P pauses a
// level and P again resumes it; Enter presses the default button of the window on top.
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

TEST_F(DesktopKeysTest, EnterAcceptsThePrivacyWindow) {
    nlohmann::json r = Run(200, "60 key Return down\n62 key Return up\n");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["scene"], "Cinematic1") << "past the window, as its accept button would";
    engine::Settings s(data / "settings.json");
    EXPECT_TRUE(s.HasKey("pp_accepted"));
}

} // namespace
} // namespace game
