// The in-level window flows on the real HUD and window templates: what opening a window stops, that it
// animates on real time while the time scale is 0, and that every way back to play ends in one state
// (HUD shown and touchable, time running, the windows inactive).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/QuitOverlay.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/SubstrateCurtain.hpp"
#include "game/ui/UIWindow.hpp"
#include "game/core/Utils.hpp"
#include "game/ui/UIWindowLevelFailed.hpp"
#include "game/ui/UIWindowLevelPlay.hpp"
#include "game/ui/WindowsUI.hpp"
#include "tests/game/ui/UiFixture.hpp"

namespace game {
namespace {

// Stands in for the level: the handlers that the windows call write their names into a list, so a
// test can check what was asked of the level and in which order, without a level running.
class WindowFlowTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        LevelControl& level = LevelControl::Current();
        // The one handler here that also changes something: it sets the time scale to 0 or 1. The
        // others just record, so when a checkpoint ends with time running, the window code must
        // have seen to that itself.
        level.paused = [this](bool p) {
            calls.push_back(p ? "paused" : "resumed");
            engine::Time::SetScale(p ? 0.f : 1.f);
        };
        level.restart = [this] { calls.push_back("restart"); };
        level.rebornAtCheckpoint = [this] { calls.push_back("checkpoint"); };
        level.rebornAtTheNearestPoint = [this] { calls.push_back("nearest"); };
        // The flag is read at each call, not copied, so a test can still change it after set-up.
        // The same holds for normalLevel.
        level.checkpointExists = [this] { return checkpoint; };
        level.returnToMap = [this](bool done) { calls.push_back(done ? "map completed" : "map"); };
        level.loadNextLevel = [this] { calls.push_back("next"); };
        level.isItNormalLevel = [this] { return normalLevel; };
        engine::Object* o = world->Instantiate(engine::TemplateRef{"templates/ui/hud/hud.json"});
        ASSERT_NE(o, nullptr);
        hud = o->GetComponent<IngameUI>();
        ASSERT_NE(hud, nullptr);
        windows = hud->Windows();
        ASSERT_NE(windows, nullptr);
        // The new objects get two frames before the level start is announced. That start records
        // no call: the first test expects "paused" to be the only entry.
        Frames(2);
        hud->OnLevelStart();
    }
    UIWindow* Pause() { return windows->windowPause.Get(); }
    UIWindowLevelFailed* Failed() { return windows->windowLevelFailed.Get(); }
    UIWindowLevelPlay* Completed() { return windows->windowLevelCompleted.Get(); }
    bool HudShown() { return hud->HudCanvas()->enabled(); }
    bool HudTouchable() { return hud->HudCanvas()->HitTesting(); }
    bool WindowsActive() { return windows->object().activeSelf(); }
    /// Frames until no window animates (real time: also at time scale 0), at most `limit` seconds.
    void Settle(float limit = 2) {
        // A frame runs before the first look, so an animation about to start is not missed. Two
        // seconds allow 120 frames. Reaching the limit is not reported, so a test that cares
        // checks the state itself.
        for (int i = 0; i < limit / testing::kUiFrame; ++i) {
            Frames(1);
            UIWindow* w = windows->ActiveWindow();
            // The three windows are asked by name besides the active one, so a window that is
            // still closing after it stopped being active is waited for too.
            bool busy = (Pause() && Pause()->Animating()) || (Failed() && Failed()->Animating()) ||
                        (Completed() && Completed()->Animating()) || (w && w->Animating());
            if (!busy) return;
        }
    }
    void ExpectBackToPlay(const std::string& what) {
        EXPECT_TRUE(HudShown()) << what;
        EXPECT_TRUE(HudTouchable()) << what;
        EXPECT_FALSE(WindowsActive()) << what;
        EXPECT_EQ(windows->ActiveWindow(), nullptr) << what;
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 1) << what;
    }

    IngameUI* hud = nullptr;
    WindowsUI* windows = nullptr;
    std::vector<std::string> calls;
    bool checkpoint = true, normalLevel = true;
};

TEST_F(WindowFlowTest, PauseStopsTimeHidesTheHudAndAnimatesOnRealTime) {
    EXPECT_FALSE(WindowsActive()) << "hidden until a window is shown";
    hud->OnButtonPause();
    EXPECT_EQ(calls, std::vector<std::string>{"paused"});
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(HudShown());
    EXPECT_TRUE(WindowsActive());
    EXPECT_TRUE(Pause()->object().activeSelf());
    EXPECT_TRUE(Pause()->Animating());
    EXPECT_FALSE(Pause()->buttons.front()->interactable) << "no touches while the window animates";
    // Three frames of 1/60 s are too few for the animation to end, so a scale below 1 shows it
    // under way, while Settle then proves that it also finishes with the time scale at 0.
    Frames(3);
    EXPECT_LT(Pause()->object().LocalScale().x, 1) << "grows from half size";
    Settle();
    EXPECT_FALSE(Pause()->Animating()) << "the animation ends although game time stands still";
    EXPECT_FLOAT_EQ(Pause()->object().LocalScale().x, Pause()->scaleOpenned);
    for (auto& b : Pause()->buttons) EXPECT_TRUE(b->interactable);
    EXPECT_NEAR(windows->substrateCurtain->Alpha(), windows->curtainAlpha, 1e-4) << "dimmed behind the window";
    EXPECT_EQ(windows->ActiveWindow(), Pause());
}

// Every way from a window back to play ends alike (resume, checkpoint from pause, checkpoint and video
// from the failed window).
TEST_F(WindowFlowTest, EveryWayBackToPlayEndsLikeResuming) {
    struct Case {
        const char* name;
        bool failed;
        std::function<void(WindowsUI&)> act;
        const char* call;
    };
    // The flag chooses the window to open, the function is the button to press there, and the last
    // text is the final call the level must receive.
    const std::vector<Case> cases = {
        {"resume", false, [](WindowsUI& w) { w.OnButtonResume(); }, "resumed"},
        {"pause: checkpoint", false, [](WindowsUI& w) { w.OnButtonRestart(true); }, "checkpoint"},
        {"failed: checkpoint", true, [](WindowsUI& w) { w.OnButtonRestart(true); }, "checkpoint"},
        {"failed: video", true, [](WindowsUI& w) { w.OnButtonWatchAdLevelFailed(); }, "nearest"},
    };
    RewardedVideo& video = RewardedVideo::Current();
    video.ready = [] { return true; };
    // This video ends at once: the reward is given inside show, before it returns, and the closed
    // callback is never used.
    video.show = [](std::function<void()> rewarded, std::function<void()>) { rewarded(); };
    for (const Case& c : cases) {
        // Emptied for each case, so that the last entry cannot be one left by the case before.
        calls.clear();
        if (c.failed) {
            // The test stops time itself before the level fails. Starting from 0 gives the later
            // check for a scale of 1 something to prove.
            engine::Time::SetScale(0);
            hud->OnLevelFailed();
            EXPECT_FALSE(HudTouchable()) << c.name;
        } else {
            hud->OnButtonPause();
        }
        Settle();
        c.act(*windows);
        Settle();
        Frames(2);
        ExpectBackToPlay(c.name);
        ASSERT_FALSE(calls.empty()) << c.name;
        EXPECT_EQ(calls.back(), c.call) << c.name;
    }
}

TEST_F(WindowFlowTest, RestartWithoutCheckpointKeepsTheWindowButItsButtonsOff) {
    checkpoint = false;
    hud->OnButtonPause();
    Settle();
    // The argument asks for a checkpoint. As none exists, the call falls back to a full restart,
    // and the buttons stay off so that it cannot be asked for twice.
    windows->OnButtonRestart(true);
    EXPECT_EQ(calls.back(), "restart");
    EXPECT_TRUE(WindowsActive());
    for (auto& b : Pause()->buttons) EXPECT_FALSE(b->interactable);
}

TEST_F(WindowFlowTest, ExitToMenuOfATestLevelOnlyWhenCompleted) {
    normalLevel = false;
    hud->OnButtonPause();
    Settle();
    windows->OnButtonExitToMenu(false);
    // On a level that is not a normal one, leaving without completing it is ignored: no call is
    // added after "paused", and the buttons stay usable. With true, the same button does reach the
    // map.
    EXPECT_EQ(calls, std::vector<std::string>{"paused"});
    EXPECT_TRUE(Pause()->buttons.front()->interactable);
    windows->OnButtonExitToMenu(true);
    EXPECT_EQ(calls.back(), "map completed");
}

TEST_F(WindowFlowTest, CompletedWindowShowsTheLevelAndContinues) {
    engine::Time::SetScale(0);
    hud->OnLevelCompleted(1, 1);
    EXPECT_FALSE(HudTouchable());
    Settle();
    EXPECT_EQ(windows->ActiveWindow(), Completed());
    // The strip belongs to the pause window, so it must be off although another window is open.
    EXPECT_FALSE(windows->titleSubstrate->activeSelf()) << "the title strip goes with the pause window only";
    windows->OnButtonLevelComptetedContinue();
    EXPECT_EQ(calls.back(), "next");
    for (auto& b : Completed()->buttons) EXPECT_FALSE(b->interactable);
}

// The back-key overlay over any window puts back exactly what it found.
TEST_F(WindowFlowTest, OverlayOverAWindowRestoresWhatItFound) {
    // The cases run one after another in the same world, each starting from the play state that
    // the one before returned to. The last opens nothing, so the overlay is also tried over plain
    // play.
    const std::vector<std::pair<const char*, std::function<void()>>> opens = {
        {"pause", [this] { hud->OnButtonPause(); }},
        {"failed", [this] { engine::Time::SetScale(0), hud->OnLevelFailed(); }},
        {"completed", [this] { engine::Time::SetScale(0), hud->OnLevelCompleted(1, 1); }},
        {"play", [] {}},
    };
    for (auto& [name, open] : opens) {
        open();
        Settle();
        // Taken before the overlay opens and compared after it closes. The expected values differ
        // between the cases: the time scale must return to 0 over a window but to 1 over play.
        const bool shown = HudShown(), touchable = HudTouchable(), active = WindowsActive();
        const bool windowsTouchable = windows->HitTester()->HitTesting();
        const float scale = engine::Time::Scale();
        UIWindow* window = windows->ActiveWindow();
        hud->OverlayPaused(true);
        EXPECT_FLOAT_EQ(engine::Time::Scale(), 0) << name;
        EXPECT_FALSE(HudShown()) << name;
        EXPECT_FALSE(windows->HitTester()->HitTesting()) << name << ": the overlay takes the touches";
        Frames(5);
        hud->OverlayPaused(false);
        Frames(1);
        EXPECT_EQ(HudShown(), shown) << name;
        EXPECT_EQ(HudTouchable(), touchable) << name;
        EXPECT_EQ(WindowsActive(), active) << name;
        EXPECT_EQ(windows->HitTester()->HitTesting(), windowsTouchable) << name;
        EXPECT_FLOAT_EQ(engine::Time::Scale(), scale) << name;
        EXPECT_EQ(windows->ActiveWindow(), window) << name;
        // Back to play for the next case.
        if (window) {
            // Goes back through the checkpoint, which exists by default. In the "play" case there
            // is no window to leave, so the check below applies straight away.
            windows->OnButtonRestart(true);
            Settle();
            Frames(2);
        }
        ExpectBackToPlay(name);
    }
}

TEST_F(WindowFlowTest, QuitWindowOverThePauseWindowLeavesItAsItWas) {
    hud->OnButtonPause();
    Settle();
    engine::Object* quit = world->Instantiate(engine::TemplateRef{"templates/ui/quit_overlay.json"});
    ASSERT_NE(quit, nullptr);
    Frames(2);
    // The overlay takes the touches by being present: nothing but frames has run since it was
    // made.
    EXPECT_FALSE(windows->HitTester()->HitTesting()) << "the pause window takes no touches under it";
    quit->GetComponent<QuitOverlay>()->No();
    Frames(2);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0) << "still paused";
    EXPECT_FALSE(HudShown());
    EXPECT_TRUE(windows->HitTester()->HitTesting());
    EXPECT_EQ(windows->ActiveWindow(), Pause());
    // The first "paused" comes from the pause button, the second from the overlay. A "resumed"
    // here would have started time behind the pause window.
    EXPECT_EQ(calls, (std::vector<std::string>{"paused", "paused"})) << "no resume under a window";
}

TEST_F(WindowFlowTest, VideoClosedWithoutRewardLeavesTheFailedWindowUsable) {
    bool ready = true;
    std::function<void()> closeVideo;
    RewardedVideo& video = RewardedVideo::Current();
    video.ready = [&ready] { return ready; };
    // Keeps the closed callback without calling it, so the test decides when the video ends. The
    // reward callback is dropped, so no reward can be given.
    video.show = [&closeVideo](std::function<void()>, std::function<void()> closed) { closeVideo = closed; };
    engine::Time::SetScale(0);
    hud->OnLevelFailed();
    Settle();
    EXPECT_TRUE(Failed()->WatchAdButtonIsEnabled());
    windows->OnButtonWatchAdLevelFailed();
    EXPECT_FALSE(windows->HitTester()->HitTesting()) << "no touches while the video plays";
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled());
    // Closed with another video ready, and closed with none.
    ASSERT_TRUE(closeVideo);
    closeVideo();
    // Touches and offer must be back as soon as the callback returns, since no frame runs in
    // between.
    EXPECT_TRUE(windows->HitTester()->HitTesting());
    EXPECT_TRUE(Failed()->WatchAdButtonIsEnabled());
    EXPECT_TRUE(Failed()->buttonWatch->interactable);
    windows->OnButtonWatchAdLevelFailed();
    // Set before closing, so that the window finds no video when it decides about the offer. The
    // offer then stays off, with its picture in grey, while the window itself can be used.
    ready = false;
    closeVideo();
    Frames(2);
    EXPECT_TRUE(windows->HitTester()->HitTesting());
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled()) << "no video to show: the offer stays off";
    EXPECT_FALSE(Failed()->buttonWatch->interactable);
    EXPECT_EQ(Failed()->buttonWatchAd->material, engine::ImageMaterial::Greyscale);
    ready = true;
    // Nothing tells the window that a video has arrived. One frame is enough because it looks for
    // one while it is open.
    Frames(1);
    EXPECT_TRUE(Failed()->WatchAdButtonIsEnabled()) << "on once a video has loaded";
    EXPECT_EQ(windows->ActiveWindow(), Failed());
    EXPECT_TRUE(Failed()->buttons.front()->interactable);
}

// Set-up leaves the video hooks at their defaults and this test sets none. Pressing the button all
// the same must not take the touches away, as no video would ever give them back.
TEST_F(WindowFlowTest, WithoutAVideoServiceTheOfferIsNeverActive) {
    engine::Time::SetScale(0);
    hud->OnLevelFailed();
    Settle();
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled());
    EXPECT_FALSE(Failed()->buttonWatch->IsInteractable());
    windows->OnButtonWatchAdLevelFailed();
    EXPECT_TRUE(windows->HitTester()->HitTesting());
    EXPECT_EQ(windows->ActiveWindow(), Failed());
}

// The second chance through the rewarded-video service itself: the offer waits for a video, the video
// screen plays it, a full view revives, a closed one leaves the window usable, and the next video
// loads after each.
TEST_F(WindowFlowTest, TheSecondChanceGoesThroughTheVideoService) {
    // Short times keep the test quick: a video takes one second to load and two to play. The waits
    // below are each chosen against these two values.
    AdManager::Reset({.loadSeconds = 1, .videoSeconds = 2});
    AdManager::Initialize();
    // Advances the service and the world together, one frame at a time, rounding up: 1.1 s gives
    // 66 steps, just over the 60 that a load needs. Settle runs frames without ticking the
    // service, so its time does not count towards a load.
    auto play = [this](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / testing::kUiFrame + 0.999f); ++i) {
            AdManager::Tick(testing::kUiFrame);
            Frames(1);
        }
    };
    engine::Time::SetScale(0);
    hud->OnLevelFailed();
    Settle();
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled()) << "no video loaded yet";
    play(1.1f);
    ASSERT_TRUE(Failed()->WatchAdButtonIsEnabled()) << "on once the video has loaded";

    // Closed early from the video screen: no reborn, the window is usable again once the next loads.
    windows->OnButtonWatchAdLevelFailed();
    // Half a second into a video of two, so the close button is pressed well before the reward is
    // due.
    play(0.5f);
    engine::Object* screen = world->FindByName("VideoScreen");
    ASSERT_NE(screen, nullptr);
    screen->FindDeep("ButtonClose")->GetComponent<engine::Button>()->Click();
    // 0.2 s is enough for the screen to go but too short for the next load of one second, so the
    // offer must still be off. The 1.1 s that follow complete it.
    play(0.2f);
    EXPECT_EQ(world->FindByName("VideoScreen"), nullptr);
    EXPECT_TRUE(windows->HitTester()->HitTesting());
    EXPECT_EQ(windows->ActiveWindow(), Failed());
    EXPECT_TRUE(calls.empty() || calls.back() != "nearest");
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled()) << "the next video is still loading";
    play(1.1f);
    ASSERT_TRUE(Failed()->WatchAdButtonIsEnabled());

    // Watched to the end: the hero is reborn on the spot.
    windows->OnButtonWatchAdLevelFailed();
    // 2.2 s covers the whole video with a little to spare.
    play(2.2f);
    Settle();
    Frames(2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "nearest");
    ExpectBackToPlay("after the video");
    EXPECT_EQ(world->FindByName("VideoScreen"), nullptr);
    play(1.1f);
    EXPECT_TRUE(AdManager::Instance().IsRewardBasedAdReady()) << "the next video loaded after the reward";
    AdManager::Reset();
}

TEST_F(WindowFlowTest, ThirdQuickVideoStartsTheCoolDown) {
    RewardedVideo& video = RewardedVideo::Current();
    video.ready = [] { return true; };
    video.show = [](std::function<void()> rewarded, std::function<void()>) { rewarded(); };
    // Gives the same reading for all three views, so no time seems to pass between them and they
    // count as quick.
    video.timeTracking = [] { return 10.0; };
    for (int i = 1; i <= 3; ++i) {
        // Needed in every round, because the revival before it set time running again.
        engine::Time::SetScale(0);
        hud->OnLevelFailed();
        Settle();
        windows->OnButtonWatchAdLevelFailed();
        Settle();
        Frames(2);
        EXPECT_EQ(calls.back(), "nearest") << i << ": the video still revives";
    }
    // The third view sets the count back to 0 and stores the cool-down in the settings, from where
    // it outlives the window.
    EXPECT_EQ(video.views, 0);
    EXPECT_TRUE(settings->HasKey(UIWindowLevelFailed::prefKey)) << "the cool-down is kept when the window goes";
    hud->OnLevelFailed();
    Settle();
    // A video is still ready here, so it is the cool-down alone that keeps the offer off.
    EXPECT_NE(Failed()->realTimeWatched, 0u);
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled());
}

// The wall clock set back behind a stored cool-down: the wait starts again from now (and is kept so)
// rather than being over at once.
TEST_F(WindowFlowTest, AClockSetBackRestartsTheRebornCoolDown) {
    RewardedVideo& video = RewardedVideo::Current();
    video.ready = [] { return true; };
    // Read before the window opens, as the lower bound for the restarted wait. If it is 1000, the
    // stored stamp is 4600, which lies in the future as it would after the clock was set back. The
    // window must replace it with a stamp from 1000 up to the time read after the frames.
    const std::uint64_t now = Utils::secondsSince();
    settings->SetString(UIWindowLevelFailed::prefKey, std::to_string(now + 3600));
    engine::Time::SetScale(0);
    hud->OnLevelFailed();
    Settle();
    Frames(2);
    EXPECT_GE(Failed()->realTimeWatched, now);
    EXPECT_LE(Failed()->realTimeWatched, Utils::secondsSince());
    EXPECT_FALSE(Failed()->WatchAdButtonIsEnabled()) << "still cooling down";
    const auto stored = Utils::ParseStamp(settings->GetString(UIWindowLevelFailed::prefKey));
    // The stamp is parsed from text and may be absent, so this is asserted before the value is
    // read.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, Failed()->realTimeWatched) << "the restarted wait is what is kept";
}

} // namespace
} // namespace game

namespace game {
namespace {

// Whichever window opens, the level behind it is dimmed, and the dimming goes with the window.
TEST_F(WindowFlowTest, EveryWindowDimsTheLevelBehindIt) {
    // The three windows open in turn over the same curtain, so each case also shows that the one
    // before left it clear.
    const std::vector<std::pair<const char*, std::function<void()>>> opens = {
        {"pause", [this] { hud->OnButtonPause(); }},
        {"failed", [this] { engine::Time::SetScale(0), hud->OnLevelFailed(); }},
        {"completed", [this] { engine::Time::SetScale(0), hud->OnLevelCompleted(1, 1); }},
    };
    for (auto& [name, open] : opens) {
        open();
        Settle();
        Frames(5);
        EXPECT_NEAR(windows->substrateCurtain->Alpha(), windows->curtainAlpha, 1e-4) << name;
        // Leaves by the checkpoint, the same way for every window, so the fading of the curtain is
        // tested apart from the differences between them.
        windows->OnButtonRestart(true);
        Settle();
        Frames(2);
        EXPECT_NEAR(windows->substrateCurtain->Alpha(), 0, 1e-4) << name;
    }
}

} // namespace
} // namespace game
