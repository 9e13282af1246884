#pragma once
// The level-failed window. Besides its buttons (handled by WindowsUI) it keeps the rewarded-video
// offer: on when a video is ready, greyed while none is, and greyed with a countdown during the
// cool-down that follows too many quick videos (kept across restarts under prefKey).
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

class LocalizedText;

class UIWindowLevelFailed : public UIWindow {
public:
    static constexpr const char* prefKey = "realTimeWatchedReborn";

    engine::Handle<engine::Image> wholeButtonWatchAd, buttonWatchAd;
    engine::Handle<engine::Button> buttonWatch;
    engine::Handle<LocalizedText> textButtonWatchAd;

    /// Start of the running cool-down (Utils::secondsSince seconds); 0: none.
    std::uint64_t realTimeWatched = 0;

    /// Offer on (caption "watch") or off (the caption is left to the countdown).
    void WatchAdEnabled(bool enable);
    /// The button takes touches and looks active only when `enable`.
    void WatchAdButtonEnabled(bool enable);
    bool WatchAdButtonIsEnabled() const { return buttonEnabled; }
    /// Starts the cool-down now / ends it (deleting the stored value).
    void ActivateTimer();
    void DeactivateTimer();
    /// After a video closed without a reward: the button is back on only if a video is ready.
    void VideoClosed();

    void OnOpen() override;
    void Update() override;
    void OnDisable() override;

private:
    bool buttonEnabled = false;
    // No cool-down and no video yet: the button comes on when one is ready.
    bool waitingForVideo = false;
    std::int64_t shownRemaining = -1;
};

} // namespace game
