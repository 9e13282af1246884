#pragma once
// The rewarded-video service: it brings the ad network up once, keeps one video loading or loaded,
// shows it on request and hands the reward to the caller through a one-shot completion. A failed
// load is retried after a growing delay; after every video, rewarded or not, the next one loads.
// While a video plays the game shows its video screen (templates/ui/video_screen.json). It also
// serves the windows' view of videos (RewardedVideo::Current()).
//
// Driven once per frame by Tick() with real time (start-up's per-frame hook).
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ads/RewardedVideoAds.hpp"

namespace game {

class AdManager {
public:
    enum class AdType { NONE = 0, REWARDED_VIDEO = 2 };

    /// The ad network's identifiers of this build's publisher account and rewarded-video unit.
    static constexpr const char* appId = "sb-app-0000-0000-0000-0000-0000000001";
    static constexpr const char* adUnitIdRewardedVideo = "sb-unit-000-0000-0000-0000-0000000002";
    /// The first retry after a failed load waits this long (seconds); each further one twice as
    /// long, up to kMaxRetrySeconds.
    static constexpr float kFirstRetrySeconds = 2, kMaxRetrySeconds = 64;
    static constexpr const char* kVideoScreen = "templates/ui/video_screen.json";

    /// Makes the manager (network settings from SCROLLBOUND_ADS) if there is none; it starts loading.
    static void Initialize();
    static bool IsInitialized();
    /// The manager, made on first use.
    static AdManager& Instance();
    /// Drops the manager (tests); the next Instance() makes a fresh one with `settings`.
    static void Reset(platform::RewardedVideoAds::Settings settings = {});
    /// Advances the network by real seconds and delivers its events.
    static void Tick(float realSeconds);

    bool IsRewardBasedAdReady() const;
    /// Shows the loaded video. `onComplete` runs once if the player earns the reward; `onClosed` runs
    /// once if the video closes without it. Returns false, and neither ever runs, when no video is
    /// loaded.
    bool ShowRewardBasedAd(std::function<void()> onComplete, std::function<void()> onClosed = {});
    /// Real seconds since the previous call (or since the manager was made); restarts that clock.
    float TimeTracking();
    /// Seconds until a failed load is tried again; 0 when no retry waits.
    float RetryIn() const { return retryIn_; }

    /// One-shot notices of the next load result, set by callers (a later setting replaces it).
    std::function<void()> onLoaded, onFailed;
    AdType adType = AdType::NONE;
    /// Quick successive second-chance videos (kept by the level-failed flow).
    std::uint32_t views = 0;

    platform::RewardedVideoAds& Network() { return network_; }

private:
    explicit AdManager(platform::RewardedVideoAds::Settings settings);
    void RequestRewardBasedVideo();
    void OnLoaded();
    void OnFailedToLoad();
    void OnRewarded();
    void OnClosed();
    void OnOpening();
    void Advance(float realSeconds);

    platform::RewardedVideoAds network_;
    std::function<void()> onViewed_, onClosedWithoutReward_;
    double clock_ = 0, timeTrackingViewed_ = 0; // real seconds
    float retryIn_ = 0, nextRetry_ = kFirstRetrySeconds;
};

} // namespace game
