// The camera's view, its world and screen conversions, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

// Checks the camera against numbers worked out by hand, then converts points there and back, and
// last follows the choice of the main camera as cameras are tagged and switched off. Each test
// builds its own World. Only this first one opens the test display, because its values rest on a
// screen of 640 by 360; the round trips compare a point with itself and need no fixed size.
TEST(CameraTest, ViewFollowsPositionSizeAndTheScreenAspect) {
    test::TestDisplay();
    World w;
    auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    // Half the height of the view: 5.625 units over 360 pixels give 64 pixels per unit, and 640
    // pixels give a width of 10.
    cam->orthographicSize = 2.8125f;
    cam->object().SetPosition(Vec2{3, -1});
    EXPECT_FLOAT_EQ(cam->Aspect(), 640.0f / 360.0f);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 64);
    Rect v = cam->ViewRect();
    EXPECT_FLOAT_EQ(v.x, -2);
    EXPECT_FLOAT_EQ(v.w, 10);
    EXPECT_FLOAT_EQ(v.y, -1 - 2.8125f);
    EXPECT_FLOAT_EQ(v.h, 5.625f);
    // The camera's position is the screen centre; y grows down on screen.
    EXPECT_EQ(cam->WorldToScreenPoint({3, -1}), Vec2(320, 180));
    // One unit right and one up from the centre: 320 + 64 = 384 and 180 - 64 = 116.
    EXPECT_EQ(cam->WorldToScreenPoint({4, 0}), Vec2(384, 116));
    EXPECT_EQ(cam->ScreenToWorldPoint({0, 0}), Vec2(v.x, v.y + v.h));
}

TEST(CameraTest, WorldAndScreenPointsRoundTrip) {
    World w;
    auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    const struct {
        Vec2 position;
        float size;
    } setups[] = {{{0, 0}, 5}, {{12.5f, -3.25f}, 7.5f}, {{-100, 40}, 0.75f}};
    const Vec2 points[] = {{0, 0}, {1.5f, -2}, {-7.25f, 3.5f}, {1000, -1000}};
    for (auto& s : setups) {
        cam->object().SetPosition(s.position);
        cam->orthographicSize = s.size;
        for (Vec2 p : points) {
            Vec2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
            // The tolerance grows with the coordinate, because floats lose absolute precision:
            // 0.001 at 0, about 1 at 1000.
            EXPECT_NEAR(back.x, p.x, 1e-3f * (1 + std::abs(p.x)));
            EXPECT_NEAR(back.y, p.y, 1e-3f * (1 + std::abs(p.y)));
            Vec2 sp{37, 291};
            Vec2 sback = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(sp));
            EXPECT_NEAR(sback.x, sp.x, 1e-2f);
            EXPECT_NEAR(sback.y, sp.y, 1e-2f);
        }
    }
}

TEST(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    World w;
    EXPECT_EQ(Camera::Main(w), nullptr);
    auto* first = w.CreateObject("First")->AddComponent<Camera>();
    auto* second = w.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(w), first);
    Object* tagged = w.CreateObject("Tagged");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(w), main);
    EXPECT_EQ(Camera::Main(), main) << "of the current world";
    main->SetEnabled(false);
    // With the tagged camera disabled, the choice falls back to the camera created first.
    EXPECT_EQ(Camera::Main(w), first);
    // Deactivating the object rules its camera out just as disabling the component does.
    first->object().SetActive(false);
    EXPECT_EQ(Camera::Main(w), second);
}

} // namespace
} // namespace engine
