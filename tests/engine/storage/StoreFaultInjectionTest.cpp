// The durable store under injected system-call errors: every call of a save and of a load is failed
// in turn; nothing stored may be lost and every failure must be reported.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/Settings.hpp"
#include "tests/FileCallsRecorder.hpp"

namespace engine {
namespace {

using test::FileCallsRecorder;

// Each test works on one file in a folder of its own, with log lines captured. The sweeps share
// one pattern: a clean run under a FileCallsRecorder counts the calls, then the operation is
// repeated once for each index from 0 with that call made to fail. What a recorder sees depends on
// its scope, so setup writes are placed before it is created or after the count has been taken.
class StoreFaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = std::filesystem::temp_directory_path() /
              ("sb-faults-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        // The folder has to exist up front: std::ofstream does not create folders, and
        // directory_iterator throws on an absent one.
        std::filesystem::create_directories(dir);
        file = dir / "value";
        oldSink = SetLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        SetLogSink(std::move(oldSink));
        std::filesystem::remove_all(dir);
    }
    // Files in the folder other than the ones named.
    std::vector<std::string> Others(std::initializer_list<std::string> known) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            const auto name = e.path().filename().string();
            // Bare file names are compared, not full paths, so callers pass names such as "value".
            if (std::find(known.begin(), known.end(), name) == known.end()) out.push_back(name);
        }
        return out;
    }
    // Matches the system's wording for the error, so a log line that gave only the number would
    // not count.
    bool Logged(int error) const {
        for (const auto& l : log)
            if (l.find(std::strerror(error)) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path dir, file;
    std::vector<std::string> log;
    std::function<void(std::string_view)> oldSink;
};

// Without the file's flush before the rename, a power cut can leave the new name on empty data;
// without the folder's flush after it, the old name.
TEST_F(StoreFaultInjectionTest, SaveFlushesTheFileThenRenamesThenFlushesTheFolder) {
    FileCallsRecorder calls;
    ASSERT_TRUE(WriteFileAtomic(file, "content"));
    // The temporary sits beside the target, which keeps the rename within one file system, where
    // it replaces the target in one step.
    const std::string tmp = file.string() + ".tmp" + std::to_string(::getpid());
    using Call = FileCallsRecorder::Call;
    EXPECT_EQ(calls.calls, (std::vector<Call>{{"open", tmp},
                                              {"write", tmp},
                                              {"fsync", tmp},
                                              {"close", tmp},
                                              {"rename", tmp + " -> " + file.string()},
                                              {"open", dir.string()},
                                              {"fsync", dir.string()},
                                              {"close", dir.string()}}));
    EXPECT_EQ(calls.OpenDescriptors(), 0u);
}

TEST_F(StoreFaultInjectionTest, AnErrorAtAnyCallOfASaveKeepsTheOldContentAndIsReported) {
    // The contents differ in both letter and length, so a mixed or shortened file equals neither
    // of them.
    const std::string oldContent(40000, 'o'), newContent(50000, 'n');
    size_t count = 0;
    {
        // The clean run only learns how many calls a save makes; its scope ends before any failure
        // is injected.
        FileCallsRecorder calls;
        ASSERT_TRUE(WriteFileAtomic(file, newContent));
        count = calls.calls.size();
    }
    for (int error : {EIO, ENOSPC, EDQUOT}) {
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("call " + std::to_string(i) + ", " + std::strerror(error));
            // Restored before the recorder exists, so index 0 is the first call of the save under
            // test.
            ASSERT_TRUE(WriteFileAtomic(file, oldContent));
            FileCallsRecorder calls;
            calls.FailCall(static_cast<int>(i), error);
            const StoreResult r = WriteFileAtomic(file, newContent);
            // Proves that the injected error was really met; otherwise the checks below would
            // judge an ordinary save.
            ASSERT_TRUE(calls.Failed());
            EXPECT_FALSE(r);
            EXPECT_NE(r.error.find(std::strerror(error)), std::string::npos) << r.error;
            EXPECT_EQ(calls.OpenDescriptors(), 0u) << calls.calls[i].name;
            // Only a failure after the rename (the folder's flush) leaves the new content in place.
            const bool renamed = i > 4;
            // Counting from 0, the calls are open, write, fsync, close and rename at 4. A failure
            // at 4 still leaves the old content, while 5 to 7 deal with the folder once the new
            // name is in place. The bound relies on the 50000 bytes going out in a single write.
            EXPECT_EQ(ReadFile(file), renamed ? newContent : oldContent);
            // The temporary must be gone on every path, whether it was renamed or had to be
            // deleted.
            EXPECT_TRUE(Others({"value"}).empty());
        }
    }
}

TEST_F(StoreFaultInjectionTest, AnErrorAtAnyCallOfAReadIsAFailureNeverAMissingOrShortFile) {
    const std::string content(40000, 'c'); // several reads
    ASSERT_TRUE(WriteFileAtomic(file, content));
    // An absent file has a status of its own, so a caller can tell "nothing stored yet" from
    // "could not be read".
    EXPECT_EQ(ReadWholeFile(dir / "absent").status, ReadStatus::Missing);
    size_t count = 0;
    {
        FileCallsRecorder calls;
        const FileRead r = ReadWholeFile(file);
        ASSERT_EQ(r.status, ReadStatus::Ok);
        EXPECT_EQ(r.text, content);
        count = calls.calls.size();
    }
    for (int error : {EIO, EACCES, EMFILE, EISDIR}) {
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("call " + std::to_string(i) + ", " + std::strerror(error));
            FileCallsRecorder calls;
            calls.FailCall(static_cast<int>(i), error);
            const FileRead r = ReadWholeFile(file);
            EXPECT_EQ(r.status, ReadStatus::Failed);
            // If a later read fails, the part already read must be dropped, or a caller could take
            // it for the whole file.
            EXPECT_TRUE(r.text.empty());
            EXPECT_NE(r.error.find(std::strerror(error)), std::string::npos) << r.error;
            EXPECT_EQ(calls.OpenDescriptors(), 0u);
        }
    }
    FileCallsRecorder calls;
    // Only call 0 fails, so the second listing below meets the real error of an absent folder and
    // reports Missing.
    calls.FailCall(0, EIO);
    EXPECT_EQ(ListFolder(dir).status, ReadStatus::Failed);
    EXPECT_EQ(ListFolder(dir / "absent").status, ReadStatus::Missing);
}

TEST_F(StoreFaultInjectionTest, KeepingAsideMovesTheFileItselfAndAFailedMoveLeavesIt) {
    ASSERT_TRUE(WriteFileAtomic(file, "broken"));
    {
        FileCallsRecorder calls;
        calls.FailCall(0, EIO);
        const KeptAside kept = KeepAside(file);
        // An empty path is the sign that nothing was moved; the reason is then in the error text.
        EXPECT_TRUE(kept.path.empty());
        EXPECT_NE(kept.error.find(std::strerror(EIO)), std::string::npos);
        EXPECT_EQ(ReadFile(file), "broken");
    }
    const KeptAside kept = KeepAside(file);
    // The failed attempt used up no number, so the first successful one still gets 1.
    EXPECT_EQ(kept.path, dir / "value.bad-1");
    EXPECT_EQ(ReadFile(kept.path), "broken");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(StoreFaultInjectionTest, StaleTemporariesOfDeadWritersAreRemoved) {
    // A child that has exited and been reaped gives an id with no running process behind it. It
    // leaves through _exit so that it does not run the test program's exit handlers.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // The parent of this test process serves as the writer that is still running.
    const std::string d = std::to_string(dead), alive = std::to_string(::getppid());
    for (const std::string& name : {"value.tmp" + d, "value.tmp" + alive, "other.tmp" + d, std::string("value.tmpx")})
        std::ofstream(dir / name) << "partial";
    // Only the first name goes: its process is dead and the predicate accepts "value", the part
    // before ".tmp". The second has a living owner, the third a name the predicate refuses, and
    // the fourth no process id.
    EXPECT_EQ(RemoveStaleTemporaries(dir, [](std::string_view n) { return n == "value"; }), 1);
    // An empty list of known names returns everything in the folder. It is sorted because
    // directory order is unspecified.
    std::vector<std::string> left = Others({});
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.tmp" + d, "value.tmp" + alive, "value.tmpx"}));
}

TEST_F(StoreFaultInjectionTest, SettingsNeverLoseTheStoredFileAndReportEveryFailure) {
    const std::string stored = R"({"quality": 2})";
    ASSERT_TRUE(WriteFileAtomic(file, stored));
    size_t loadCount = 0, writeCount = 0;
    {
        FileCallsRecorder calls;
        Settings s(file);
        loadCount = calls.calls.size();
        // One recorder counts both phases, so it is cleared between them to keep the load's calls
        // out of the save's count.
        calls.Clear();
        s.SetInt("quality", 3);
        writeCount = calls.calls.size();
        ASSERT_TRUE(WriteFileAtomic(file, stored));
    }
    for (size_t i = 0; i < loadCount; ++i) {
        SCOPED_TRACE("load call " + std::to_string(i));
        log.clear();
        FileCallsRecorder calls;
        calls.FailCall(static_cast<int>(i), EIO);
        Settings s(file);
        // The value read, not the index of the failed call, decides which of the two outcomes is
        // checked.
        const bool loaded = s.GetInt("quality") == 2;
        s.SetInt("quality", 3);
        // Either the file was read whole (and may then be saved over), or it is untouched and said so.
        if (!loaded) {
            EXPECT_TRUE(Logged(EIO));
            // After a failed load the object does not hold the stored values, so saving it would
            // wipe them; the setter must refuse and say so.
            EXPECT_FALSE(s.LastWriteOk());
            EXPECT_EQ(ReadFile(file), stored);
        } else {
            EXPECT_EQ(Settings(file).GetInt("quality"), 3);
        }
        EXPECT_TRUE(Others({"value"}).empty());
        ASSERT_TRUE(WriteFileAtomic(file, stored));
    }
    for (size_t i = 0; i < writeCount; ++i) {
        SCOPED_TRACE("write call " + std::to_string(i));
        log.clear();
        // Loaded before the recorder starts, so the failing index counts calls of the save alone.
        Settings s(file);
        FileCallsRecorder calls;
        calls.FailCall(static_cast<int>(i), ENOSPC);
        s.SetInt("quality", 3);
        EXPECT_FALSE(s.LastWriteOk());
        EXPECT_TRUE(Logged(ENOSPC));
        // A new object reads the disk; asking s would show only what it holds in memory.
        const int now = Settings(file).GetInt("quality");
        // 2 remains if the failure came before the rename took effect, 3 if it hit the folder's
        // flush afterwards. Both are whole files, but LastWriteOk is false either way.
        EXPECT_TRUE(now == 2 || now == 3);
        EXPECT_TRUE(Others({"value"}).empty());
        ASSERT_TRUE(WriteFileAtomic(file, stored));
    }
}

} // namespace
} // namespace engine
