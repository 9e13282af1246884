#pragma once
// The rewarded-video service as the windows see it. Until a video service is wired in, no video is
// ever ready, so every offer to watch one stays disabled.
#include <functional>

namespace game {

struct RewardedVideo {
    /// A video is loaded and can be shown now.
    std::function<bool()> ready;
    /// Shows the video; `rewarded` runs when it reports its reward, `closed` when it ends without one.
    std::function<void(std::function<void()> rewarded, std::function<void()> closed)> show;
    /// Real seconds since the previous call (restarting that clock).
    std::function<double()> timeTracking;
    /// Rewarded reborns watched in quick succession.
    int views = 0;

    bool IsReady() const { return ready && ready(); }
    static RewardedVideo& Current();
};

} // namespace game
