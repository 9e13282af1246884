// The program with a saved game it cannot keep: a save that fails, a data folder that cannot be
// written, no usable home folder, and command-line values that would lose a run's output. Each is
// said in one line naming the file and the error, and the exit status says it too.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/AtomicFile.hpp"
#include "tests/game/ProgramRun.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class SavedGameProgramTest : public testing::ProgramRun {
protected:
    // Runs the program with `env` before it and `args` after it; returns the exit status.
    int RunRaw(const std::string& env, const std::string& args) {
        const fs::path out = dir / "raw.txt";
        const std::string cmd = env + " " + SB_GAME_EXE + " --headless --frames 30 " + args + " > " + out.string() + " 2>&1";
        const int status = std::system(cmd.c_str());
        lastOutput = engine::ReadFile(out).value_or("");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(SavedGameProgramTest, AFailedSaveIsSaidWithTheFileAndTheErrorAndFailsTheRun) {
    AcceptPrivacy();
    // A folder where the profile would go: the rename of every save onto it fails.
    fs::create_directories(data / "cloud" / "profile" / "in-the-way");
    expectStatus = 1;
    const auto r = Run(60, "", "--scene 1.GreenForest");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["saved"], false);
    EXPECT_TRUE(r["profile"].is_null()) << "nothing is stored";
    EXPECT_NE(lastOutput.find("could not save the game: " + (data / "cloud" / "profile").string()), std::string::npos)
        << lastOutput;
    EXPECT_NE(lastOutput.find("Is a directory"), std::string::npos) << lastOutput;
    EXPECT_TRUE(fs::exists(data / "cloud" / "profile" / "in-the-way"));

    fs::remove_all(data / "cloud" / "profile");
    expectStatus = 0;
    const auto good = Run(60, "", "--scene 1.GreenForest");
    EXPECT_EQ(good["saved"], true);
    EXPECT_EQ(good["profile"]["firstLaunch"], false);
}

TEST_F(SavedGameProgramTest, ADataFolderThatIsAFileIsSaidAtStartUp) {
    ASSERT_TRUE(engine::WriteFileAtomic(data, "not a folder"));
    expectStatus = 1;
    const auto r = Run(60, "", "--scene 1.GreenForest");
    ASSERT_TRUE(r.is_object()) << lastOutput;
    EXPECT_EQ(r["saved"], false);
    EXPECT_NE(lastOutput.find("the data folder cannot be written (" + data.string()), std::string::npos)
        << lastOutput;
    EXPECT_EQ(engine::ReadFile(data), "not a folder");
}

TEST_F(SavedGameProgramTest, WithoutAnAbsoluteHomeTheDataFolderMustBeGiven) {
    for (const char* env : {"env -u HOME -u XDG_DATA_HOME", "env -u XDG_DATA_HOME HOME=relative/home",
                            "env -u HOME XDG_DATA_HOME=relative"}) {
        EXPECT_EQ(RunRaw(std::string("cd ") + dir.string() + " && " + env, ""), 2) << env << "\n" << lastOutput;
        EXPECT_NE(lastOutput.find("--data-dir"), std::string::npos) << env << "\n" << lastOutput;
        EXPECT_FALSE(fs::exists(dir / ".scrollbound")) << env;
        EXPECT_FALSE(fs::exists(dir / "relative")) << env;
    }
    // A relative XDG_DATA_HOME is passed over for the home folder.
    EXPECT_EQ(RunRaw("cd " + dir.string() + " && env HOME=" + dir.string() + " XDG_DATA_HOME=relative", ""), 0)
        << lastOutput;
    EXPECT_TRUE(fs::is_directory(dir / ".local/share/scrollbound"));
    EXPECT_FALSE(fs::exists(dir / "relative"));
}

TEST_F(SavedGameProgramTest, ValuesThatWouldLoseTheRunStopItBeforeItStarts) {
    fs::create_directories(dir / "a-folder");
    std::ofstream(dir / "frame0.txt") << "0 down right\n";
    struct Case {
        std::string args, said;
    } cases[] = {
        {"--input " + (dir / "a-folder").string(), "a folder, not an input file"},
        {"--input " + (dir / "frame0.txt").string(), "frames are counted from 1"},
        {"--report " + (dir / "missing" / "r.json").string(), "cannot write the report"},
        {"--report " + (dir / "a-folder").string(), "cannot write the report"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunRaw("", "--data-dir " + data.string() + " " + c.args), 2) << c.args << "\n" << lastOutput;
        EXPECT_NE(lastOutput.find(c.said), std::string::npos) << c.args << "\n" << lastOutput;
        EXPECT_FALSE(fs::exists(data)) << "the run did not start: " << c.args;
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

} // namespace
} // namespace game
