#pragma once
// The system calls the durable store makes, behind one seam: tests put a recorder in front of them
// to check the order of a save and to fail any single call with the error of their choice.
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

/// One entry of a folder listing.
struct FolderEntry {
    std::string name;
    bool regularFile = false;
};

/// Each call behaves as the system call of its name: a result below 0 means failure, with errno set.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, size_t size);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    /// Lists a folder (without "." and ".."); 0, or -1 with errno when it cannot be opened or read.
    virtual int List(const char* folder, std::vector<FolderEntry>& entries);
};

/// The calls in use: the system's own unless a test installed others.
FileCalls& Files();
/// Installs `calls` (not owned; null: the system's own) and returns the ones it replaces.
FileCalls* SetFileCalls(FileCalls* calls);

} // namespace engine
