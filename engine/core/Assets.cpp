#include "engine/core/Assets.hpp"

#include <cstdlib>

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

} // namespace engine
