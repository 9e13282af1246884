// Every scene the game ships loads without error and runs a few frames headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TiledScene.hpp"

namespace {

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    auto root = std::filesystem::path(SB_SOURCE_DIR) / "assets/scenes";
    if (!std::filesystem::exists(root)) return names;
    for (auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.path().extension() == ".tmj") {
            auto rel = std::filesystem::relative(e.path(), root).replace_extension("");
            names.push_back(rel.generic_string());
        }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AllScenesLoad, EverySceneBuildsAndRuns) {
    engine::Project::EnsureLoaded();
    auto names = SceneNames();
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        engine::World world;
        engine::RegisterTiledScenes(world);
        try {
            world.LoadSceneNow(name);
            for (int i = 0; i < 3; ++i) world.Frame(1 / 60.0f);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
    }
}

} // namespace
