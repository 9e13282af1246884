// Every scene the game ships loads with strict assets (a missing sprite, sound, controller,
// template or text fails) and runs a few frames headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/tiled/TiledScene.hpp"

namespace {

// Collects the scenes by walking assets/scenes with its subfolders, so a new .tmj file is tested
// without being listed here. The names are sorted because directory iteration has no defined
// order, which keeps failures in the same order on each machine. A missing folder gives an empty
// list, where the iterator would throw.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    auto root = std::filesystem::path(SB_SOURCE_DIR) / "assets/scenes";
    if (!std::filesystem::exists(root)) return names;
    for (auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.path().extension() == ".tmj") {
            // The name is the path below the root without its extension, with forward slashes on
            // every platform: assets/scenes/dev/showcase.tmj becomes "dev/showcase", the form
            // kShowsStandIns uses.
            auto rel = std::filesystem::relative(e.path(), root).replace_extension("");
            names.push_back(rel.generic_string());
        }
    std::sort(names.begin(), names.end());
    return names;
}

// The developer scene that shows the marker of a missing picture on purpose.
const std::set<std::string> kShowsStandIns = {"dev/showcase"};

TEST(AllScenesLoad, EverySceneBuildsAndRunsWithStrictAssets) {
    engine::Project::EnsureLoaded();
    ASSERT_TRUE(engine::StrictAssets());
    auto names = SceneNames();
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // The strictness is chosen anew for each scene, so the exception made for "dev/showcase"
        // does not reach the scenes after it.
        engine::StrictAssetsScope strict(!kShowsStandIns.contains(name));
        engine::World world;
        engine::RegisterTiledScenes(world);
        // The log counts run on across scenes, so both are read just before the load and only the
        // difference is charged to this scene.
        const auto warnings = engine::LogCount(engine::LogLevel::Warning);
        const auto errors = engine::LogCount(engine::LogLevel::Error);
        try {
            world.LoadSceneNow(name);
            for (int i = 0; i < 3; ++i) world.Frame(1 / 60.0f);
        } catch (const std::exception& e) {
            // The failure is recorded without leaving the loop, so one broken scene does not hide
            // the state of those after it.
            ADD_FAILURE() << name << ": " << e.what();
        }
        // A scene loaded without strict assets may log about its missing picture, so the counts
        // are compared only under strict assets.
        if (engine::StrictAssets()) {
            EXPECT_EQ(engine::LogCount(engine::LogLevel::Warning), warnings) << name << " logged a warning";
            EXPECT_EQ(engine::LogCount(engine::LogLevel::Error), errors) << name << " logged an error";
        }
    }
}

// A shipped scene with one sprite reference renamed no longer loads: the error names the scene
// file, the object and the missing picture.
TEST(AllScenesLoad, ARenamedSpriteReferenceFailsNamingTheFileAndTheObject) {
    engine::Project::EnsureLoaded();
    auto source = std::filesystem::path(SB_SOURCE_DIR) / "assets/scenes/1.GreenForest.tmj";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(source));
    std::string objectName;
    for (auto& layer : scene["layers"]) {
        if (!layer.contains("objects")) continue;
        for (auto& object : layer["objects"]) {
            // Once a name is held, the remaining objects are passed over, so the renamed reference
            // belongs to one known object.
            if (!objectName.empty() || !object.contains("properties")) continue;
            for (auto& p : object["properties"])
                if (p["name"] == "sprite") {
                    objectName = object["name"].get<std::string>();
                    p["value"] = "sprites/maps/renamed_away.svg";
                }
        }
    }
    ASSERT_FALSE(objectName.empty()) << "the scene has no sprite reference to rename";
    auto dir = std::filesystem::path(SB_BINARY_DIR) / "renamed_sprite_scene";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the world loads it.
    std::ofstream(dir / "RenamedSprite.tmj") << scene.dump();

    engine::World world;
    engine::RegisterTiledScenes(world, {dir});
    try {
        world.LoadSceneNow("RenamedSprite");
        ADD_FAILURE() << "the scene loaded with a missing sprite";
    } catch (const engine::LoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("RenamedSprite.tmj"), std::string::npos) << what;
        // The quotes are part of the search, so a longer name that merely contains this one does
        // not match.
        EXPECT_NE(what.find("\"" + objectName + "\""), std::string::npos) << what;
        EXPECT_NE(what.find("sprites/maps/renamed_away.svg"), std::string::npos) << what;
    }
}

} // namespace
