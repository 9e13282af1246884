/*
 * Keeps one rewarded-video manager for the program and steers each video from loading to its
 * outcome. Tick drives the clock, the retry wait and the network; the network's events come back
 * through the On... handlers, which run the callbacks stored by ShowRewardBasedAd. The interface
 * reaches the manager through the RewardedVideo view, whose hooks are installed when Instance
 * first creates it.
 */
#include "game/services/AdManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "game/ui/RewardedVideo.hpp"

namespace game {

namespace {
struct AdsState {
    std::unique_ptr<AdManager> manager;
    bool initialized = false;
    platform::RewardedVideoAds::Settings settings = platform::RewardedVideoAds::FromEnvironment();
};
AdsState& Ads() {
    static AdsState s;
    return s;
}
} // namespace

// The handlers are attached before Initialize and the first request, so an event raised during
// either finds its handler. They capture this, so the manager must stay at one address.
AdManager::AdManager(platform::RewardedVideoAds::Settings settings) : network_(settings) {
    network_.onAdLoaded = [this] { OnLoaded(); };
    network_.onAdFailedToLoad = [this] { OnFailedToLoad(); };
    network_.onAdRewarded = [this] { OnRewarded(); };
    network_.onAdClosed = [this] { OnClosed(); };
    network_.onAdOpening = [this] { OnOpening(); };
    network_.Initialize(appId);
    RequestRewardBasedVideo();
}

void AdManager::Initialize() {
    // Instance does not set this flag, so a manager created through Instance alone still reports
    // as not initialized.
    Ads().initialized = true;
    Instance();
}

bool AdManager::IsInitialized() {
    return Ads().initialized;
}

AdManager& AdManager::Instance() {
    AdsState& s = Ads();
    if (!s.manager) {
        s.manager.reset(new AdManager(s.settings));
        // The windows see videos through this view.
        RewardedVideo& view = RewardedVideo::Current();
        view.ready = [] { return Instance().IsRewardBasedAdReady(); };
        view.show = [](std::function<void()> rewarded, std::function<void()> closed) {
            Instance().ShowRewardBasedAd(std::move(rewarded), std::move(closed));
        };
        view.timeTracking = [] { return static_cast<double>(Instance().TimeTracking()); };
    }
    return *s.manager;
}

void AdManager::Reset(platform::RewardedVideoAds::Settings settings) {
    AdsState& s = Ads();
    s.manager.reset();
    s.initialized = false;
    s.settings = settings;
    // The old hooks call Instance, which would build a new manager on first use; a fresh view
    // removes them.
    RewardedVideo::Current() = RewardedVideo{};
}

void AdManager::Tick(float realSeconds) {
    if (Ads().manager) Ads().manager->Advance(realSeconds);
}

void AdManager::Advance(float seconds) {
    clock_ += seconds;
    // The countdown runs before the network is advanced, so a failure raised by the network below
    // starts its full wait with the next tick.
    if (retryIn_ > 0) {
        retryIn_ -= seconds;
        if (retryIn_ <= 0) {
            retryIn_ = 0;
            RequestRewardBasedVideo();
        }
    }
    network_.Advance(seconds);
    network_.Pump();
}

void AdManager::RequestRewardBasedVideo() {
    network_.LoadAd(adUnitIdRewardedVideo);
}

bool AdManager::IsRewardBasedAdReady() const {
    return network_.IsLoaded();
}

bool AdManager::ShowRewardBasedAd(std::function<void()> onComplete, std::function<void()> onClosed) {
    // Refused before anything is stored, so neither callback of this call will run.
    if (!network_.IsLoaded()) return false;
    onViewed_ = std::move(onComplete);
    onClosedWithoutReward_ = std::move(onClosed);
    // Set before Show, so events raised inside it already see this video's state; OnClosed reads
    // this value to tell whether the reward came.
    adType = AdType::REWARDED_VIDEO;
    return network_.Show();
}

// Each call starts a new interval: if the last was at 40 seconds and the clock is at 100 it
// returns 60, and a second call in the same tick returns 0.
float AdManager::TimeTracking() {
    const double d = clock_ - timeTrackingViewed_;
    timeTrackingViewed_ = clock_;
    return static_cast<float>(d);
}

void AdManager::OnLoaded() {
    nextRetry_ = kFirstRetrySeconds;
    engine::DebugLog("AdManager OnAdLoaded");
    if (auto notify = std::move(onLoaded)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly, and
        // before the call, so that the callback can register a successor.
        onLoaded = nullptr;
        notify();
    }
}

void AdManager::OnFailedToLoad() {
    // The network may be out of videos for a while: ask again, less often each time.
    retryIn_ = nextRetry_;
    // A first wait of 10 with a cap of 60 would give 10, 20, 40, 60, 60; OnLoaded returns to the
    // first wait.
    nextRetry_ = std::min(nextRetry_ * 2, kMaxRetrySeconds);
    if (auto notify = std::move(onFailed)) {
        onFailed = nullptr;
        notify();
    }
}

void AdManager::OnOpening() {
    engine::World* w = engine::World::Current();
    if (!w) return;
    // The video screen follows the network's state and goes when the video closes.
    if (engine::Object* screen = w->Instantiate(engine::TemplateRef{kVideoScreen}))
        w->DontDestroyOnLoad(screen);
}

void AdManager::OnRewarded() {
    // Dropping the close callback and the type makes the close that follows a reward silent.
    onClosedWithoutReward_ = nullptr;
    adType = AdType::NONE;
    if (auto viewed = std::move(onViewed_)) {
        onViewed_ = nullptr;
        viewed();
    }
}

void AdManager::OnClosed() {
    // Closed before its reward: the caller is told, and its completion never runs.
    const bool withoutReward = adType == AdType::REWARDED_VIDEO;
    adType = AdType::NONE;
    onViewed_ = nullptr;
    // Taken out and cleared before it runs, so a callback that shows another video does not have
    // its new callbacks wiped here.
    auto closed = std::move(onClosedWithoutReward_);
    onClosedWithoutReward_ = nullptr;
    // Whichever came first, reward or close, the next video loads now.
    RequestRewardBasedVideo();
    if (withoutReward && closed) closed();
}

} // namespace game
