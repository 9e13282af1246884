#include "engine/core/Assets.hpp"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"

namespace engine {

namespace {
// An installed program reads the assets installed beside it (PREFIX/bin/scrollbound reads
// PREFIX/share/scrollbound), wherever the prefix is; a program in the build tree has none there and
// reads the ones beside the sources.
std::filesystem::path InstalledAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    const auto dir = (exe.parent_path() / SB_INSTALLED_ASSETS_DIR).lexically_normal();
    if (!std::filesystem::is_regular_file(dir / "configuration.json", ec)) return {};
    return dir;
}

std::filesystem::path& AssetsDirSlot() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("SCROLLBOUND_ASSETS"); env && *env) return std::filesystem::path(env);
        if (auto installed = InstalledAssetsDir(); !installed.empty()) return installed;
        return std::filesystem::path(SB_DEFAULT_ASSETS_DIR);
    }();
    return dir;
}
} // namespace

const std::filesystem::path& AssetsDir() { return AssetsDirSlot(); }
void SetAssetsDir(std::filesystem::path dir) { AssetsDirSlot() = std::move(dir); }

namespace {
bool& StrictSlot() {
    static bool strict = [] {
        const char* env = std::getenv("SCROLLBOUND_STRICT_ASSETS");
        return env && *env && std::string_view(env) != "0";
    }();
    return strict;
}
} // namespace
bool StrictAssets() { return StrictSlot(); }
void SetStrictAssets(bool strict) { StrictSlot() = strict; }

void AssetFailed(const LoadError& e) {
    if (StrictAssets()) throw e;
    Log(LogLevel::Warning, e.what());
}

std::string detail::AssetOwner(const LoadContext& ctx) {
    return ctx.self ? "object \"" + ctx.self->name() + "\": " : std::string();
}

} // namespace engine
