#pragma once
// A hero in the shop: its picture, title and bonuses over the base skills, and one button that buys
// it (price), selects it once owned ("enabled") or shows that it is the hero in play ("selected").
// Buying selects at once; the next level starts with the selected hero.
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/shop/ShopItemBase.hpp"

namespace engine {
class Text;
}

namespace game {

struct Hero;

class ShopItemChar : public ShopItemBase {
public:
    // --- authored
    /// Slot k shows a skill's name and its bonus; slots no bonus fills are hidden.
    std::vector<engine::Handle<LocalizedText>> textSkills;
    std::vector<engine::Handle<engine::Text>> textSkillValues;
    /// The hero's picture (its avatar), optional.
    engine::Handle<engine::Image> picture;

    /// The configured hero whose id is item.id (the first hero for an unknown id); null without a
    /// configuration.
    const Hero* GetHero() const;

    void DisplayData() override;
    /// The button's look for the profile: selected, owned, or the price.
    void DisplayButton();
    void OnButton();

private:
    void Select(const Hero& hero);
};

} // namespace game
