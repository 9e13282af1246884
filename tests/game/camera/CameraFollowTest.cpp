// The level camera: follows both ways inside the level's area, centres when the view is larger
// than the area, builds its borders and shakes.
#include <gtest/gtest.h>

#include "engine/core/Project.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/camera/SafeArea.hpp"
#include "game/hero/TouchControlsVisibility.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {
namespace {

class CameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Project::EnsureLoaded();
        engine::Time::SetScale(1);
        target = w.CreateObject("Hero");
    }
    /// A camera of half height `size` over the area min..max, following `target` from `start`.
    CameraFollow* Make(engine::Vec2 min, engine::Vec2 max, float size, engine::Vec2 start) {
        target->SetPosition(start);
        // Made inactive so that the target is given before the camera's creation step, as the level
        // controller does.
        engine::Object* o = w.CreateObject("MainCamera");
        o->SetActive(false);
        o->SetPosition(engine::Vec3{0, 0, -10});
        o->AddComponent<engine::Camera>()->orthographicSize = size;
        if (withSafeArea) o->AddComponent<SafeArea>(); // top 0.2, bottom 0.34
        auto* f = o->AddComponent<CameraFollow>();
        f->minBounds = min;
        f->maxBounds = max;
        f->SetTarget(target);
        o->SetActive(true);
        return f;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) w.Frame(1.0f / 60);
    }
    engine::Vec2 At(CameraFollow* f) const { return f->object().Position2(); }

    engine::World w;
    engine::Object* target = nullptr;
    bool withSafeArea = false;
};

TEST_F(CameraFollowTest, FollowsBothWaysAndNeverShowsOutsideTheArea) {
    auto* f = Make({0, 0}, {80, 14}, 6, {3, 2});
    const float half = f->HalfWidth();
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(f->ViewLeftBound(), 0) << "at the far left the view's edge is the area's";
    EXPECT_FLOAT_EQ(f->ViewBottomBound(), 0);
    struct Step {
        engine::Vec2 hero;
        engine::Vec2 camera;
    } steps[] = {
        {{40, 2}, {40, 6}},          // right; the view's bottom stays on the area's
        {{40, 11}, {40, 8}},         // up to the top: the view stops at the area's top
        {{20, 7}, {20, 7}},          // back left and down, free on both axes
        {{79, -30}, {80 - half, 6}}, // right end, and falling out of the level
        {{-5, 40}, {half, 8}},       // beyond the left and the top
    };
    for (const auto& s : steps) {
        target->SetPosition(s.hero);
        Seconds(0.05f);
        const engine::Vec2 mid = At(f);
        Seconds(1.5f);
        EXPECT_NEAR(At(f).x, s.camera.x, 1e-3f) << s.hero.x << "," << s.hero.y;
        EXPECT_NEAR(At(f).y, s.camera.y, 1e-3f) << s.hero.x << "," << s.hero.y;
        EXPECT_GE(f->ViewLeftBound(), -1e-4f);
        EXPECT_LE(f->ViewRightBound(), 80 + 1e-4f);
        EXPECT_GE(f->ViewBottomBound(), -1e-4f);
        // Smoothly: part of the way after a few frames, not there at once.
        if ((s.camera - mid).Length() > 0.5f) {
            EXPECT_NE(mid, s.camera);
        }
    }
}

TEST_F(CameraFollowTest, AViewLargerThanTheAreaStaysCentredOnIt) {
    // 12 high over an area 8 high, and 21.3 wide over one 16 wide: both axes are centred.
    auto* f = Make({0, 0}, {16, 8}, 6, {1, 1});
    for (engine::Vec2 hero : {engine::Vec2{1, 1}, engine::Vec2{15, 7}, engine::Vec2{8, 4}, engine::Vec2{1, 7}}) {
        target->SetPosition(hero);
        Seconds(0.5f);
        EXPECT_NEAR(At(f).x, 8, 1e-4f) << hero.x;
        EXPECT_NEAR(At(f).y, 4, 1e-4f) << hero.y;
    }
    // Only one axis too small: the other still follows.
    auto* g = Make({0, 0}, {100, 8}, 6, {50, 1});
    Seconds(0.5f);
    EXPECT_NEAR(At(g).x, 50, 1e-3f);
    EXPECT_NEAR(At(g).y, 4, 1e-4f);
}

TEST_F(CameraFollowTest, WallsTheAreaInAtTheTopLeftAndRightButNotTheBottom) {
    Make({0, 0}, {80, 14}, 6, {3, 2});
    struct Border {
        const char* name;
        engine::Vec2 at, edge;
    } borders[] = {{"TopBorder", {0, 14}, {80, 0}}, {"LeftBorder", {0, 0}, {0, 14}}, {"RightBorder", {80, 0}, {0, 14}}};
    for (const auto& b : borders) {
        engine::Object* o = w.FindByName(b.name);
        ASSERT_NE(o, nullptr) << b.name;
        EXPECT_EQ(o->Position2(), b.at) << b.name;
        auto* e = o->GetComponent<engine::EdgeCollider2D>();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->points.size(), 2u);
        EXPECT_EQ(e->points[1] - e->points[0], b.edge) << b.name;
    }
    EXPECT_EQ(w.FindByName("BottomBorder"), nullptr);
}

TEST_F(CameraFollowTest, AShakeJittersWithinItsRangeAndSettlesBack) {
    // The jitter's steps are random: the same ones every time, whatever ran before in this process.
    engine::Random::Seed(1);
    auto* f = Make({0, 0}, {80, 14}, 6, {40, 6});
    Seconds(0.5f);
    const engine::Vec2 rest = At(f);
    f->Shake(0.5f, 0.2f, 0);
    float moved = 0;
    for (int i = 0; i < 30; ++i) {
        w.Frame(1.0f / 60);
        moved = std::max(moved, (At(f) - rest).Length());
        EXPECT_LE(std::abs(At(f).x - rest.x), 0.2f * 3 + 1e-3f);
    }
    EXPECT_GT(moved, 0.01f);
    Seconds(1.5f);
    EXPECT_NEAR(At(f).x, rest.x, 1e-3f);
    EXPECT_NEAR(At(f).y, rest.y, 1e-3f);
}

// The picture keeps the hero (1.6 high, standing at its position) out of the HUD's top band and,
// while the on-screen buttons are shown, out of theirs, even where the area's edges stop the
// game's camera: the picture then shows what lies just beyond them. The game's camera stays put.
TEST_F(CameraFollowTest, ThePictureKeepsTheHeroOutOfTheSafeAreasBands) {
    withSafeArea = true;
    engine::Object* controls = w.CreateObject("TouchControls");
    controls->AddComponent<TouchControlsVisibility>();
    auto* f = Make({0, 0}, {80, 14}, 6, {40, 2});
    auto* cam = f->GetComponent<engine::Camera>();
    // A finger shows the buttons, a key hides them (they fade in a fraction of a second).
    const auto use = [&](bool finger) {
        SDL_Event e{};
        e.type = finger ? SDL_FINGERDOWN : SDL_KEYDOWN;
        e.tfinger.touchId = e.tfinger.fingerId = 1;
        if (!finger) e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        engine::Input::Of(w).HandleEvent(e);
        e.type = finger ? SDL_FINGERUP : SDL_KEYUP;
        engine::Input::Of(w).HandleEvent(e);
    };
    struct Case {
        engine::Vec2 hero;
        bool buttonsShown;
        float viewBottom; // of the drawn view, after the follow has settled
    } cases[] = {
        {{40, 2}, false, 0},                 // on the ground, buttons hidden: as the game's camera
        {{40, 2}, true, 2 - 4.08f},          // buttons shown: the feet just clear their band
        {{40, 12.3f}, false, 13.9f - 9.6f},  // at the top: the head just clears the HUD's band
        {{40, -30}, true, -4.08f},           // falling out of the level: the view stops a band below the area
    };
    for (const Case& c : cases) {
        target->SetPosition(c.hero);
        use(c.buttonsShown);
        Seconds(1.5f);
        EXPECT_NEAR(cam->DrawnViewRect().y, c.viewBottom, 1e-3f) << c.hero.y << " shown " << c.buttonsShown;
        EXPECT_GE(f->ViewBottomBound(), -1e-4f) << "the game's camera stays inside the area";
    }
    // While the follow lags (a fast drop), the hero is still never under the buttons.
    use(true);
    target->SetPosition(engine::Vec2{40, 12});
    Seconds(1.5f);
    for (int i = 0; i < 30; ++i) {
        target->SetPosition(engine::Vec2{40, 12 - 0.3f * static_cast<float>(i)});
        w.Frame(1.0f / 60);
        EXPECT_GE(target->Position2().y, cam->DrawnViewRect().y + 4.08f - 1e-3f) << "frame " << i;
    }
}

TEST_F(CameraFollowTest, ClampPositionKeepsTheCameraDepth) {
    auto* f = Make({0, 0}, {80, 14}, 6, {3, 2});
    const engine::Vec3 p = f->ClampPosition({-100, 100, 5});
    EXPECT_FLOAT_EQ(p.x, f->HalfWidth());
    EXPECT_FLOAT_EQ(p.y, 8);
    EXPECT_FLOAT_EQ(p.z, -10);
}

} // namespace
} // namespace game
