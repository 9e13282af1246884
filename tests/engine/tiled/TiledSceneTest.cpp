// Tiled maps as scenes: tile layers become tile maps with colliders, objects become objects, map
// properties reach the scene, and changing a cell changes the colliders by the next step.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "engine/tiled/Tilemap.hpp"
#include "engine/tiled/TilemapCollider2D.hpp"

namespace engine {
namespace {

class TiledSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Project::EnsureLoaded();
        RegisterTiledScenes(world, {std::filesystem::path(SB_SOURCE_DIR) / "tests/fixtures/scenes"});
        world.LoadSceneNow("tiny");
    }
    LayerMask Solid() const { return {1u << Project::LayerIndex("Solid")}; }
    LayerMask OneWay() const { return {1u << Project::LayerIndex("OneWay")}; }
    World world;
};

TEST_F(TiledSceneTest, LayersObjectsAndPropertiesBecomeTheScene) {
    ASSERT_NE(SceneProperties::Current(), nullptr);
    EXPECT_FLOAT_EQ(SceneProperties::Current()->GetFloat("cameraBottom"), -2.5f);
    EXPECT_EQ(SceneProperties::Current()->GetString("music"), "forest");
    Object* ground = world.FindByName("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), "Terrain");
    EXPECT_EQ(ground->layer(), Project::LayerIndex("Solid"));
    auto* map = ground->GetComponent<Tilemap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Grid().Width(), 8);
    // Points: the anchor is the point itself, y up from the map's bottom.
    EXPECT_EQ(world.FindByName("Start")->Position2(), (Vec2{1, 1}));
    EXPECT_EQ(world.FindByName("Goal")->Position2(), (Vec2{7, 1}));
    // The brick is a cell of its own; the floor row is the bottom row (world y 0..1).
    EXPECT_TRUE(map->TileBool({5, 3}, "brick"));
    EXPECT_EQ(map->CellAt({5.5f, 0.5f}).value(), (CellCoord{5, 3}));
}

TEST_F(TiledSceneTest, RaysMeetTheFloorAndTheOneWayPlankOnItsOwnLayer) {
    world.Frame(1 / 60.0f);
    auto floor = Physics2D::Raycast({1.5f, 3.5f}, {0, -1}, 10, Solid());
    ASSERT_NE(floor.collider, nullptr);
    EXPECT_NEAR(floor.point.y, 1.0f, 1e-4);
    auto plank = Physics2D::Raycast({2.5f, 3.9f}, {0, -1}, 10, OneWay());
    ASSERT_NE(plank.collider, nullptr);
    EXPECT_NEAR(plank.point.y, 3.0f, 1e-4);
    EXPECT_EQ(plank.collider->object().layer(), Project::LayerIndex("OneWay"));
    // One-way shapes are reported from below too; the mover decides.
    auto below = Physics2D::Raycast({2.5f, 2.0f}, {0, 1}, 10, OneWay());
    EXPECT_NE(below.collider, nullptr);
}

TEST_F(TiledSceneTest, ClearingABrickRemovesItsColliderAtOnce) {
    world.Frame(1 / 60.0f);
    auto* map = world.FindByName("Ground")->GetComponent<Tilemap>();
    auto* col = world.FindByName("Ground")->GetComponent<TilemapCollider2D>();
    size_t before = col->ShapeCount();
    ASSERT_NE(Physics2D::Raycast({5.5f, 0.5f}, {0, 1}, 0.1f, Solid()).collider, nullptr);
    EXPECT_TRUE(map->ClearCell({5, 3}));
    EXPECT_FALSE(map->ClearCell({5, 3}));
    EXPECT_EQ(Physics2D::Raycast({5.5f, 0.5f}, {0, 1}, 0.1f, Solid()).collider, nullptr);
    EXPECT_EQ(col->ShapeCount(), before - 1);
    // The rest of the floor is still there.
    EXPECT_NE(Physics2D::Raycast({4.5f, 2.0f}, {0, -1}, 3, Solid()).collider, nullptr);
    EXPECT_NE(Physics2D::Raycast({6.5f, 2.0f}, {0, -1}, 3, Solid()).collider, nullptr);
    world.Frame(1 / 60.0f);
}

TEST(TiledSceneErrors, MissingTemplateNamesTheObject) {
    auto dir = std::filesystem::path(SB_BINARY_DIR) / "tiled-scene-errors";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bad.tmj") << R"({"height":1,"width":1,"infinite":false,"orientation":"orthogonal",
      "tileheight":64,"tilewidth":64,"type":"map","version":"1.8","tilesets":[],
      "layers":[{"draworder":"topdown","id":1,"name":"Objects","opacity":1,"type":"objectgroup","visible":true,"x":0,"y":0,
        "objects":[{"height":0,"id":7,"name":"X","point":true,"rotation":0,"type":"no/such","visible":true,"width":0,"x":0,"y":0}]}]})";
    World w;
    RegisterTiledScenes(w, {dir});
    try {
        w.LoadSceneNow("bad");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_EQ(e.Place(), "object 7");
        EXPECT_NE(std::string(e.what()).find("bad.tmj"), std::string::npos);
    }
}

} // namespace
} // namespace engine
