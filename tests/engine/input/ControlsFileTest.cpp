// The player's bindings on disk: what the game writes is read back at the next start, a file the
// game could not use is never written over unseen, and a save that did not reach the disk says so.
#include "engine/input/ControlsFile.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Bindings.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/FileCalls.hpp"
#include "engine/storage/StoreProblems.hpp"

namespace engine {
namespace {

// Gives each test an empty folder and collects the problem lines reported while it runs, so a test
// can check both what is on disk and what was said about it.
class ControlsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("sb-controls-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The handler captures this fixture, so TearDown must put the previous one back before the
        // fixture is gone.
        previous = SetStoreProblemHandler([this](const std::string& line) { problems.push_back(line); });
    }
    void TearDown() override {
        SetStoreProblemHandler(previous);
        std::filesystem::remove_all(dir);
    }
    static void BindJumpToK(Input& in) {
        const SDL_Scancode k = SDL_SCANCODE_K;
        in.SetKeys(in.ControlIndex("jump"), std::span<const SDL_Scancode>(&k, 1));
    }
    // The size is checked too: K added beside the default keys would not count as the saved
    // binding.
    static bool JumpIsK(const Input& in) {
        const auto keys = in.KeysOf(in.ControlIndex("jump"));
        return keys.size() == 1 && keys[0] == SDL_SCANCODE_K;
    }
    std::filesystem::path dir;
    std::vector<std::string> problems;
    std::function<void(const std::string&)> previous;
};

TEST_F(ControlsFileTest, ASavedBindingIsThereAtTheNextStart) {
    {
        Input in;
        ControlsFile file;
        file.Load(in, dir);
        BindJumpToK(in);
        EXPECT_TRUE(file.Save(in));
    }
    Input next;
    ControlsFile file;
    file.Load(next, dir);
    EXPECT_TRUE(JumpIsK(next));
    EXPECT_TRUE(problems.empty());
}

TEST_F(ControlsFileTest, AFileTheGameCouldNotUseIsKeptAsideBeforeTheFirstSave) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "controls.json") << R"({"jump": {"keys": ["Spcae"]}})";
    Input in;
    ControlsFile file;
    file.Load(in, dir);
    // Space, W and the up arrow: the misspelt key name left the default list whole.
    EXPECT_EQ(in.KeysOf(in.ControlIndex("jump")).size(), 3u) << "the defaults";
    BindJumpToK(in);
    ASSERT_TRUE(file.Save(in));
    EXPECT_EQ(ReadFile(dir / "controls.json.bad-1").value_or(""), R"({"jump": {"keys": ["Spcae"]}})")
        << "the player's own text is still there";
    Input next;
    ControlsFile again;
    again.Load(next, dir);
    EXPECT_TRUE(JumpIsK(next));
    EXPECT_FALSE(std::filesystem::exists(dir / "controls.json.bad-2")) << "only the foreign file went aside";
}

TEST_F(ControlsFileTest, ASaveThatCannotBeMadeIsReportedAndNeverTakenForDone) {
    // A file that is there but cannot be read is not written over in that run.
    std::filesystem::create_directories(dir / "unreadable" / "controls.json");
    {
        Input in;
        ControlsFile file;
        file.Load(in, dir / "unreadable");
        BindJumpToK(in);
        EXPECT_FALSE(file.Save(in));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("controls are not saved"), std::string::npos) << problems[0];
        EXPECT_TRUE(std::filesystem::is_directory(dir / "unreadable" / "controls.json"));
    }
    // A disk that is full: the old file stays as it was.
    struct FullDisk : FileCalls {
        // Fails the way the system's write does: errno is set first, then -1 is returned.
        ssize_t Write(int, const void*, size_t) override { return errno = ENOSPC, -1; }
    } full;
    std::ofstream(dir / "controls.json") << "{}\n";
    Input in;
    ControlsFile file;
    file.Load(in, dir);
    BindJumpToK(in);
    // The failing calls are in place for Save alone. They are taken out before the checks, since a
    // failed ASSERT returns at once and would leave a pointer to a dead local behind.
    FileCalls* system = SetFileCalls(&full);
    const bool saved = file.Save(in);
    SetFileCalls(system);
    EXPECT_FALSE(saved);
    // The first line is still the one from the unreadable file above; both halves of the test
    // share the list.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("could not save the controls"), std::string::npos) << problems[1];
    EXPECT_NE(problems[1].find("controls.json"), std::string::npos) << "naming the file: " << problems[1];
    EXPECT_EQ(ReadFile(dir / "controls.json").value_or(""), "{}\n");
}

} // namespace
} // namespace engine
