#pragma once
// The world map's player statistics window: the current hero's portrait and name, the player's
// online name, and the lifetime counters of the profile with the total score. Filled as it opens.
#include "engine/core/Handle.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class LocalizedText;

class UIWindowStatistic : public UIWindow {
public:
    engine::Handle<engine::Image> avatar;
    engine::Handle<LocalizedText> heroName;
    engine::Handle<engine::Text> nickname, expa, coins, bricks, mobs, time, score;

    /// Reads the profile: experience, coins, bricks and enemies grouped with " ", the time in levels
    /// as hours and minutes, the total score grouped with " ".
    void OnOpen() override;
};

} // namespace game
