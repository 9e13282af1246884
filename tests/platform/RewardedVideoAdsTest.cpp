// The rewarded-video stand-in: loading on real time, watching to the end or closing early, the
// failure settings, and events that arrive only through Pump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ads/RewardedVideoAds.hpp"

namespace platform {
namespace {

class Ads : public ::testing::Test {
protected:
    void Use(RewardedVideoAds::Settings s) {
        ads = RewardedVideoAds(s);
        ads.onAdLoaded = [this] { events.push_back("loaded"); };
        ads.onAdFailedToLoad = [this] { events.push_back("failed"); };
        ads.onAdOpening = [this] { events.push_back("opening"); };
        ads.onAdStarted = [this] { events.push_back("started"); };
        ads.onAdRewarded = [this] { events.push_back("rewarded"); };
        ads.onAdClosed = [this] { events.push_back("closed"); };
        ads.Initialize("app");
    }
    void Step(float seconds) {
        ads.Advance(seconds);
        ads.Pump();
    }
    RewardedVideoAds ads;
    std::vector<std::string> events;
};

TEST_F(Ads, AVideoLoadsAfterItsDelayAndPaysOnlyWhenWatchedToTheEnd) {
    Use({.loadSeconds = 1, .videoSeconds = 3});
    EXPECT_FALSE(ads.Show()) << "nothing loaded";
    ads.LoadAd("unit");
    Step(0.5f);
    EXPECT_FALSE(ads.IsLoaded());
    Step(0.6f);
    EXPECT_TRUE(ads.IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));

    ASSERT_TRUE(ads.Show());
    EXPECT_EQ(events.size(), 1u) << "events wait for Pump";
    ads.Pump();
    EXPECT_FLOAT_EQ(ads.Remaining(), 3);
    Step(2.9f);
    EXPECT_NEAR(ads.Remaining(), 0.1f, 1e-4);
    Step(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
    EXPECT_EQ(ads.GetState(), RewardedVideoAds::State::Idle) << "the next video is the caller's to load";

    events.clear();
    ads.LoadAd("unit");
    Step(1);
    ASSERT_TRUE(ads.Show());
    Step(1);
    ads.Close();
    Step(5);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "closed"})) << "closed early";
}

TEST_F(Ads, TheFailureSettingsFailToFillOrToShow) {
    Use({.loadSeconds = 0, .failToFill = true});
    ads.LoadAd("unit");
    Step(0.1f);
    EXPECT_FALSE(ads.IsLoaded());
    EXPECT_EQ(events, (std::vector<std::string>{"failed"}));

    events.clear();
    Use({.loadSeconds = 0, .failToShow = true});
    ads.LoadAd("unit");
    Step(0.1f);
    ASSERT_TRUE(ads.Show());
    Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));
}

TEST(AdsSettings, TheEnvironmentTurnsOnFailuresAndQuickVideos) {
    struct Case {
        const char* value;
        bool noFill, noShow;
        float videoSeconds;
    };
    for (const Case& c : {Case{"no-fill", true, false, 5}, Case{"no-show,quick", false, true, 1},
                          Case{"", false, false, 5}, Case{"other", false, false, 5}}) {
        setenv("SCROLLBOUND_ADS", c.value, 1);
        const auto s = RewardedVideoAds::FromEnvironment();
        EXPECT_EQ(s.failToFill, c.noFill) << c.value;
        EXPECT_EQ(s.failToShow, c.noShow) << c.value;
        EXPECT_FLOAT_EQ(s.videoSeconds, c.videoSeconds) << c.value;
    }
    unsetenv("SCROLLBOUND_ADS");
}

} // namespace
} // namespace platform
