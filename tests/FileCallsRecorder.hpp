#pragma once
// Stands in front of the store's system calls (engine::FileCalls) for a test: records each call
// with the file it concerns, can fail the call of a given number with a given error, and counts the
// descriptors left open. Installed for its lifetime.
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/FileCalls.hpp"

namespace engine::test {

class FileCallsRecorder : public FileCalls {
public:
    struct Call {
        std::string name; // "open", "read", "write", "fsync", "close", "rename", "unlink", "list"
        std::string path; // the file (for descriptors, the one it was opened on); "from -> to" for rename
        bool operator==(const Call&) const = default;
    };

    FileCallsRecorder() : previous(SetFileCalls(this)) {}
    ~FileCallsRecorder() override { SetFileCalls(previous); }
    FileCallsRecorder(const FileCallsRecorder&) = delete;
    FileCallsRecorder& operator=(const FileCallsRecorder&) = delete;

    /// Fails call number `index` (0-based, counted over every call) with `error`; -1: none.
    void FailCall(int index, int error) {
        failAt = index;
        failErrno = error;
    }
    void Clear() {
        calls.clear();
        failAt = -1;
    }

    std::vector<Call> calls;
    /// Descriptors opened and not yet closed.
    size_t OpenDescriptors() const { return open.size(); }
    /// Whether the call that was set to fail has happened.
    bool Failed() const { return failAt >= 0 && static_cast<int>(calls.size()) > failAt; }

    int Open(const char* path, int flags, mode_t mode) override {
        if (Fail("open", path)) return -1;
        const int fd = FileCalls::Open(path, flags, mode);
        if (fd >= 0) open[fd] = path;
        return fd;
    }
    ssize_t Read(int fd, void* buffer, size_t size) override {
        if (Fail("read", PathOf(fd))) return -1;
        return FileCalls::Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (Fail("write", PathOf(fd))) return -1;
        return FileCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (Fail("fsync", PathOf(fd))) return -1;
        return FileCalls::Fsync(fd);
    }
    int Close(int fd) override {
        // Linux releases the descriptor even when close reports an error.
        const std::string path = PathOf(fd);
        const bool fail = Fail("close", path);
        const int r = FileCalls::Close(fd);
        open.erase(fd);
        if (fail) {
            errno = failErrno;
            return -1;
        }
        return r;
    }
    int Rename(const char* from, const char* to) override {
        if (Fail("rename", std::string(from) + " -> " + to)) return -1;
        return FileCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        if (Fail("unlink", path)) return -1;
        return FileCalls::Unlink(path);
    }
    int List(const char* folder, std::vector<FolderEntry>& entries) override {
        if (Fail("list", folder)) return -1;
        return FileCalls::List(folder, entries);
    }

private:
    bool Fail(const char* name, const std::string& path) {
        const bool fail = static_cast<int>(calls.size()) == failAt;
        calls.push_back({name, path});
        if (fail) errno = failErrno;
        return fail;
    }
    std::string PathOf(int fd) const {
        auto it = open.find(fd);
        return it == open.end() ? "?" : it->second;
    }

    FileCalls* previous;
    std::map<int, std::string> open;
    int failAt = -1;
    int failErrno = EIO;
};

} // namespace engine::test
