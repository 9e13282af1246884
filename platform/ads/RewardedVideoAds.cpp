/*
 * Moves a simulated ad through Idle, Loading, Loaded and Showing. Requests start a step, Advance
 * carries loading and playing forward in time, and each outcome is queued as a pointer to a
 * handler for Pump to call.
 */
#include "platform/ads/RewardedVideoAds.hpp"

#include <cstdlib>
#include <string_view>

namespace platform {

RewardedVideoAds::Settings RewardedVideoAds::FromEnvironment(Settings s) {
    const char* env = std::getenv("SCROLLBOUND_ADS");
    if (!env) return s;
    std::string_view list(env);
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Words must match whole: "quick,no-fill" applies both, but a space after the comma makes
        // the second word unknown, and it is ignored.
        const std::string_view word = list.substr(0, comma);
        if (word == "no-fill") s.failToFill = true;
        if (word == "no-show") s.failToShow = true;
        if (word == "quick") {
            s.loadSeconds = 0;
            s.videoSeconds = 1;
        }
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return s;
}

void RewardedVideoAds::Initialize(std::string) {
    initialized_ = true;
}

void RewardedVideoAds::LoadAd(std::string) {
    if (!initialized_ || state_ != State::Idle) return;
    state_ = State::Loading;
    // Even with 0 seconds the load ends in the next Advance, not in this call.
    loading_ = settings.loadSeconds;
}

bool RewardedVideoAds::Show() {
    if (state_ != State::Loaded) return false;
    if (settings.failToShow) {
        state_ = State::Idle;
        Queue(&onAdClosed);
        // Still a success for the caller: the failure to show is reported through the closed
        // event.
        return true;
    }
    state_ = State::Showing;
    remaining_ = settings.videoSeconds;
    Queue(&onAdOpening);
    Queue(&onAdStarted);
    return true;
}

void RewardedVideoAds::Close() {
    if (state_ != State::Showing) return;
    state_ = State::Idle;
    remaining_ = 0;
    Queue(&onAdClosed);
}

void RewardedVideoAds::Advance(float seconds) {
    if (state_ == State::Loading) {
        loading_ -= seconds;
        if (loading_ <= 0) {
            state_ = settings.failToFill ? State::Idle : State::Loaded;
            Queue(settings.failToFill ? &onAdFailedToLoad : &onAdLoaded);
        }
    } else if (state_ == State::Showing) {
        remaining_ -= seconds;
        if (remaining_ <= 0) {
            // Played to the end: the reward, then the video closes.
            state_ = State::Idle;
            remaining_ = 0;
            Queue(&onAdRewarded);
            Queue(&onAdClosed);
        }
    }
}

void RewardedVideoAds::Pump() {
    if (queue_.empty()) return;
    // Swapping first leaves events queued by a handler for the next Pump and keeps the looped
    // vector from changing.
    delivering_.swap(queue_);
    for (std::function<void()>* event : delivering_)
        if (*event) (*event)();
    delivering_.clear();
}

} // namespace platform
