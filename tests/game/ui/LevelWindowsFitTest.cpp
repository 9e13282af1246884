// The two level windows (the map's, opened from a sign, and the completed window) are wide enough for
// the level's figures and its board side by side. On every shape of screen they keep inside it, with
// their close button, and the map's stays clear of the map's corner buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

class LevelWindowsFit : public testing::UiFixture {
protected:
    void TearDown() override {
        engine::Application::SetScreenSize(saved);
        UiFixture::TearDown();
    }
    static engine::Rect ScreenRect(engine::Object* root, const std::string& path) {
        engine::Object* o = root->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
    }
    /// Opens the window at `window` of the template at the screen size and returns the screen
    /// rectangles of the objects at `paths` (under the window).
    std::vector<engine::Rect> Open(engine::Vec2 screen, const char* templ, const std::string& window,
                                   const std::vector<std::string>& paths) {
        engine::Application::SetScreenSize(screen);
        world.reset(); // one world at a time: the old one is torn down before the next is made
        world = std::make_unique<engine::World>();
        engine::Input::Of(*world).SetWindowSize(screen);
        root = world->Instantiate(engine::TemplateRef{templ});
        engine::Object* w = root ? root->Find(window) : nullptr;
        if (!w) return {};
        w->SetActive(true);
        Frames(2);
        std::vector<engine::Rect> rects;
        for (const std::string& p : paths)
            rects.push_back(ScreenRect(root, p.empty() ? window : window + "/" + p));
        return rects;
    }

    const engine::Vec2 saved = engine::Application::ScreenSize();
    engine::Object* root = nullptr;
};

// Wide phones, 16:9 and 16:10, 3:2, the tablet threshold (1.4) and just below it, 4:3 and 5:4.
const std::vector<engine::Vec2> kScreens = {{2400, 1080}, {1280, 720}, {1920, 1080}, {1280, 800}, {1440, 960},
                                            {1400, 1000}, {1390, 1000}, {1024, 768}, {2048, 1536}, {1280, 1024},
                                            {800, 600}};

bool Inside(const engine::Rect& r, engine::Vec2 screen) {
    return r.w > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y;
}

TEST_F(LevelWindowsFit, TheMapsLevelWindowKeepsOnScreenAndClearOfTheCornerButtons) {
    for (const engine::Vec2 screen : kScreens) {
        const std::vector<engine::Rect> rects =
            Open(screen, "templates/map/map.json", "Canvas/WindowLevelPlay", {"Panel", "Panel/ButtonClose"});
        ASSERT_EQ(rects.size(), 2u) << screen.x << "x" << screen.y;
        for (const engine::Rect& r : rects)
            EXPECT_TRUE(Inside(r, screen)) << screen.x << "x" << screen.y << ": " << r.x << "," << r.y << " "
                                           << r.w << "x" << r.h;
        // The map's own controls, and the corner buttons on the map's window canvas (laid out at the
        // same screen size), stay clear of the window and its close button.
        std::vector<std::pair<std::string, engine::Rect>> controls;
        for (const char* c : {"Canvas/TitlePanel", "Canvas/ButtonPrev", "Canvas/ButtonNext", "Canvas/QuestMark",
                              "Canvas/NoticePanel"})
            controls.emplace_back(c, ScreenRect(root, c));
        engine::Object* corner = world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"});
        ASSERT_NE(corner, nullptr);
        Frames(1);
        for (const char* c : {"ButtonStatistic", "ButtonLeaders", "ButtonOptions", "ButtonInfo", "ButtonQuests",
                              "ButtonShop", "ButtonUpgrade"})
            controls.emplace_back(c, ScreenRect(corner, c));
        for (const auto& [name, rect] : controls) {
            EXPECT_GT(rect.w, 0) << name;
            for (const engine::Rect& r : rects)
                EXPECT_FALSE(rect.Overlaps(r)) << name << " at " << screen.x << "x" << screen.y;
        }
    }
}

TEST_F(LevelWindowsFit, TheCompletedWindowKeepsOnScreen) {
    for (const engine::Vec2 screen : kScreens) {
        const std::vector<engine::Rect> rects =
            Open(screen, "templates/ui/windows/windows.json", "WindowLevelCompleted", {""});
        ASSERT_EQ(rects.size(), 1u) << screen.x << "x" << screen.y;
        EXPECT_TRUE(Inside(rects[0], screen)) << screen.x << "x" << screen.y << ": " << rects[0].x << ","
                                              << rects[0].y << " " << rects[0].w << "x" << rects[0].h;
    }
}

// The world's title at the top centre sits between the corner button rows on every screen as wide
// as 16:9 or wider; it ran under the inner buttons when it was wider than the gap between them.
TEST_F(LevelWindowsFit, TheWorldTitleStaysClearOfTheCornerButtonsOnWideScreens) {
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{1920, 1080}, engine::Vec2{2400, 1080},
                                      engine::Vec2{2560, 1080}}) {
        const std::vector<engine::Rect> rects = Open(screen, "templates/map/map.json", "Canvas/TitlePanel", {""});
        ASSERT_EQ(rects.size(), 1u) << screen.x << "x" << screen.y;
        EXPECT_TRUE(Inside(rects[0], screen)) << screen.x << "x" << screen.y;
        engine::Object* corner = world->Instantiate(engine::TemplateRef{"templates/ui/windows/map_windows.json"});
        ASSERT_NE(corner, nullptr);
        Frames(1);
        for (const char* c : {"ButtonStatistic", "ButtonLeaders", "ButtonOptions", "ButtonInfo", "ButtonQuests",
                              "ButtonShop", "ButtonUpgrade"}) {
            const engine::Rect button = ScreenRect(corner, c);
            EXPECT_GT(button.w, 0) << c;
            EXPECT_FALSE(button.Overlaps(rects[0])) << c << " at " << screen.x << "x" << screen.y;
        }
    }
}

} // namespace
} // namespace game
