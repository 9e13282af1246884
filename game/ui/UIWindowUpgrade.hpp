#pragma once
// The world map's upgrade window: the free skill points and a row per skill to spend them on. It
// keeps the map's upgrade mark up while a step can be bought.
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Text;
}

namespace game {

class SkillItem;

class UIWindowUpgrade : public UIWindow {
public:
    // --- authored
    engine::Handle<engine::Text> textSPValue;
    std::vector<engine::Handle<SkillItem>> skillItems;

    /// The free points and every row shown again.
    void OnSPChanged();
    /// The map's upgrade mark up when any row can be upgraded (`closed`: worked out afresh).
    void CheckDisplayIcon(bool closed);
    /// After a step was bought.
    void OnSPSpend();

    void Awake() override;
    void OnOpen() override;
};

} // namespace game
