// Taps that miss the UI reach the collider under them through the main camera.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine::test {
namespace {

// Counts the world taps an object receives, to show which object a tap on the screen ends up with.
// The fixture sets up a main camera and a canvas with one corner button, and Thing adds objects
// with a collider and a draw order. A tap that the button does not take goes to the collider under
// it, and to the one drawn on top where several overlap.
class Tapped : public Component {
public:
    int taps = 0;
    void OnWorldTap() override { ++taps; }
};

class WorldTapTest : public ::testing::Test {
protected:
    WorldTapTest() {
        // 720 px show 2 x 5.625 units: 64 px per unit, the camera at the origin.
        Object* cam = ui.world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 5.625f;
        canvas = ui.MakeCanvas();
        ui.MakeButton(&canvas->object(), "Corner", "Corner", {100, 100}, {200, 200});
    }
    Tapped* Thing(const std::string& name, Vec2 at, int order) {
        Object* o = ui.world.CreateObject(name);
        o->SetPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o->AddComponent<Tapped>();
    }
    void Tap(Vec2 canvasPoint) { ui.Tap(1, canvasPoint); }
    UiWorld ui;
    Canvas* canvas = nullptr;
};

TEST_F(WorldTapTest, TapOnAColliderReachesItsObject) {
    Tapped* t = Thing("Sign", {3, 2}, 0);
    ui.Step();
    // World (3, 2) is 192 pixels right of and 128 above the window's centre: canvas (832, 488).
    Tap({640 + 3 * 64, 360 + 2 * 64});
    EXPECT_EQ(t->taps, 1);
    Tap({640 - 3 * 64, 360}); // nothing there
    EXPECT_EQ(t->taps, 1);
}

TEST_F(WorldTapTest, TheThingDrawnOnTopTakesTheTap) {
    Tapped* below = Thing("Below", {0, 0}, 1);
    Tapped* above = Thing("Above", {0.5f, 0}, 5);
    ui.Step();
    // 16 pixels are 0.25 units: inside both boxes, which span x -1 to 1 and -0.5 to 1.5.
    Tap({640 + 16, 360});
    EXPECT_EQ(above->taps, 1);
    EXPECT_EQ(below->taps, 0);
}

TEST_F(WorldTapTest, UiOverTheColliderKeepsTheTap) {
    Tapped* t = Thing("Under", {-8, -4}, 0); // under the Corner button (screen 0..200, 520..720)
    ui.Step();
    // This is canvas (128, 104), inside the button's 200 x 200 square.
    Tap({640 - 8 * 64, 360 - 4 * 64});
    EXPECT_EQ(t->taps, 0);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"Corner.down", "Corner.up", "Corner.click"}));
    // The button stays in place but no longer takes hits, so the same tap now reaches the
    // collider.
    canvas->SetHitTesting(false);
    Tap({640 - 8 * 64, 360 - 4 * 64});
    EXPECT_EQ(t->taps, 1);
}

} // namespace
} // namespace engine::test
