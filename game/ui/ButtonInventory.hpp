#pragma once
// A boost button of the HUD: shows how many of its item the bag holds, is on only while there is one,
// and uses one (healing potion, hammers pack, save point) when pressed. An index outside the bag
// counts as none.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

class ButtonInventory : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> textCount;
    /// HealingPotion 0, HammersPack 1, Savepoint 2.
    int itemIndex = 0;

    /// The bag's count of the item (0 for an index outside the bag).
    int Count() const;
    /// Refreshes the count, the button's state and the icon's alpha.
    void Display();
    /// Uses one item if the hero is alive and the item applies.
    void OnButton();

    void Start() override;
};

} // namespace game
