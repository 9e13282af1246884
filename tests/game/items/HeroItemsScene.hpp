#pragma once
// A small level written per test process: flat ground, the level controller with its camera, the
// touch controls and the HUD, the level's item rules and the real hero. A test adds bricks and
// objects (templates placed like an author would), then drives the hero through the on-screen
// buttons' controls frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "engine/tiled/Tilemap.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/AxeProjectile.hpp"
#include "game/level/GameMaster.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/LevelControl.hpp"
#include "tests/game/DrivenScene.hpp"

namespace game::testing {

class HeroItemsScene : public DrivenScene {
protected:
    static constexpr int kW = 40, kH = 12;
    static constexpr float kGroundTop = 2; ///< world y of the ground's surface
    static constexpr int kBrickId = 9;     ///< local id of a brick in the first world's tileset
    static constexpr int kStoneId = 15;
    static constexpr int kSpikesId = 18; ///< marked "hazard"

    struct Placed {
        std::string type; ///< template path under templates/ without .json
        engine::Vec2 at;  ///< world position
        nlohmann::json properties = nlohmann::json::array();
    };

    /// A brick cell whose lower-left corner is at world (x, y).
    void Brick(int x, int y) { bricks.emplace_back(x, y); }
    /// A solid stone cell whose lower-left corner is at world (x, y).
    void Wall(int x, int y) { walls.emplace_back(x, y); }
    /// A spikes cell (on the ground layer) whose lower-left corner is at world (x, y).
    void Spikes(int x, int y) { spikes.emplace_back(x, y); }
    void Place(std::string type, engine::Vec2 at, nlohmann::json properties = nlohmann::json::array()) {
        objects.push_back({std::move(type), at, std::move(properties)});
    }

    /// Writes the map and builds it as a development level; the hero stands at `heroAt`.
    void Load(engine::Vec2 heroAt = {3, kGroundTop}) {
        namespace fs = std::filesystem;
        std::vector<int> ground(kW * kH, 0), blocks(kW * kH, 0);
        auto cell = [](float x, float y) {
            return (kH - 1 - static_cast<int>(y)) * kW + static_cast<int>(x);
        };
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < static_cast<int>(kGroundTop); ++y)
                ground[static_cast<size_t>(cell(float(x), float(y)))] = 1 + (y + 1 == kGroundTop ? 0 : 1);
        for (auto [x, y] : walls)
            ground[static_cast<size_t>(cell(float(x), float(y)))] = kStoneId + 1;
        for (auto [x, y] : spikes)
            ground[static_cast<size_t>(cell(float(x), float(y)))] = kSpikesId + 1;
        for (auto [x, y] : bricks)
            blocks[static_cast<size_t>(cell(float(x), float(y)))] = kBrickId + 1;
        auto layer = [](const char* name, const std::vector<int>& data, const char* physics,
                        const char* tag) {
            return nlohmann::json{{"type", "tilelayer"},
                                  {"name", name},
                                  {"width", kW},
                                  {"height", kH},
                                  {"x", 0},
                                  {"y", 0},
                                  {"opacity", 1},
                                  {"visible", true},
                                  {"data", data},
                                  {"properties",
                                   {{{"name", "physicsLayer"}, {"type", "string"}, {"value", physics}},
                                    {{"name", "tag"}, {"type", "string"}, {"value", tag}}}}};
        };
        nlohmann::json placed = nlohmann::json::array();
        int id = 1;
        auto point = [&](const std::string& type, engine::Vec2 at, const nlohmann::json& props) {
            placed.push_back({{"id", id++},
                              {"name", type},
                              {"type", type},
                              {"point", true},
                              {"x", at.x * 64},
                              {"y", (kH - at.y) * 64},
                              {"width", 0},
                              {"height", 0},
                              {"rotation", 0},
                              {"visible", true},
                              {"properties", props}});
        };
        const engine::Vec2 corner{0.5f, kH - 0.5f};
        for (const char* t : {"level/level", "hud/touch_controls", "ui/hud/hud", "items/level_items"})
            point(t, corner, nlohmann::json::array());
        point("level/hero_spawn", heroAt, nlohmann::json::array());
        for (auto& o : objects)
            point(o.type, o.at, o.properties);
        auto number = [](const char* name, float v) {
            return nlohmann::json{{"name", name}, {"type", "float"}, {"value", v}};
        };
        nlohmann::json map = {
            {"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"width", kW},
            {"height", kH},
            {"tilewidth", 64},
            {"tileheight", 64},
            {"infinite", false},
            {"tilesets",
             {{{"firstgid", 1}, {"source", std::string(SB_SOURCE_DIR) + "/assets/tilesets/world1.tsj"}}}},
            {"properties",
             {number("cameraLeft", 0), number("cameraRight", kW), number("cameraBottom", 0),
              number("cameraTop", kH)}},
            {"layers",
             {layer("Ground", ground, "Solid", "Terrain"),
              layer("Bricks", blocks, "Breakable", "Tiles"),
              {{"type", "objectgroup"},
               {"name", "Objects"},
               {"objects", placed},
               {"opacity", 1},
               {"visible", true},
               {"x", 0},
               {"y", 0}}}}};
        // One file per test process: ctest runs these tests side by side.
        fs::path dir = fs::path(SB_BINARY_DIR) / "test-items" / std::to_string(::getpid());
        fs::create_directories(dir);
        fs::path file = dir / "hero_items.tmj";
        std::ofstream(file) << map.dump();
        engine::RegisterTiledScenes(w);
        w.AddSceneSource(
            {[](std::string_view n) { return n == "items-test"; },
             [file](std::string_view, engine::World& world) { engine::BuildTiledScene(world, file); }});
        w.LoadSceneNow("items-test");
        input = &engine::Input::Of(w);
        gm = GameMaster::Instance;
        ASSERT_NE(gm, nullptr);
        hero = gm->PlayerHero();
        ASSERT_NE(hero, nullptr);
        launcher = hero->Projectile();
        ASSERT_NE(launcher, nullptr) << "the hero carries its axe launcher";
        hud = w.FindObjectOfType<IngameUI>(true);
        if (engine::Object* b = w.FindByName("Bricks")) tiles = b->GetComponent<engine::Tilemap>();
        Frames(2);
    }

    /// One tap of the on-screen attack button (down for two frames, then up).
    void Attack() {
        Press("attack");
        Frames(2);
        Release("attack");
        Frame();
    }
    /// Gives the launcher exactly `n` axes, as the level's start would.
    void SetAxes(int n) {
        launcher->quantity = 0;
        launcher->AddQuantity(n);
    }
    /// The HUD's axe counter as shown.
    std::string HudAxes() const {
        engine::Text* t = hud ? hud->labelProjectiles.Get() : nullptr;
        return t ? t->text : std::string("(no counter)");
    }
    bool BrickAt(int x, int y) const {
        if (!tiles) return false;
        return !tiles->GetTile(tiles->WorldToCell(engine::Vec2{x + 0.5f, y + 0.5f})).Empty();
    }

    std::vector<std::pair<int, int>> bricks, walls, spikes;
    std::vector<Placed> objects;
    AxeProjectile* launcher = nullptr;
    IngameUI* hud = nullptr;
    engine::Tilemap* tiles = nullptr;
};

} // namespace game::testing
