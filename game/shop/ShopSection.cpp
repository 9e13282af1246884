/*
 * Gathers the entries below a section's object on first need and has them redraw themselves. A
 * plain section redraws its entries in full each time, while the characters' section does so when
 * shown and afterwards repaints just the buttons.
 */
#include "game/shop/ShopSection.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "game/shop/ShopItemBase.hpp"
#include "game/shop/ShopItemChar.hpp"

namespace game {

SB_COMPONENT(ShopSection) {
    t.Field("id", &ShopSection::id);
}

SB_COMPONENT(ShopCharacters) {
    t.Base<ShopSection>();
}

const std::vector<engine::Handle<ShopItemBase>>& ShopSection::Items() {
    if (!collected_) {
        collected_ = true;
        std::vector<ShopItemBase*> found;
        object().GetComponentsInChildren<ShopItemBase>(found, true);
        items.clear();
        for (ShopItemBase* i : found) items.emplace_back(i);
    }
    return items;
}

void ShopSection::Display() {
    for (auto& h : Items())
        if (ShopItemBase* i = h.Get()) i->DisplayData();
}

void ShopSection::Show() {
    object().SetActive(true);
    Display();
}

void ShopSection::Hide() {
    object().SetActive(false);
}

void ShopCharacters::Display() {
    for (auto& h : Items())
        if (auto* hero = dynamic_cast<ShopItemChar*>(h.Get())) hero->DisplayButton();
}

void ShopCharacters::Show() {
    object().SetActive(true);
    // The qualified call matters: a plain Display() would reach the override above and leave
    // titles, pictures and bonuses unfilled.
    ShopSection::Display();
}

} // namespace game
