#pragma once
// A boost in the shop: bought into the bag with its main price, or for priceInCrystals crystals with
// its second button; shows what it does and how many the bag holds.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "game/core/Configuration.hpp"
#include "game/shop/ShopItemBase.hpp"

namespace engine {
class Text;
}

namespace game {

class ShopItemBoost : public ShopItemBase {
public:
    // --- authored
    engine::Handle<LocalizedText> textDesc, textYouHave;
    /// The second button's caption: the crystal price.
    engine::Handle<engine::Text> textButtonB;
    BoostItems::Type type = BoostItems::Type::HealingPotion;
    std::uint8_t priceInCrystals = 1;

    void DisplayData() override;
    /// Shows how many of the type the bag holds.
    void DisplayOwned();
    /// `mainCurrency` false: the main price; true: priceInCrystals crystals.
    void OnButton(bool mainCurrency);
};

} // namespace game

SB_ENUM_NAMES(game::BoostItems::Type, "HealingPotion", "HammersPack", "Savepoint");
