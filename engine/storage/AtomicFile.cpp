/*
 * Saves files by writing a temporary and renaming it into place, and reads, lists, sets aside and
 * cleans up around that scheme. File operations mostly go through Files(), so a replaced FileCalls
 * sees the steps of a save in order. Errors travel as text built from errno, which must be
 * captured before another call can change it. The temporary's name carries the writer's pid, which
 * RemoveStaleTemporaries later reads back to tell abandoned files from ones still being written.
 */
#include "engine/storage/AtomicFile.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Failure(const std::filesystem::path& path, const char* call, int error) {
    return path.string() + ": " + call + ": " + std::strerror(error);
}

// The pid of a temporary file's writer, from "NAME.tmpPID"; 0 when the name is not one.
pid_t TemporaryWriter(const std::string& name) {
    // The last ".tmp" counts, with something on both sides of it: "profile.json.tmp12" gives 12,
    // while ".tmp12" and "a.tmp" give 0.
    const auto at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 == name.size()) return 0;
    pid_t pid = 0;
    for (size_t i = at + 4; i < name.size(); ++i) {
        // Testing before the multiplication keeps the value at or below 1000000009, which fits a
        // 32-bit pid_t.
        if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

} // namespace

StoreResult WriteFileAtomic(const std::filesystem::path& path, std::string_view content) {
    FileCalls& f = Files();
    std::error_code ec;
    // The error is not examined here: if the folder is still missing, the open below fails and
    // reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    auto tmp = path;
    // Being in the same folder keeps the rename within one file system, which rename needs to
    // replace the target in one step.
    tmp += ".tmp" + std::to_string(::getpid());
    const int fd = f.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {Failure(tmp, "open", errno)};
    // Takes errno first, because Unlink may overwrite it. Callers close the descriptor beforehand
    // and put the original errno back.
    auto abandon = [&](const char* call) {
        const int error = errno;
        f.Unlink(tmp.c_str());
        return StoreResult{Failure(tmp, call, error)};
    };
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        // A write may take only part of the data, so the loop moves on by what was accepted and
        // retries when a signal interrupts it.
        const ssize_t n = f.Write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            f.Close(fd);
            errno = error;
            return abandon("write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete content.
    if (f.Fsync(fd) != 0) {
        const int error = errno;
        f.Close(fd);
        errno = error;
        return abandon("fsync");
    }
    if (f.Close(fd) != 0) return abandon("close");
    if (f.Rename(tmp.c_str(), path.c_str()) != 0) return abandon("rename");
    // The rename is only durable once the folder's entry is on disk too.
    const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int dfd = f.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    // From here on a failure no longer means the old file is in place: the rename has already
    // happened.
    if (dfd < 0) return {Failure(dir, "open", errno)};
    if (f.Fsync(dfd) != 0) {
        const int error = errno;
        f.Close(dfd);
        return {Failure(dir, "fsync", error)};
    }
    if (f.Close(dfd) != 0) return {Failure(dir, "close", errno)};
    return {};
}

StoreResult CheckFolderWritable(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {folder.string() + ": " + ec.message()};
    const auto probe = folder / ".write-check";
    // Runs the whole save sequence, so a folder that allows creation but fails at flushing or
    // renaming is caught too.
    StoreResult r = WriteFileAtomic(probe, "scrollbound");
    if (r) Files().Unlink(probe.c_str());
    return r;
}

FileRead ReadWholeFile(const std::filesystem::path& path) {
    FileCalls& f = Files();
    FileRead r;
    const int fd = f.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        // `r` starts out as Missing, so only ENOENT reports that; other open errors become Failed.
        if (errno == ENOENT) return r;
        r.status = ReadStatus::Failed;
        r.error = Failure(path, "open", errno);
        return r;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = f.Read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadStatus::Failed;
            r.error = Failure(path, "read", errno);
            // Drops the part already read, so a failed result never carries a truncated file.
            r.text.clear();
            f.Close(fd);
            return r;
        }
        r.text.append(buffer, static_cast<size_t>(n));
    }
    if (f.Close(fd) != 0) {
        r.status = ReadStatus::Failed;
        r.error = Failure(path, "close", errno);
        r.text.clear();
        return r;
    }
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    FileRead r = ReadWholeFile(path);
    if (r.status != ReadStatus::Ok) return std::nullopt;
    // `r.text` is a member, not a whole local, so without the move it would be copied.
    return std::move(r.text);
}

FolderListing ListFolder(const std::filesystem::path& folder) {
    FolderListing l;
    if (Files().List(folder.c_str(), l.entries) == 0) {
        l.status = ReadStatus::Ok;
        return l;
    }
    // A listing that fails midway may have added entries already; callers get none of them.
    l.entries.clear();
    if (errno == ENOENT) return l;
    l.status = ReadStatus::Failed;
    l.error = Failure(folder, "list", errno);
    return l;
}

KeptAside KeepAside(const std::filesystem::path& path) {
    for (int n = 1; n < 10000; ++n) {
        auto aside = path;
        aside += ".bad-" + std::to_string(n);
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link still occupies its name. A
        // status that cannot be determined also counts as taken, and the next number is tried.
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found)
            continue;
        if (Files().Rename(path.c_str(), aside.c_str()) != 0) return {{}, Failure(path, "rename", errno)};
        return {aside, {}};
    }
    return {{}, path.string() + ": no free name to keep it aside"};
}

int RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::function<bool(std::string_view)>& ours) {
    // A failed listing has no entries, so the result is then simply 0.
    const FolderListing l = ListFolder(folder);
    int removed = 0;
    for (const FolderEntry& e : l.entries) {
        const pid_t writer = TemporaryWriter(e.name);
        if (!e.regularFile || writer <= 0 || writer == ::getpid()) continue;
        // `ours` sees the name without its suffix: "profile.json" for "profile.json.tmp12".
        if (!ours(std::string_view(e.name).substr(0, e.name.rfind(".tmp")))) continue;
        // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone; a
        // refusal such as EPERM means it exists, so the file stays.
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue; // its writer may still finish it
        if (Files().Unlink((folder / e.name).c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace engine
