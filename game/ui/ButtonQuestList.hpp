#pragma once
// One stage of one quest list in the quests window's list: a tap shows the stage in the window's
// detail pane. The list's order keeper colours it by the stage's state.
#include <cstdint>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

namespace game {

class UIWindowQuests;

class ButtonQuestList : public engine::Component {
public:
    /// The quest lists, in the configuration's and the profile's order.
    enum AchievmentType { Main = 0, Mobs = 1, Coins = 2, Time = 3, Bricks = 4, Level = 5 };

    // --- authored
    int achievmentType = Main;
    /// The stage's index in its list.
    int achievmentLevel = 0;
    /// The stage's picture in the detail pane (empty: no picture).
    engine::AssetRef<engine::Sprite> questSprite;
    /// The background that shows the selection and the state (none: the image on this object).
    engine::Handle<engine::Image> image;

    /// Shows this stage in the quests window it belongs to.
    void OnClick();
    /// The selected look (`sprite`), or the authored one back (null).
    void SetSprite(const engine::AssetRef<engine::Sprite>* sprite);
    void SetColor(engine::Color color);
    /// The stage's entry in the profile: 0 pending, 1 reached, 2 collected (0 when there is none).
    std::uint8_t GetAchievmentState() const;
    bool SelectedLook() const { return selectedLook; }

    void Awake() override;

private:
    void TakeImage();
    engine::AssetRef<engine::Sprite> normal;
    bool haveNormal = false, selectedLook = false;
};

} // namespace game
