// The back-key watcher: one quit window per press however fast the presses come, Yes quits, No
// closes and lets the next press open it again, and only one watcher lives at a time.
#include "game/core/Quit.hpp"

#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/QuitOverlay.hpp"
#include "tests/game/startup/StartupFixture.hpp"

namespace game {
namespace {

class QuitTest : public testing::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        engine::Application::ResetQuit();
        // Input before the UI routes it, as the program's loop feeds it.
        world->AddSystem(engine::Phase::PreUpdate, [this] {
            auto& input = engine::Input::Of(*world);
            input.BeginFrame();
            if (backHeld != backWas) input.SetControlInjected("back", backHeld);
            backWas = backHeld;
        });
    }
    void TearDown() override {
        engine::Application::ResetQuit();
        StartupFixture::TearDown();
    }
    Quit* MakeWatcher(bool allPlatforms = true) {
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/core/quit.json"});
        auto* q = o->GetComponent<Quit>();
        q->allPlatforms = allPlatforms;
        return q;
    }
    /// Presses back for one frame and lets go in the next.
    void PressBack() {
        backHeld = true;
        Frames(1);
        backHeld = false;
        Frames(1);
    }
    int Overlays() const { return static_cast<int>(world->FindObjectsOfType<QuitOverlay>().size()); }
    bool backHeld = false, backWas = false;
};

TEST_F(QuitTest, BackOpensOneOverlayHoweverOftenItIsPressed) {
    engine::Handle<Quit> q = MakeWatcher();
    Frames(1);
    EXPECT_EQ(Overlays(), 0);
    backHeld = true;
    Frames(1);
    EXPECT_EQ(Overlays(), 0) << "the window opens on release";
    backHeld = false;
    Frames(1);
    EXPECT_EQ(Overlays(), 1);
    EXPECT_TRUE(q->quitOverlayExists);
    // Two quick presses in a row while it is open: the window's No answers the back key, the
    // watcher opens no second one in the same frame.
    for (int i = 0; i < 2; ++i) {
        backHeld = !backHeld;
        Frames(1);
        EXPECT_LE(Overlays(), 1);
    }
}

TEST_F(QuitTest, NoClosesAndTheNextPressOpensItAgain) {
    engine::Handle<Quit> q = MakeWatcher();
    Frames(1);
    PressBack();
    ASSERT_EQ(Overlays(), 1);
    ASSERT_TRUE(engine::UiSystem::Of(*world).ClickByName("ButtonNo"));
    Frames(1);
    EXPECT_EQ(Overlays(), 0);
    EXPECT_FALSE(q->quitOverlayExists);
    EXPECT_FALSE(engine::Application::QuitRequested());
    PressBack();
    EXPECT_EQ(Overlays(), 1);
}

TEST_F(QuitTest, YesQuitsTheApplication) {
    MakeWatcher();
    Frames(1);
    PressBack();
    ASSERT_TRUE(engine::UiSystem::Of(*world).ClickByName("ButtonYes"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(QuitTest, OverlayGoneWithTheSceneClearsTheFlag) {
    stubScenes.insert("Next");
    engine::Handle<Quit> q = MakeWatcher();
    Frames(1);
    PressBack();
    ASSERT_EQ(Overlays(), 1);
    world->LoadScene("Next");
    Frames(1);
    ASSERT_TRUE(q) << "the watcher lives across scene changes";
    EXPECT_EQ(Overlays(), 0);
    EXPECT_FALSE(q->quitOverlayExists);
}

TEST_F(QuitTest, OnlyOneWatcherAndOnlyWhereItIsWanted) {
    engine::Handle<Quit> first = MakeWatcher();
    Frames(1);
    engine::Handle<Quit> second = MakeWatcher();
    Frames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Quit::Instance(), first.Get());
    PressBack();
    EXPECT_EQ(Overlays(), 1);

    world->Destroy(&first->object());
    Frames(1);
    engine::Handle<Quit> desktopOnly = MakeWatcher(false);
    Frames(1);
    EXPECT_FALSE(desktopOnly) << "off the phone it removes itself unless allPlatforms is set";
}

} // namespace
} // namespace game
