/*
 * Polls the ad network on each update: removes its own object once the network is no longer
 * showing a video, and until then keeps the countdown current.
 */
#include "game/ui/VideoScreen.hpp"

#include <cmath>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/AdManager.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(VideoScreen) {
    t.Field("countdown", &VideoScreen::countdown);
    t.Method("Close", &VideoScreen::Close);
}

void VideoScreen::Close() {
    Sounds::PlayButtonSound();
    // Only the video ends here; the screen goes in the next Update, which finds the state changed.
    AdManager::Instance().Network().Close();
}

void VideoScreen::Update() {
    platform::RewardedVideoAds& network = AdManager::Instance().Network();
    if (network.GetState() != platform::RewardedVideoAds::State::Showing) {
        world().Destroy(&object());
        return;
    }
    // Rounded up, so 4.2 seconds left reads as 5.
    const int seconds = static_cast<int>(std::ceil(network.Remaining()));
    if (seconds != shown_) {
        shown_ = seconds;
        if (auto* text = countdown.Get()) text->SetText(std::to_string(seconds));
    }
}

} // namespace game
