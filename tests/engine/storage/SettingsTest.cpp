/*
 * Runs the settings store against real files in a temporary folder and checks what a later reader
 * finds there. One Settings object writes and a second one on the same path reads, so the tests
 * judge the disk and not the first object's memory. A table of broken texts drives two tests: with
 * strict assets off the bad file is moved aside and the store starts empty, with them on the
 * constructor throws and the file stays. The last test forks writers and kills them at varying
 * moments.
 */
#include "engine/storage/Settings.hpp"

#include <csignal>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is static because each test runs in a new fixture object; together with the
        // process id it keeps tests, and runs in parallel processes, out of each other's folders.
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-settings-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // Process ids are reused, so an earlier run may have left this folder. It is not created
        // here: the first write has to make it.
        std::filesystem::remove_all(dir);
        file = dir / "settings.json";
        // The sink captures this fixture, so TearDown must put the old one back before the object
        // dies. The view is copied into a string because its text may not outlive the call.
        oldSink = SetLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        SetLogSink(std::move(oldSink));
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, file;
    std::vector<std::string> log;
    std::function<void(std::string_view)> oldSink;
};

TEST_F(SettingsTest, ValuesPersistAcrossInstances) {
    {
        Settings s(file);
        EXPECT_FALSE(s.HasKey("quality"));
        EXPECT_EQ(s.GetInt("quality", 1), 1);
        s.SetInt("quality", 2);
        // 0.25 has an exact binary form, so the later comparison can be for equality.
        s.SetFloat("volume", 0.25f);
        s.SetString("realTimeWatched", "123456");
        s.SetString("name", "Ёжик");
        EXPECT_TRUE(s.LastWriteOk());
    }
    Settings s(file);
    EXPECT_TRUE(s.HasKey("quality"));
    EXPECT_EQ(s.GetInt("quality"), 2);
    EXPECT_EQ(s.GetFloat("volume"), 0.25f);
    EXPECT_EQ(s.GetString("realTimeWatched"), "123456");
    EXPECT_EQ(s.GetString("name"), "Ёжик");
    s.DeleteKey("quality");
    // Deleting an absent key must pass without an error.
    s.DeleteKey("never-there");
    // The first object is still alive here, so the deletion must already be on disk and not wait
    // for its destructor.
    EXPECT_FALSE(Settings(file).HasKey("quality"));
    s.DeleteAll();
    EXPECT_FALSE(Settings(file).HasKey("volume"));
}

TEST_F(SettingsTest, WrongTypesReadAsTheFallback) {
    Settings s(file);
    s.SetString("text", "5");
    s.SetFloat("half", 0.5f);
    s.SetInt("whole", 7);
    EXPECT_EQ(s.GetInt("text", -1), -1);
    // 0.5 is not cut down to 0: a fraction is the wrong type for an int.
    EXPECT_EQ(s.GetInt("half", -1), -1);
    EXPECT_EQ(s.GetFloat("whole", -1), 7.0f); // an int reads as a float too
    EXPECT_EQ(s.GetString("whole", "fb"), "fb");
    ASSERT_TRUE(WriteFileAtomic(file, R"({"big": 99999999999, "neg": -5})"));
    Settings t(file);
    // 99999999999 is beyond the 32-bit maximum of 2147483647, so the fallback 3 comes back and not
    // a truncated number.
    EXPECT_EQ(t.GetInt("big", 3), 3);
    EXPECT_EQ(t.GetInt("neg", 3), -5);
}

TEST_F(SettingsTest, WrittenAtomicallyWithNoTemporaryLeft) {
    Settings s(file);
    for (int i = 0; i < 20; ++i)
        s.SetInt("n", i);
    // A temporary left by any of the 20 saves would show up as a second entry.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path(), file);
    auto text = ReadFile(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["n"], 19);
}

// Broken stored files and the place each fault names.
struct BrokenSettings {
    const char* text;
    // A line for text that does not parse, "/" for text that parses but whose root is not an
    // object: [1, 2] is valid JSON, so it is of the second kind.
    const char* place;
    const char* message;
};
constexpr BrokenSettings kBrokenSettings[] = {
    {"{\"quality\": 2", "line 1", "malformed JSON"},
    {"{\"quality\": 2,\n \"volume\": }", "line 2", "malformed JSON"},
    {"[1, 2]", "/", "expected an object"},
    {"\"text\"", "/", "expected an object"},
    {"", "line 1", "malformed JSON"},
};

TEST_F(SettingsTest, CorruptFileIsKeptAsideNeverOverwritten) {
    // What a player meets: the store starts afresh, the file is kept, and the fault is reported.
    StrictAssetsScope playersGame(false);
    for (const BrokenSettings& bad : kBrokenSettings) {
        SCOPED_TRACE(bad.text);
        // Starting from an empty folder lets each round expect the number 1 in the kept file's
        // name.
        std::filesystem::remove_all(dir);
        log.clear();
        ASSERT_TRUE(WriteFileAtomic(file, bad.text));
        Settings s(file);
        EXPECT_FALSE(s.HasKey("quality"));
        EXPECT_EQ(ReadFile(dir / "settings.json.bad-1"), bad.text);
        EXPECT_FALSE(std::filesystem::exists(file));
        s.SetInt("quality", 3);
        EXPECT_EQ(Settings(file).GetInt("quality"), 3);
        EXPECT_EQ(ReadFile(dir / "settings.json.bad-1"), bad.text);
        // Exactly one line: the second Settings object above reads the newly saved file and has
        // nothing to report.
        ASSERT_EQ(log.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(log[0].rfind("warning: " + file.string() + ": " + bad.place + ": " + bad.message, 0), 0u)
            << log[0];
        EXPECT_NE(log[0].find("settings.json.bad-1"), std::string::npos) << log[0];
    }
}

TEST_F(SettingsTest, InStrictRunsABrokenFileFailsNamingThePlaceAndStaysAsItIs) {
    StrictAssetsScope strict(true);
    for (const BrokenSettings& bad : kBrokenSettings) {
        SCOPED_TRACE(bad.text);
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(WriteFileAtomic(file, bad.text));
        try {
            Settings s(file);
            // Reached only if the constructor returned. It records the failure without leaving the
            // test, so the file is still checked below.
            ADD_FAILURE() << "accepted";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.File(), file.string());
            EXPECT_EQ(e.Place(), bad.place);
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + bad.place + ": " + bad.message);
        }
        EXPECT_EQ(ReadFile(file), bad.text);
        EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.bad-1"));
    }
}

TEST_F(SettingsTest, FailedWriteIsReported) {
    // A regular file in the folder's place makes the write fail even for root, whom permission
    // bits would not stop.
    ASSERT_TRUE(WriteFileAtomic(dir / "blocker", "a file where a folder should be"));
    Settings s(dir / "blocker" / "settings.json");
    s.SetInt("a", 1);
    EXPECT_FALSE(s.LastWriteOk());
}

// A writer killed at any moment leaves a store that reads back the old or a newer value.
TEST_F(SettingsTest, SurvivesAWriterKilledAtRandomMoments) {
    // With a first value stored, HasKey must hold even if a child dies before it writes anything.
    Settings(file).SetInt("n", 0);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> delayUs(0, 2000);
    int last = 0;
    for (int round = 0; round < 100; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Settings s(file);
            // The child leaves this loop only by being killed, so it never reaches the fixture's
            // TearDown. Its values only rise: with last at 12 it writes 13, 14 and so on, and a
            // kill during the save of 14 may leave 13 or 14.
            for (int k = 1;; ++k)
                s.SetInt("n", last + k);
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        Settings s(file);
        ASSERT_TRUE(s.HasKey("n")) << "round " << round;
        // Equality is allowed because the child may be killed before its first save completes.
        ASSERT_GE(s.GetInt("n"), last);
        last = s.GetInt("n");
        ASSERT_FALSE(std::filesystem::exists(dir / "settings.json.bad-1")) << "round " << round;
        // A killed writer cannot remove its own temporary, so the leftovers are cleared between
        // rounds.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path() != file) std::filesystem::remove(e.path());
    }
}

} // namespace
} // namespace engine
