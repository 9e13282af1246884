#pragma once
// Durable whole-file writes: a reader sees the old content or the new one, never a torn file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Writes `content` to a temporary file beside `path`, flushes it to disk, renames it over `path`
/// and syncs the directory. Creates missing parent folders. Returns false (and leaves the old file)
/// on any failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content);

/// Reads a whole file; nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Moves an unreadable file aside as "NAME.bad-N" (the first free N) so that nothing overwrites it.
/// Returns the new path, or an empty path when the move failed.
std::filesystem::path KeepAside(const std::filesystem::path& path);

} // namespace engine
