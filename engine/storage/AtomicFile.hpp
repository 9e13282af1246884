#pragma once
// Durable whole-file writes and careful reads: a reader sees the old content or the new one, never a
// torn file, and a file that could not be read is never mistaken for a missing or a broken one.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileCalls.hpp"

namespace engine {

/// The outcome of a store operation: true, or false with what failed and why
/// ("/data/cloud/profile.tmp12: fsync: Input/output error").
struct StoreResult {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

/// Writes `content` to a temporary file beside `path`, flushes it to disk, renames it over `path`
/// and flushes the folder. Creates missing parent folders. On failure the old file is left as it was
/// (when the folder's flush fails the new content is in place but may not survive a power cut).
[[nodiscard]] StoreResult WriteFileAtomic(const std::filesystem::path& path, std::string_view content);

/// Makes `folder` if it is missing and checks that a file can be written in it durably (a small
/// file is written and removed).
[[nodiscard]] StoreResult CheckFolderWritable(const std::filesystem::path& folder);

enum class ReadStatus { Ok, Missing, Failed };

/// A whole file as read: Missing only when it does not exist; Failed (with `error`) when it exists or
/// may exist but could not be opened or read to its end.
struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string error;
};
FileRead ReadWholeFile(const std::filesystem::path& path);

/// Reads a whole file; nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// A folder's entries: Missing when the folder does not exist, Failed when it cannot be listed.
struct FolderListing {
    ReadStatus status = ReadStatus::Missing;
    std::vector<FolderEntry> entries;
    std::string error;
};
FolderListing ListFolder(const std::filesystem::path& folder);

/// Moves `path` itself aside as "NAME.bad-N" (the first free N) so that nothing overwrites it.
struct KeptAside {
    std::filesystem::path path; // where it went; empty on failure
    std::string error;
};
KeptAside KeepAside(const std::filesystem::path& path);

/// Removes the temporary files ("NAME.tmpPID", for each NAME that `ours` accepts) that writers killed
/// mid-save left in `folder`; those of a process still running stay. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view name)>& ours);

} // namespace engine
