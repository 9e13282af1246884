// The recorded run tests/levels/windows.input, played by the program headless: level 1-1 paused and
// resumed, failed in the gap, restarted from the failed window and completed, every window step taken
// by clicking a button by name.
#include <string>

#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

class WindowsRunTest : public testing::ProgramRun {
protected:
    /// Plays the recording for `frames` frames in the fresh data folder; the report, or null.
    nlohmann::json Run(int frames) {
        return ProgramRun::Run(frames, "", "--scene 1-1 --input " + Source("tests/levels/windows.input"));
    }
    /// Every click of the recording found an interactable button.
    void ExpectEveryClickTaken() const {
        EXPECT_EQ(lastOutput.find("no such button"), std::string::npos) << lastOutput;
        EXPECT_EQ(lastOutput.find("not interactable"), std::string::npos) << lastOutput;
    }
};

TEST_F(WindowsRunTest, PausesResumesFailsRestartsAndCompletesThroughTheWindows) {
    // Stopped just after the completed window's map button (the way out is still fading).
    nlohmann::json done = Run(1938);
    ASSERT_TRUE(done.is_object()) << lastOutput;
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
