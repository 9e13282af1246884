#include "engine/storage/Resources.hpp"

#include "engine/core/Assets.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {
namespace {

// Resource paths stay inside the assets folder: no absolute paths, no "..".
bool IsSafe(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace

const std::filesystem::path& Resources::AssetsDir() {
    return engine::AssetsDir();
}

void Resources::SetAssetsDir(std::filesystem::path dir) {
    engine::SetAssetsDir(std::move(dir));
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath) {
    std::filesystem::path rel(resourcePath);
    if (!IsSafe(rel)) return std::nullopt;
    auto base = engine::AssetsDir() / rel;
    // The exact name first; names such as "1.GreenForest" look like they carry an extension but do not.
    if (IsFile(base)) return base;
    for (const char* ext : {".json", ".txt"}) {
        auto p = base;
        p += ext;
        if (IsFile(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    auto file = Find(resourcePath);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

} // namespace engine
