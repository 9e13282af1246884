#pragma once
// The in-level HUD (with its touch controls) over the UI fixture, the level paused by setting the
// time scale as the level does: for the windows reached from the pause window.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/LevelControl.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/ui/WindowsUI.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game::testing {

class HudInLevel : public UiFixture {
protected:
    /// The level's pause hooks, the touch controls and the HUD, started as a level starts it.
    void LoadHud() {
        LevelControl& level = LevelControl::Current();
        level.paused = [](bool p) { engine::Time::SetScale(p ? 0.f : 1.f); };
        level.isItNormalLevel = [] { return true; };
        touch = world->Instantiate(engine::TemplateRef{"templates/hud/touch_controls.json"});
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/hud/hud.json"});
        ASSERT_NE(o, nullptr);
        hud = o->GetComponent<IngameUI>();
        windows = hud->Windows();
        ASSERT_NE(windows, nullptr);
        Frames(2);
        hud->OnLevelStart();
    }
    /// Frames until the active window has stopped animating (at most two seconds).
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            UIWindow* w = windows->ActiveWindow();
            if (!w || !w->Animating()) return;
        }
    }
    /// After the pause's Resume: the windows are gone, the HUD takes touches, time runs.
    void ExpectPlayResumed() {
        Settle();
        Frames(2);
        EXPECT_FALSE(windows->object().activeSelf());
        EXPECT_TRUE(hud->HudCanvas()->enabled());
        EXPECT_TRUE(hud->HudCanvas()->HitTesting());
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);
    }
    std::string Title() {
        engine::Object* o = windows->titleSubstrate->Find("Text");
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }

    engine::Object* touch = nullptr;
    IngameUI* hud = nullptr;
    WindowsUI* windows = nullptr;
};

} // namespace game::testing
