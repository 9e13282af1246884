#pragma once
// One section of the shop, shown under its tab: the entries among its children, collected once.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace game {

class ShopItemBase;

class ShopSection : public engine::Component {
public:
    // --- authored
    std::string id;

    /// Every entry among the children (inactive ones too), collected on first need.
    std::vector<engine::Handle<ShopItemBase>> items;
    const std::vector<engine::Handle<ShopItemBase>>& Items();

    /// Every entry redraws itself.
    virtual void Display();
    /// Shown and redrawn.
    virtual void Show();
    virtual void Hide();

private:
    bool collected_ = false;
};

/// The heroes' section: redrawing it repaints every hero's button (after a hero is bought or chosen).
class ShopCharacters : public ShopSection {
public:
    void Display() override;
    void Show() override;
};

} // namespace game
