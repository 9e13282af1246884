#pragma once
// Rewarded videos. This is the local, offline stand-in for the ad network: a video "loads" after a
// short delay of real time and "plays" for a few seconds while the game shows its video screen;
// watched to the end it reports its reward and closes, closed early it closes without one.
// Settings (or SCROLLBOUND_ADS) make it fail to fill or fail to show, to try the callers' paths.
//
// Events are never raised inside the call that causes them: they are queued and delivered by
// Pump(), which the game calls once per frame on the main thread, as the real network would report.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct RewardedVideoSettings {
    float loadSeconds = 1.5f;  ///< real seconds from a load request to its result
    float videoSeconds = 5.0f; ///< real seconds a video plays before its reward
    bool failToFill = false;   ///< every load fails
    bool failToShow = false;   ///< a loaded video closes at once, without a reward
};

class RewardedVideoAds {
public:
    using Settings = RewardedVideoSettings;
    /// `base` with SCROLLBOUND_ADS applied: a comma-separated list of "no-fill", "no-show" and
    /// "quick" (loads at once, one-second videos).
    static Settings FromEnvironment(Settings base = {});

    enum class State { Idle, Loading, Loaded, Showing };

    explicit RewardedVideoAds(Settings settings = {}) : settings(settings) {}

    void Initialize(std::string appId);
    bool IsInitialized() const { return initialized_; }
    /// Starts loading a video for the unit; ignored while one is loading, loaded or showing, and
    /// before Initialize.
    void LoadAd(std::string unitId);
    bool IsLoaded() const { return state_ == State::Loaded; }
    State GetState() const { return state_; }
    /// Plays the loaded video (opening, started); with failToShow it closes at once. Returns false
    /// and does nothing when no video is loaded.
    bool Show();
    /// The player closes the video: closed, with the reward only if it had played to the end.
    void Close();
    /// Seconds of the playing video left (0 when none plays).
    float Remaining() const { return state_ == State::Showing ? remaining_ : 0.f; }

    /// Advances loading and playing by real seconds.
    void Advance(float realSeconds);
    /// Delivers the queued events in the order they were raised.
    void Pump();

    std::function<void()> onAdLoaded, onAdFailedToLoad, onAdOpening, onAdStarted, onAdRewarded, onAdClosed,
        onAdLeftApplication;

    Settings settings;

private:
    void Queue(std::function<void()>* event) { queue_.push_back(event); }

    bool initialized_ = false;
    State state_ = State::Idle;
    float loading_ = 0, remaining_ = 0;
    std::vector<std::function<void()>*> queue_, delivering_;
};

} // namespace platform
