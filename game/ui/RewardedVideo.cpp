/*
 * Holds the one RewardedVideo that callers share, built on the first Current() call.
 */
#include "game/ui/RewardedVideo.hpp"

namespace game {

RewardedVideo& RewardedVideo::Current() {
    static RewardedVideo video;
    return video;
}

} // namespace game
