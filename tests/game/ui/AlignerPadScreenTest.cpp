// Tablet screens (squarer than 1.4:1) scale the map's windows by the screen's width, so a window
// authored for wide screens keeps its whole width on screen; wide screens keep matching the height.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/ui/AlignerPadScreen.hpp"

namespace game {
namespace {

TEST(AlignerPadScreen, OnlySquarerScreensSwitchTheCanvasToWidthMatching) {
    const engine::Vec2 saved = engine::Application::ScreenSize();
    struct Case {
        float w, h, match;
    };
    for (const Case c : {Case{1024, 768, 0}, Case{2048, 1536, 0}, Case{1280, 1000, 0}, Case{1400, 1000, 1},
                         Case{1280, 720, 1}, Case{2400, 1080, 1}}) {
        engine::Application::SetScreenSize({c.w, c.h});
        engine::World world;
        engine::Object* o = world.CreateObject("Canvas");
        auto* scaler = o->AddComponent<engine::CanvasScaler>();
        scaler->matchWidthOrHeight = 1;
        o->AddComponent<AlignerPadScreen>();
        world.Frame(1.0f / 60.0f);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
    engine::Application::SetScreenSize(saved);
}

} // namespace
} // namespace game
