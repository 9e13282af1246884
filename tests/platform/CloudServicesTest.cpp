#include "platform/cloud/CloudServices.hpp"

#include <filesystem>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace platform {
namespace {

class CloudServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for tests within one process. A later process can get the same id again, hence the
        // removal below.
        dir = std::filesystem::temp_directory_path() /
              ("sb-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        oldSink = engine::SetLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        // Goes back before the fixture dies: the sink set in SetUp writes into this object's log.
        engine::SetLogSink(std::move(oldSink));
        std::filesystem::remove_all(dir);
    }
    // Starts a stand-in the way the start-up scene does and returns once its load has reported.
    bool StartAndLoad(CloudServices& c) {
        // Empty until the load reports, so that "no report yet" differs from a reported failure.
        std::optional<bool> result;
        c.onInitializeComplete = [&] { c.LoadFromCloud(); };
        c.onCloudLoadComplete = [&](bool ok) { result = ok; };
        c.Initialize(true, true, false);
        // Two pumps are needed: the first delivers the initialization, whose handler asks for the
        // load, and the second delivers the load's report. The third is spare, and the loop ends
        // early once there is a result.
        for (int frame = 0; frame < 3 && !result; ++frame)
            c.Pump();
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }
    std::filesystem::path dir;
    std::vector<std::string> log;
    std::function<void(std::string_view)> oldSink;
};

TEST_F(CloudServicesTest, EventsArriveOnlyThroughPumpOneFrameLater) {
    CloudServices c(dir);
    std::vector<std::string> events;
    c.onInitializeComplete = [&] {
        events.push_back("init");
        c.LoadFromCloud(); // raised by a handler: waits for the next Pump
    };
    c.onCloudLoadComplete = [&](bool ok) { events.push_back(ok ? "load ok" : "load failed"); };
    c.onCloudSaveComplete = [&](bool ok) { events.push_back(ok ? "save ok" : "save failed"); };
    c.Initialize(true, true, false);
    // Sign-in has already taken effect here; only the callback waits for Pump.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(c.IsSignedIn());
    c.Pump();
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    c.Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "load ok"}));
    c.SetString("profile", "abc");
    c.SaveToCloud();
    // Still the two earlier events: SaveToCloud does not call its handler itself.
    EXPECT_EQ(events.size(), 2u);
    c.Pump();
    EXPECT_EQ(events.back(), "save ok");
    // A further Pump with nothing queued must not deliver the save's report twice.
    c.Pump();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(c.PendingEvents(), 0u);
}

TEST_F(CloudServicesTest, AutoCloudLoadFollowsInitialize) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", "stored"));
    CloudServices c(dir);
    std::vector<std::string> events;
    c.onInitializeComplete = [&] { events.push_back("init"); };
    c.onCloudLoadComplete = [&](bool) { events.push_back("load:" + c.GetString("profile")); };
    // With the third argument true no handler has to ask for the load, so both reports come in a
    // single Pump, and the loaded value is already readable inside the load handler.
    c.Initialize(true, true, true);
    c.Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"init", "load:stored"}));
}

TEST_F(CloudServicesTest, ValuesSurviveAcrossRunsAndOnlyChangedOnesAreWritten) {
    {
        // The inner block destroys this object before the next one opens the folder, so the second
        // can get the values only from the files.
        CloudServices c(dir);
        StartAndLoad(c);
        EXPECT_EQ(c.GetString("profile", "none"), "none");
        c.SetString("profile", "first");
        c.SetString("other", "x");
        c.SaveToCloud();
        c.Pump();
    }
    EXPECT_EQ(engine::ReadFile(dir / "profile"), "first");
    CloudServices c(dir);
    EXPECT_TRUE(StartAndLoad(c));
    EXPECT_EQ(c.GetString("profile"), "first");
    EXPECT_EQ(c.GetString("other"), "x");
    EXPECT_EQ(c.PlayerId(), CloudServices::kLocalPlayerId);
    EXPECT_EQ(c.GetPlayerName(c.PlayerId()), c.PlayerName());
    EXPECT_EQ(c.GetPlayerName("someone-else"), "");
}

TEST_F(CloudServicesTest, RefusedWhileSignedOutOrWithCloudSaveOff) {
    CloudServices c(dir);
    std::vector<bool> results;
    c.onCloudLoadComplete = [&](bool ok) { results.push_back(ok); };
    c.onCloudSaveComplete = [&](bool ok) { results.push_back(ok); };
    c.Initialize(true, false, false);
    EXPECT_FALSE(c.IsSignedIn());
    EXPECT_EQ(c.PlayerId(), "");
    c.SetString("profile", "v");
    c.SaveToCloud();
    c.LoadFromCloud();
    c.SignIn();
    c.SetCloudSave(false);
    c.SaveToCloud();
    c.Pump();
    // One refusal each for the save and the load while signed out, and one for the save with cloud
    // save off. Refused requests still report, all in the one Pump.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(std::filesystem::exists(dir / "profile"));
    EXPECT_EQ(c.GetString("profile"), "v"); // kept in memory for a later save
    c.SetCloudSave(true);
    // No SetString comes before this save: the refused ones left the value waiting to be written.
    c.SaveToCloud();
    c.Pump();
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(engine::ReadFile(dir / "profile"), "v");
}

TEST_F(CloudServicesTest, UnreadableStoredValueIsKeptAsideNeverOverwritten) {
    // The bytes 0xff and 0xfe occur in no valid UTF-8 text.
    const std::string bad = "abc\xff\xfe";
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", bad));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "good", "fine"));
    CloudServices c(dir);
    // One bad value makes the whole load report false, yet the other values are still loaded.
    EXPECT_FALSE(StartAndLoad(c));
    EXPECT_EQ(c.GetString("profile", "absent"), "absent");
    EXPECT_EQ(c.GetString("good"), "fine");
    EXPECT_EQ(engine::ReadFile(dir / "profile.bad-1"), bad);
    ASSERT_FALSE(log.empty());
    c.SetString("profile", "new");
    c.SaveToCloud();
    c.Pump();
    EXPECT_EQ(engine::ReadFile(dir / "profile"), "new");
    EXPECT_EQ(engine::ReadFile(dir / "profile.bad-1"), bad);
}

// Every kill during a save left profile.tmpPID behind; the next start clears those of dead writers.
TEST_F(CloudServicesTest, TemporariesOfKilledSavesGoAtTheNextStart) {
    // A child that exits at once and is waited for yields a process id that was real but no longer
    // has a running process.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", "stored"));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / ("profile.tmp" + std::to_string(dead)), "half a save"));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / ("services.json.tmp" + std::to_string(dead)), "half"));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / ("notes.txt.tmp" + std::to_string(dead)), "not ours"));
    // Construction alone does the clearing; Initialize is not called.
    CloudServices c(dir);
    EXPECT_FALSE(std::filesystem::exists(dir / ("profile.tmp" + std::to_string(dead))));
    EXPECT_FALSE(std::filesystem::exists(dir / ("services.json.tmp" + std::to_string(dead))));
    EXPECT_TRUE(std::filesystem::exists(dir / ("notes.txt.tmp" + std::to_string(dead))));
    EXPECT_EQ(engine::ReadFile(dir / "profile"), "stored");
}

TEST_F(CloudServicesTest, KeepAsideValueMovesTheStoredFileOrWritesACopy) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", "stored"));
    CloudServices c(dir);
    StartAndLoad(c);
    // With a stored file present, the file itself is moved and the value in memory is forgotten
    // too.
    EXPECT_EQ(c.KeepAsideValue("profile").path, dir / "profile.bad-1");
    EXPECT_FALSE(std::filesystem::exists(dir / "profile"));
    EXPECT_EQ(c.GetString("profile", "gone"), "gone");
    c.SetString("profile", "in memory only");
    // No stored file exists now, so the value in memory is written out, under the next number
    // because bad-1 is taken.
    EXPECT_EQ(c.KeepAsideValue("profile").path, dir / "profile.bad-2");
    EXPECT_EQ(engine::ReadFile(dir / "profile.bad-2"), "in memory only");
    EXPECT_EQ(engine::ReadFile(dir / "profile.bad-1"), "stored");
    // Neither a file nor a value is left, which gives an empty path.
    EXPECT_EQ(c.KeepAsideValue("profile").path, std::filesystem::path());
    c.SaveToCloud(); // the forgotten value is not written back
    c.Pump();
    EXPECT_FALSE(std::filesystem::exists(dir / "profile"));
}

TEST_F(CloudServicesTest, InvalidKeysAreIgnored) {
    CloudServices c(dir);
    StartAndLoad(c);
    for (const char* key : {"", "../escape", "a/b", ".hidden", "services.json", "with space"}) {
        c.SetString(key, "x");
        EXPECT_EQ(c.GetString(key, "none"), "none") << key;
    }
    c.SaveToCloud();
    c.Pump();
    // Joined to the folder, the key "../escape" would have landed in its parent.
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape"));
}

TEST_F(CloudServicesTest, AchievementsAndTotalScorePersist) {
    {
        CloudServices c(dir);
        c.UnlockAchievement(3); // signed out: ignored
        StartAndLoad(c);
        c.UnlockAchievement(3);
        c.UnlockAchievement(17);
        c.ReportTotalScore(500);
        c.ReportTotalScore(200); // the board keeps the best
    }
    // Neither Initialize nor a load is called on this object, so the constructor reads the
    // achievements and score back. They were stored without any SaveToCloud.
    CloudServices c(dir);
    EXPECT_TRUE(c.IsAchievementUnlocked(3));
    EXPECT_TRUE(c.IsAchievementUnlocked(17));
    EXPECT_FALSE(c.IsAchievementUnlocked(0));
    EXPECT_EQ(c.TotalScore(), 500);
}

TEST_F(CloudServicesTest, CorruptServicesFileIsKeptAside) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "services.json", "{nope"));
    CloudServices c(dir);
    // Content that does not parse counts as no services data: the score starts from 0 and the file
    // is moved aside during construction.
    EXPECT_EQ(c.TotalScore(), 0);
    EXPECT_EQ(engine::ReadFile(dir / "services.json.bad-1"), "{nope");
}

// A handler may clear or replace itself while it runs (start-up does): what it captured lives on
// until it returns.
TEST_F(CloudServicesTest, AHandlerMayClearItselfWhileItRuns) {
    CloudServices c(dir);
    std::string seen;
    const std::string captured(200, 'x'); // on the heap: a freed copy is caught by the sanitizer
    c.onInitializeComplete = [&c, &seen, captured] {
        // This drops the stored handler while its body is still running, and the next line reads
        // its capture. Pump therefore has to hold the handler alive for the length of the call.
        c.onInitializeComplete = nullptr;
        seen = captured;
    };
    c.onCloudLoadComplete = [&c, &seen, captured](bool) {
        c.onCloudLoadComplete = [](bool) {};
        seen += captured;
    };
    c.Initialize(true, true, true);
    c.Pump();
    // 200 characters from each handler, both run by the single Pump.
    EXPECT_EQ(seen.size(), 400u);
}

} // namespace
} // namespace platform
