// Crumbling tiles are drawn from the level's own world's tileset, each stage of their crumbling too:
// levels of worlds 1, 3 and 5, and 1-6's map built as a level of a world without a sheet.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.hpp"
#include "game/level/DecrepitTile.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game {
namespace {

class WorldTilesTest : public testing::LevelScene {
protected:
    /// The level `name` (its own map when there is one, else 1-6's, which has crumbling tiles).
    void Build(const std::string& name) {
        auto file = engine::FindSceneFile("1-6");
        engine::RegisterTiledScenes(w);
        w.AddSceneSource({[name](std::string_view n) { return n == name; },
                          [file](std::string_view, engine::World& world) { engine::BuildTiledScene(world, file); }});
        w.LoadSceneNow(name);
        w.Frame(kFrame);
    }
};

TEST_F(WorldTilesTest, CrumblingTilesComeFromTheLevelsWorldsSheet) {
    struct Case {
        const char* scene;
        int sheet;
    } cases[] = {{"1-6", 1}, {"3-6", 3}, {"5-9", 5}, {"9-1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Build(c.scene);
        const std::string sheet = "sprites/tiles/world" + std::to_string(c.sheet) + ".svg#";
        auto tiles = w.FindObjectsOfType<DecrepitTile>();
        ASSERT_FALSE(tiles.empty());
        for (DecrepitTile* t : tiles) {
            auto* r = t->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(r && r->GetSprite());
            EXPECT_EQ(r->GetSprite()->Path(), sheet + "256,64,64,64") << "the whole tile";
            ASSERT_EQ(t->spites.size(), 2u);
            EXPECT_EQ(t->spites[0].path, sheet + "320,64,64,64") << "cracked";
            EXPECT_EQ(t->spites[1].path, sheet + "384,64,64,64") << "breaking";
            EXPECT_NE(t->spites[1].Get(), nullptr);
        }
    }
}

} // namespace
} // namespace game
