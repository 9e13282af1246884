// The backdrop: rows of chunks that follow a share of the camera's travel and always cover the
// view (also straight after a camera jump), a static picture widened to the view, and the level
// picking its world's backdrop.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Project.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/camera/BackStaticLayer.hpp"
#include "game/camera/BackgroundLayer.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SceneTransit.hpp"
#include "game/level/GameMaster.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class BackgroundLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
        target = w.CreateObject("Hero");
        // A level area 400 wide: the camera's centre may go from its half width to 400 less it.
        engine::Object* cam = w.CreateObject("MainCamera");
        cam->SetActive(false);
        cam->SetTag("MainCamera");
        cam->SetPosition(Vec3{0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 6;
        follow = cam->AddComponent<CameraFollow>();
        follow->minBounds = {0, 0};
        follow->maxBounds = {400, 30};
        follow->SetTarget(target);
        cam->SetActive(true);
    }
    /// A layer of `count` chunks, each one picture `width` units wide laid edge to edge.
    BackgroundLayer* MakeLayer(int count, float width, float modifierH, float speed = 0) {
        engine::Object* root = w.CreateObject("Layer");
        root->SetActive(false);
        auto picture = engine::Sprite::Solid("chunk", static_cast<int>(width), 9, {1, 1, 1, 1}, 1, {0, 0});
        for (int i = 0; i < count; ++i) {
            engine::Object* c = w.CreateObject("Chunk" + std::to_string(i));
            c->SetParent(root, false);
            c->SetLocalPosition(Vec2{width * static_cast<float>(i), 0});
            c->AddComponent<engine::SpriteRenderer>()->SetSprite(picture);
        }
        auto* layer = root->AddComponent<BackgroundLayer>();
        layer->parallaxModifierH = modifierH;
        layer->parallaxModifierV = 0.5f;
        layer->speedX = speed;
        root->SetActive(true);
        return layer;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Frame(1.0f / 60);
    }
    /// Puts the hero at x and lets the camera settle there.
    void CameraTo(float x) {
        target->SetPosition(Vec2{x, 2});
        Frames(120);
    }
    /// Moves the camera to x at once, as a level start or a reborn does.
    void JumpTo(float x) {
        target->SetPosition(Vec2{x, 2});
        follow->object().SetPosition(follow->ClampPosition(Vec3{x, 2, 0}));
        follow->smoothDampVelocity = {};
    }
    static void ExpectCovers(const BackgroundLayer* layer, const engine::Rect& view, const std::string& where) {
        EXPECT_LE(layer->RowLeft(), view.x + 1e-3f) << where;
        EXPECT_GE(layer->RowRight(), view.x + view.w - 1e-3f) << where;
    }

    engine::World w;
    engine::Object* target = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(BackgroundLayerTest, FollowsItsShareOfTheCameraTravel) {
    struct Case {
        float modifier;
        float layerMoves; // for 10 units of camera travel
    } cases[] = {{0.5f, 5}, {1, 10}, {0, 0}};
    for (const auto& c : cases) {
        auto* layer = MakeLayer(3, 20, c.modifier);
        CameraTo(50);
        const float layerAt = layer->object().Position().x, cameraAt = camera->object().Position().x;
        CameraTo(60);
        EXPECT_NEAR(camera->object().Position().x - cameraAt, 10, 1e-3f);
        EXPECT_NEAR(layer->object().Position().x - layerAt, c.layerMoves, 1e-3f) << c.modifier;
        w.Destroy(&layer->object());
        Frames(1);
    }
}

TEST_F(BackgroundLayerTest, TheEndChunkMovesAcrossAsTheViewPassesTheRowsEnd) {
    auto* layer = MakeLayer(3, 20, 0);
    EXPECT_FLOAT_EQ(layer->ChunkWidth(), 20);
    engine::Object* first = layer->LeftChunk();
    engine::Object* second = layer->object().GetChild(1);
    // View 21.3 wide; the row spans 0..60: once its right edge passes 60, the chunk at 0 goes to 60.
    CameraTo(45);
    EXPECT_EQ(layer->LeftChunk(), first);
    CameraTo(55);
    EXPECT_FLOAT_EQ(first->LocalPosition().x, 60);
    EXPECT_EQ(layer->RightChunk(), first);
    EXPECT_EQ(layer->LeftChunk(), second);
    // And back: the view's left edge before the row's start brings the right chunk round.
    CameraTo(15);
    EXPECT_FLOAT_EQ(first->LocalPosition().x, 0);
    EXPECT_EQ(layer->LeftChunk(), first);
}

TEST_F(BackgroundLayerTest, ACameraJumpLeavesNoGapInTheSameFrame) {
    // Two chunks barely wider than the view, slow and fast layers, and a drifting one: after one
    // frame at the new place every row covers the view, however far the camera jumped.
    BackgroundLayer* layers[] = {MakeLayer(2, 24, 0.25f), MakeLayer(2, 24, 0.75f), MakeLayer(3, 12, 0.5f, -3)};
    CameraTo(20);
    for (float x : {380.0f, 30.0f, 200.0f, 11.0f, 390.0f}) {
        JumpTo(x);
        Frames(1);
        const engine::Rect view = camera->DrawnViewRect();
        for (const BackgroundLayer* l : layers) ExpectCovers(l, view, "jump to " + std::to_string(x));
    }
    // A drifting layer keeps covering while the camera stands still.
    for (int i = 0; i < 20; ++i) {
        Frames(30);
        ExpectCovers(layers[2], camera->DrawnViewRect(), "drifting");
    }
}

TEST_F(BackgroundLayerTest, ARowGrowsToCoverEveryScreenShapeAtEveryPhase) {
    // The view is 12 units high; its width follows the screen's shape, from a tall phone to 32:9.
    // Two authored 32-unit chunks cover at most 32 units at every phase: wider screens get copies,
    // which show the same picture.
    struct Case {
        const char* shape;
        float aspect;
        size_t chunks;
    } cases[] = {{"9:20", 9.0f / 20, 2}, {"4:3", 4.0f / 3, 2}, {"16:9", 16.0f / 9, 2},
                 {"21:9", 2560.0f / 1080, 2}, {"32:9", 32.0f / 9, 3}, {"48:9", 48.0f / 9, 3}};
    for (const auto& c : cases) {
        engine::Object* root = w.CreateObject("Clouds");
        root->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            engine::Object* chunk = w.CreateObject("Chunk" + std::to_string(i));
            chunk->SetParent(root, false);
            chunk->SetLocalPosition(Vec2{32.0f * static_cast<float>(i), 0});
            chunk->AddComponent<engine::SpriteRenderer>()->SetSprite(
                engine::AssetRef<engine::Sprite>("sprites/backgrounds/world1_clouds.svg"));
        }
        auto* layer = root->AddComponent<BackgroundLayer>();
        root->SetActive(true);
        ASSERT_FLOAT_EQ(layer->ChunkWidth(), 32) << c.shape;
        const float width = 12 * c.aspect;
        layer->Fit(width);
        EXPECT_EQ(layer->ChunkCount(), c.chunks) << c.shape;
        layer->Fit(width / 2);
        EXPECT_EQ(layer->ChunkCount(), c.chunks) << c.shape << ": a narrower view keeps the row";
        for (const engine::Object* chunk : root->Children()) {
            const auto* picture = chunk->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(picture->GetSprite(), nullptr) << c.shape;
            EXPECT_FLOAT_EQ(picture->Bounds().w, 32) << c.shape;
        }
        // The view swept across the row at every phase of a chunk, both ways.
        for (float left = -100; left < 100; left += 1.37f) {
            layer->Cover(left, left + width);
            ExpectCovers(layer, engine::Rect{left, 0, width, 12}, std::string(c.shape) + " at " + std::to_string(left));
        }
        for (float left = 100; left > -100; left -= 2.9f) {
            layer->Cover(left, left + width);
            ExpectCovers(layer, engine::Rect{left, 0, width, 12}, std::string(c.shape) + " back at " + std::to_string(left));
        }
        w.Destroy(root);
        Frames(1);
    }
}

TEST_F(BackgroundLayerTest, AStaticPictureIsWidenedToTheViewAndKeepsItsTop) {
    // The view is 21.33 units wide at 16:9 and 12 high.
    struct Case {
        float width;
        float scale;
    } cases[] = {{10, 21.3333f / 10}, {16, 21.3333f / 16}, {30, 1}};
    for (const auto& c : cases) {
        engine::Object* o = w.CreateObject("Sky");
        o->SetActive(false);
        o->SetParent(&camera->object(), false);
        o->SetLocalPosition(Vec3{0, 0, 20});
        o->AddComponent<engine::SpriteRenderer>()->SetSprite(
            engine::Sprite::Solid("sky", static_cast<int>(c.width), 13, {0, 0, 1, 1}, 1, {0.5f, 0.5f}));
        o->AddComponent<BackStaticLayer>();
        o->SetActive(true);
        Frames(1);
        EXPECT_NEAR(o->LocalScale().x, c.scale, 1e-3f) << c.width;
        EXPECT_NEAR(o->LocalScale().y, c.scale, 1e-3f) << c.width;
        // Grown about its centre and moved down: the top edge stays 6.5 above the camera.
        EXPECT_NEAR(o->LocalPosition().y + 6.5f * c.scale, 6.5f, 1e-3f) << c.width;
        w.Destroy(o);
    }
}

} // namespace
} // namespace game
