// The cloud stand-in under injected system-call errors: each call of a load and of a save is failed
// in turn. A stored value is never lost (not replaced unless it was read whole, never kept aside as
// a short copy) and every failure that changes anything is reported, naming the error.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "platform/cloud/CloudServices.hpp"
#include "tests/FileCallsRecorder.hpp"

namespace platform {
namespace {

using engine::test::FileCallsRecorder;

class CloudFaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-cloud-faults-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        oldSink = engine::SetLogSink([this](std::string_view l) { log.emplace_back(l); });
        // A profile of several reads' length and a services file, as after some play.
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", stored));
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "services.json", services));
    }
    void TearDown() override {
        engine::SetLogSink(std::move(oldSink));
        std::filesystem::remove_all(dir);
    }
    std::optional<bool> StartAndLoad(CloudServices& c) {
        std::optional<bool> result;
        c.onInitializeComplete = [&] { c.LoadFromCloud(); };
        c.onCloudLoadComplete = [&](bool ok) { result = ok; };
        c.Initialize(true, true, false);
        for (int frame = 0; frame < 3 && !result; ++frame)
            c.Pump();
        return result;
    }
    bool Logged(int error) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(std::strerror(error)) != std::string::npos; });
    }
    bool AnythingAside() const {
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find(".bad-") != std::string::npos) return true;
        return false;
    }
    const std::string stored = std::string(40000, 'A') + "==";
    const std::string services = R"({"achievements":[1],"totalScore":77})";
    std::filesystem::path dir;
    std::vector<std::string> log;
    std::function<void(std::string_view)> oldSink;
};

TEST_F(CloudFaultInjectionTest, AnErrorAtAnyCallOfALoadLosesNothingAndIsReported) {
    size_t count = 0;
    {
        FileCallsRecorder calls;
        CloudServices c(dir);
        ASSERT_EQ(StartAndLoad(c), true);
        ASSERT_EQ(c.GetString("profile"), stored);
        count = calls.calls.size();
    }
    for (int error : {EIO, EACCES, EMFILE}) {
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("call " + std::to_string(i) + ", " + std::strerror(error));
            log.clear();
            std::optional<bool> loaded;
            std::string profile;
            {
                FileCallsRecorder calls;
                calls.FailCall(static_cast<int>(i), error);
                CloudServices c(dir);
                loaded = StartAndLoad(c);
                ASSERT_TRUE(loaded.has_value());
                profile = c.GetString("profile");
                ASSERT_TRUE(calls.Failed());
                EXPECT_EQ(calls.OpenDescriptors(), 0u);
                // The game, finding no profile, makes a new one and saves it; so do the services.
                c.SetString("profile", "NEW");
                c.ReportTotalScore(100);
                c.SaveToCloud();
                c.Pump();
            }
            EXPECT_FALSE(AnythingAside()); // a read error is not a broken file
            if (profile != stored) {
                EXPECT_EQ(loaded, false);
                EXPECT_TRUE(Logged(error));
                EXPECT_EQ(engine::ReadFile(dir / "profile"), stored);
            } else {
                EXPECT_EQ(engine::ReadFile(dir / "profile"), "NEW");
            }
            if (engine::ReadFile(dir / "services.json") == services) {
                EXPECT_TRUE(Logged(error));
            }
            // A failure that went unreported must have changed nothing the player would see.
            if (!Logged(error)) {
                EXPECT_EQ(loaded, true);
            }
            ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", stored));
            ASSERT_TRUE(engine::WriteFileAtomic(dir / "services.json", services));
        }
    }
}

TEST_F(CloudFaultInjectionTest, AnErrorAtAnyCallOfASaveKeepsTheOldValueAndIsReported) {
    CloudServices c(dir);
    ASSERT_EQ(StartAndLoad(c), true);
    size_t count = 0;
    std::vector<bool> results;
    c.onCloudSaveComplete = [&](bool ok) { results.push_back(ok); };
    {
        FileCallsRecorder calls;
        c.SetString("profile", "NEW");
        c.SaveToCloud();
        count = calls.calls.size();
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", stored));
    }
    c.Pump();
    for (int error : {EIO, ENOSPC}) {
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("call " + std::to_string(i) + ", " + std::strerror(error));
            log.clear();
            results.clear();
            {
                FileCallsRecorder calls;
                calls.FailCall(static_cast<int>(i), error);
                c.SetString("profile", "NEW");
                c.SaveToCloud();
                ASSERT_TRUE(calls.Failed());
            }
            c.Pump();
            EXPECT_EQ(results, std::vector<bool>{false});
            EXPECT_FALSE(c.LastSaveOk());
            EXPECT_TRUE(Logged(error));
            const auto now = engine::ReadFile(dir / "profile");
            EXPECT_TRUE(now == stored || now == "NEW");
            // The value stays to be saved: the next save, with the fault gone, stores it.
            c.SaveToCloud();
            c.Pump();
            EXPECT_EQ(results.back(), true);
            EXPECT_EQ(engine::ReadFile(dir / "profile"), "NEW");
            ASSERT_TRUE(engine::WriteFileAtomic(dir / "profile", stored));
        }
    }
}

// A value that cannot be kept aside is not written over, whatever the game asks.
TEST_F(CloudFaultInjectionTest, AValueThatCannotBeKeptAsideIsNeverSavedOver) {
    CloudServices c(dir);
    ASSERT_EQ(StartAndLoad(c), true);
    {
        FileCallsRecorder calls;
        calls.FailCall(0, EIO);
        const engine::KeptAside kept = c.KeepAsideValue("profile");
        EXPECT_TRUE(kept.path.empty());
        EXPECT_FALSE(kept.error.empty());
    }
    EXPECT_FALSE(c.SaveRefusal("profile").empty());
    c.SetString("profile", "NEW");
    c.SaveToCloud();
    EXPECT_FALSE(c.LastSaveOk());
    EXPECT_EQ(engine::ReadFile(dir / "profile"), stored);
    EXPECT_FALSE(AnythingAside());
}

} // namespace
} // namespace platform
