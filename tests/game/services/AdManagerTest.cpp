// The rewarded-video service over the network stand-in: one video kept loading or loaded, the
// reward's completion exactly once, callers told of a close without reward and of a show with
// nothing loaded, retries after failed loads, and the next video after every view.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdManager.hpp"
#include "game/ui/RewardedVideo.hpp"

namespace game {
namespace {

// Gives each test a fresh service whose video takes one second to load and three to play. The
// tests move its time by hand through Tick, so they need no real waiting. Only the test of the
// video screen makes a world.
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override { AdManager::Reset({.loadSeconds = 1, .videoSeconds = 3}); }
    // The world goes first, so its objects are destroyed while the manager they may refer to is
    // still as the test left it.
    void TearDown() override {
        world.reset();
        AdManager::Reset();
    }
    // Feeds the time in whole steps, rounded up: 0.05 seconds still costs one step of 0.1. The
    // small tolerance keeps rounding in the float sum from adding a step, so Tick(0.1f) is exactly
    // one.
    void Tick(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            AdManager::Tick(step);
    }
    AdManager& Ads() { return AdManager::Instance(); }
    std::unique_ptr<engine::World> world;
};

TEST_F(AdManagerTest, ARewardIsPaidOnceAndTheNextVideoLoadsAfterEveryView) {
    int rewarded = 0, closed = 0;
    EXPECT_FALSE(Ads().ShowRewardBasedAd([&] { ++rewarded; }, [&] { ++closed; })) << "nothing loaded yet";
    Tick(1.1f);
    EXPECT_EQ(rewarded + closed, 0) << "a show refused is never completed";
    ASSERT_TRUE(Ads().IsRewardBasedAdReady());

    // Watched to the end: the reward comes before the close.
    ASSERT_TRUE(Ads().ShowRewardBasedAd([&] { ++rewarded; }, [&] { ++closed; }));
    EXPECT_EQ(Ads().adType, AdManager::AdType::REWARDED_VIDEO);
    // The video lasts 3 seconds, so 3.2 ends it and leaves only about 0.2 for the next load, which
    // needs 1. That is why no video is ready just below, and why a further 1.1 seconds brings one.
    Tick(3.2f);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Ads().adType, AdManager::AdType::NONE);
    EXPECT_FALSE(Ads().IsRewardBasedAdReady());
    Tick(1.1f);
    EXPECT_TRUE(Ads().IsRewardBasedAdReady()) << "the next video loaded after a rewarded one";

    // Closed early: the caller is told, and the reward never comes.
    ASSERT_TRUE(Ads().ShowRewardBasedAd([&] { ++rewarded; }, [&] { ++closed; }));
    Tick(1);
    Ads().Network().Close();
    // Five seconds outlast the two that were left of the video, so a reward still pending would
    // show up here. They also cover the one second the next load takes.
    Tick(5);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Ads().IsRewardBasedAdReady()) << "and the next video loaded";
}

TEST_F(AdManagerTest, AFailedLoadIsRetriedLessOftenEachTimeUntilAVideoComes) {
    AdManager::Reset({.loadSeconds = 0, .failToFill = true});
    int failed = 0, loaded = 0;
    Ads().onFailed = [&] { ++failed; };
    std::vector<float> waits;
    // Each round lets one load fail, notes the wait that follows, then lets that wait run out so
    // the next load starts. The step of 0.1 is added back because the wait may already have been
    // reduced by it when it is read.
    for (int i = 0; i < 6; ++i) {
        Tick(0.1f);
        waits.push_back(Ads().RetryIn() + 0.1f);
        Tick(Ads().RetryIn() + 0.05f);
    }
    // Six loads failed but the listener was set once, so it is dropped after its first call.
    EXPECT_EQ(failed, 1) << "a one-shot notice";
    ASSERT_EQ(waits.size(), 6u);
    // The expected waits double from 2 to 4, 8, 16, 32 and 64 seconds, so the sixth just reaches
    // the cap of 64. The tolerance is a little more than one step.
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(waits[i], std::min(2.f * static_cast<float>(1 << i), 64.f), 0.11f) << i;
    Ads().Network().settings.failToFill = false;
    Ads().onLoaded = [&] { ++loaded; };
    Tick(Ads().RetryIn() + 0.2f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Ads().IsRewardBasedAdReady());
    EXPECT_EQ(Ads().RetryIn(), 0);
}

TEST_F(AdManagerTest, OnlyTheLastLoadListenerIsToldAndTimeTrackingMeasuresBetweenCalls) {
    std::vector<std::string> told;
    // Assigning a listener replaces the one before it, so "first" is not told when the video
    // loads.
    Ads().onLoaded = [&] { told.push_back("first"); };
    Ads().onLoaded = [&] { told.push_back("second"); };
    Tick(1.2f);
    EXPECT_EQ(told, std::vector<std::string>{"second"});
    EXPECT_NEAR(Ads().TimeTracking(), 1.2f, 1e-3f) << "since the manager was made";
    Tick(0.5f);
    // Each call also restarts the measurement: 0.5 is the time since the call above, not the 1.7
    // seconds in total, and a call with no tick before it gives 0.
    EXPECT_NEAR(Ads().TimeTracking(), 0.5f, 1e-3f);
    EXPECT_NEAR(Ads().TimeTracking(), 0.f, 1e-6f);
}

TEST_F(AdManagerTest, TheVideoScreenShowsWhileTheVideoPlaysAndItsCloseButtonEndsIt) {
    engine::Resources::SetAssetsDir(std::filesystem::path(SB_SOURCE_DIR) / "assets");
    engine::Project::EnsureLoaded();
    world = std::make_unique<engine::World>();
    AdManager::Initialize();
    Tick(1.1f);
    bool closed = false;
    ASSERT_TRUE(Ads().ShowRewardBasedAd({}, [&] { closed = true; }));
    Tick(0.1f);
    engine::Object* screen = world->FindByName("VideoScreen");
    ASSERT_NE(screen, nullptr) << "the screen opens with the video";
    world->Frame(1.0f / 60);
    auto* countdown = screen->FindDeep("Countdown");
    ASSERT_NE(countdown, nullptr);
    ASSERT_NE(countdown->GetComponent<engine::Text>(), nullptr);
    // About 2.9 seconds of the video are left after one tick, and the screen is expected to still
    // read 3, not 2.
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "3");
    // The windows' view of videos is this service.
    EXPECT_FALSE(RewardedVideo::Current().IsReady()) << "the video is playing";
    engine::Object* close = screen->FindDeep("ButtonClose");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    // The click is followed by a tick for the service and by frames for the world, since the
    // caller is told by one and the screen is taken away by the other.
    Tick(0.1f);
    world->Frame(1.0f / 60);
    world->Frame(1.0f / 60);
    EXPECT_TRUE(closed);
    EXPECT_EQ(world->FindByName("VideoScreen"), nullptr) << "the screen goes with the video";
}

} // namespace
} // namespace game
