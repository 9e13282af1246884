/*
 * Forwards file operations to the system, through an object that can be swapped for another.
 * Files() looks up the installed object on each call and falls back to a built-in one when none is
 * set. Most methods pass straight through and leave errno as the system set it; List does more,
 * turning a directory stream into entries while keeping the same error convention.
 */
#include "engine/storage/FileCalls.hpp"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// A static inside a function is ready on first use, even from another file's static initialiser.
FileCalls*& Installed() {
    static FileCalls* calls = nullptr;
    return calls;
}

} // namespace

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::Read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t FileCalls::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::Fsync(int fd) {
    return ::fsync(fd);
}
int FileCalls::Close(int fd) {
    return ::close(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

int FileCalls::List(const char* folder, std::vector<FolderEntry>& entries) {
    DIR* d = ::opendir(folder);
    if (!d) return -1;
    // This descriptor belongs to `d` and is closed by closedir, so it must not be closed
    // separately.
    const int dfd = ::dirfd(d);
    for (;;) {
        // readdir tells the end from an error only through errno.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        bool regular = e->d_type == DT_REG;
        // Some file systems do not report a type, so the entry is examined itself. Links are not
        // followed, which matches DT_REG: a link to a regular file is not regular.
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        }
        entries.push_back({e->d_name, regular});
    }
    // Saved because closedir may change errno. Entries read before the error stay in the caller's
    // vector.
    const int readError = errno;
    ::closedir(d);
    if (readError != 0) {
        errno = readError;
        return -1;
    }
    return 0;
}

FileCalls& Files() {
    static FileCalls system;
    FileCalls* installed = Installed();
    return installed ? *installed : system;
}

// The caller keeps `calls` alive while installed, and can pass the returned pointer back later to
// restore the previous state, null included.
FileCalls* SetFileCalls(FileCalls* calls) {
    FileCalls* old = Installed();
    Installed() = calls;
    return old;
}

} // namespace engine
