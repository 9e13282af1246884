// A level shows the backdrop of its world, chosen by its scene name, covering the view from the
// first frame on.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/camera/BackgroundLayer.hpp"
#include "game/camera/LevelBackdrop.hpp"
#include "tests/game/level/LevelScene.hpp"

namespace game {
namespace {

// Loads levels into one world, steps a single frame and compares what is then on screen with the
// drawn view: picture paths must carry the world's prefix, and each row's ends must reach past the
// view's sides. The checks go through the camera pointer, so it has to belong to the level now
// loaded.
class LevelBackdropTest : public testing::LevelScene {
protected:
    // Gives a readable marker instead of a path when the object or its picture is absent, so the
    // caller's search fails with that text in its message rather than on a null pointer.
    std::string SkyPicture() {
        engine::Object* sky = w.FindByName("Sky");
        if (!sky) return "no sky";
        EXPECT_TRUE(sky->IsChildOf(&camera->object())) << "the sky stays on screen";
        auto* r = sky->GetComponent<engine::SpriteRenderer>();
        return r && r->GetSprite() ? r->GetSprite()->Path() : "no picture";
    }
};

TEST_F(LevelBackdropTest, EachWorldsLevelsShowThatWorldsBackdrop) {
    struct Case {
        const char* scene;
        // The world is the number before the dash, so 5-10 expects world 5; 9-1 expects the sixth
        // backdrop.
        int world;
    } cases[] = {{"1-1", 1}, {"3-2", 3}, {"5-10", 5}, {"6-4", 6}, {"9-1", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        if (c.scene == std::string("1-1")) Load("1-1");
        else {
            // Later cases replace the scene without Load, so the controller and camera are fetched
            // again here.
            w.LoadSceneNow(c.scene);
            gm = GameMaster::Instance;
            camera = gm->Camera();
        }
        Frame();
        // The closing underscore keeps world1_ from matching a name such as world10_.
        const std::string world = "world" + std::to_string(c.world) + "_";
        EXPECT_NE(SkyPicture().find(world + "sky.svg"), std::string::npos) << SkyPicture();
        auto layers = w.FindObjectsOfType<BackgroundLayer>();
        ASSERT_EQ(layers.size(), 3u) << "clouds, far and near; one backdrop only";
        const engine::Rect view = engine::Camera::Main(w)->DrawnViewRect();
        for (const BackgroundLayer* l : layers) {
            auto* r = l->LeftChunk()->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(r && r->GetSprite());
            EXPECT_NE(r->GetSprite()->Path().find(world), std::string::npos) << r->GetSprite()->Path();
            // Covered from the first frame, across and (for the opaque rows) from the bottom up.
            EXPECT_LE(l->RowLeft(), view.x + 1e-3f) << l->object().name();
            EXPECT_GE(l->RowRight(), view.x + view.w - 1e-3f) << l->object().name();
            if (l->object().name() != "Clouds") {
                EXPECT_LE(r->Bounds().y, view.y + 1e-3f) << l->object().name();
            }
        }
    }
}

TEST_F(LevelBackdropTest, ARebornFarBackLeavesNoGap) {
    Load("1-1");
    Seconds(0.5f);
    // The hero far to the right, then reborn at the start: the camera jumps in one frame.
    for (engine::Vec2 at : {engine::Vec2{74, 3}, engine::Vec2{3, 3}}) {
        Teleport(at);
        // The depth of 0 passed in is dropped: ClampPosition returns the camera's own. Clearing
        // the velocity afterwards stops the smoothing from carrying speed over from before the
        // jump.
        camera->object().SetPosition(camera->ClampPosition(engine::Vec3(at, 0)));
        camera->smoothDampVelocity = {};
        Frame();
        const engine::Rect view = engine::Camera::Main(w)->DrawnViewRect();
        for (const BackgroundLayer* l : w.FindObjectsOfType<BackgroundLayer>()) {
            EXPECT_LE(l->RowLeft(), view.x + 1e-3f) << l->object().name() << " at " << at.x;
            EXPECT_GE(l->RowRight(), view.x + view.w - 1e-3f) << l->object().name() << " at " << at.x;
        }
    }
}

} // namespace
} // namespace game
