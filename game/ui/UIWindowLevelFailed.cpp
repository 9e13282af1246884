/*
 * Runs the rewarded-video offer of the window through three states: available, waiting for a
 * video, and cooling down. realTimeWatched is the start of the cool-down, with 0 meaning none, and
 * is mirrored in the device settings; OnOpen restores it and Update counts it down.
 * waitingForVideo makes Update poll until a video is ready.
 */
#include "game/ui/UIWindowLevelFailed.hpp"

#include <charconv>
#include <string>

#include "engine/core/Registry.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/Utils.hpp"
#include "game/ui/RewardedVideo.hpp"

namespace game {

SB_COMPONENT(UIWindowLevelFailed) {
    t.Base<UIWindow>();
    t.Field("wholeButtonWatchAd", &UIWindowLevelFailed::wholeButtonWatchAd);
    t.Field("buttonWatchAd", &UIWindowLevelFailed::buttonWatchAd);
    t.Field("buttonWatch", &UIWindowLevelFailed::buttonWatch);
    t.Field("textButtonWatchAd", &UIWindowLevelFailed::textButtonWatchAd);
}

namespace {
std::uint32_t CoolDownSeconds() {
    const Configuration* c = DataManager::GetConguration();
    return c ? c->secondsBetweenAdReborn : 180;
}
} // namespace

void UIWindowLevelFailed::WatchAdEnabled(bool enable) {
    WatchAdButtonEnabled(enable);
    // A countdown value is at least 1, so -1 makes the next Update write the caption even if the
    // same number was shown before.
    shownRemaining = -1;
    if (enable)
        if (auto* caption = textButtonWatchAd.Get()) caption->SetText("watch");
}

void UIWindowLevelFailed::WatchAdButtonEnabled(bool enable) {
    buttonEnabled = enable;
    if (auto* whole = wholeButtonWatchAd.Get()) whole->raycastTarget = enable;
    if (auto* face = buttonWatchAd.Get()) {
        face->raycastTarget = enable;
        face->SetGreyscale(!enable);
    }
    if (auto* b = buttonWatch.Get()) b->SetInteractable(enable);
}

void UIWindowLevelFailed::ActivateTimer() {
    realTimeWatched = Utils::secondsSince();
    // Kept at once: a program that ends before the window closes must not lose the wait.
    if (auto* s = DataManager::DeviceSettings()) s->SetString(prefKey, std::to_string(realTimeWatched));
    WatchAdEnabled(false);
}

void UIWindowLevelFailed::DeactivateTimer() {
    realTimeWatched = 0;
    if (auto* s = DataManager::DeviceSettings()) s->DeleteKey(prefKey);
    WatchAdEnabled(true);
    // Only the button goes off here; the caption stays "watch", as no countdown is running.
    if (!RewardedVideo::Current().IsReady()) {
        WatchAdButtonEnabled(false);
        waitingForVideo = true;
    }
}

void UIWindowLevelFailed::VideoClosed() {
    // During a cool-down the button must stay off even if a video is ready.
    if (realTimeWatched != 0) return;
    const bool ready = RewardedVideo::Current().IsReady();
    WatchAdButtonEnabled(ready);
    waitingForVideo = !ready;
}

void UIWindowLevelFailed::OnOpen() {
    realTimeWatched = 0;
    if (auto* s = DataManager::DeviceSettings()) {
        const std::string stored = s->GetString(prefKey);
        std::uint64_t v = 0;
        if (!stored.empty()) {
            auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), v);
            // The whole string has to be a number that fits. Text such as "12x" or a value too
            // large leaves 0, which means no cool-down.
            if (ec == std::errc() && end == stored.data() + stored.size()) realTimeWatched = v;
        }
    }
    WatchAdEnabled(realTimeWatched == 0);
    waitingForVideo = false;
    if (realTimeWatched == 0 && !RewardedVideo::Current().IsReady()) {
        WatchAdButtonEnabled(false);
        waitingForVideo = true;
    }
}

void UIWindowLevelFailed::Update() {
    if (waitingForVideo && RewardedVideo::Current().IsReady()) {
        waitingForVideo = false;
        WatchAdButtonEnabled(true);
    }
    if (realTimeWatched == 0) return;
    const std::uint64_t now = Utils::secondsSince();
    // Has to come before the subtraction: the values are unsigned, and a negative difference would
    // wrap to a huge one and end the cool-down at once.
    if (now < realTimeWatched) {
        // The clock was set back: the wait starts over from now instead of being skipped.
        realTimeWatched = now;
        if (auto* s = DataManager::DeviceSettings()) s->SetString(prefKey, std::to_string(realTimeWatched));
    }
    const std::uint64_t elapsed = now - realTimeWatched;
    if (elapsed >= CoolDownSeconds()) {
        DeactivateTimer();
        return;
    }
    // The return above keeps this above zero. With a start of 1000, now 1060 and a cool-down of
    // 180, elapsed is 60 and remaining 120.
    const auto remaining = static_cast<std::int64_t>(CoolDownSeconds() - elapsed);
    // Update runs far more often than the seconds change, so the caption is rebuilt just when the
    // number differs.
    if (remaining != shownRemaining) {
        shownRemaining = remaining;
        if (auto* caption = textButtonWatchAd.Get())
            caption->SetTextDirect(Utils::FormatTime(static_cast<int>(remaining), true, false));
    }
}

void UIWindowLevelFailed::OnDisable() {
    if (realTimeWatched != 0)
        if (auto* s = DataManager::DeviceSettings()) s->SetString(prefKey, std::to_string(realTimeWatched));
    waitingForVideo = false;
}

} // namespace game
