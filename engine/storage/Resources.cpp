#include "engine/storage/Resources.hpp"

#include <cstdlib>

#include "engine/storage/AtomicFile.hpp"

namespace engine {
namespace {

std::filesystem::path& Dir() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("SCROLLBOUND_ASSETS"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(SB_DEFAULT_ASSETS_DIR);
    }();
    return dir;
}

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
    return Dir();
}

void Resources::SetAssetsDir(std::filesystem::path dir) {
    Dir() = std::move(dir);
}

std::optional<std::filesystem::path> Resources::Find(std::string_view resourcePath) {
    std::filesystem::path rel(resourcePath);
    if (!IsSafe(rel)) return std::nullopt;
    auto base = Dir() / rel;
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
