#include "engine/core/Assets.hpp"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"

namespace engine {

namespace {
std::filesystem::path& AssetsDirSlot() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("SCROLLBOUND_ASSETS"); env && *env) return std::filesystem::path(env);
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
