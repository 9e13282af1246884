#pragma once
// The base of every shop entry: its price record, title, buy button and currency icon. Paying checks
// the profile's coins or crystals and takes them, or tells the player they lack them and changes
// nothing. An entry redraws itself when the language changes.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "game/shop/Shoping.hpp"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

class LocalizedText;

class ShopItemBase : public engine::Component {
public:
    // --- authored
    Shoping::ShopItem item;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> buttonImage, iconCurrency;
    engine::Handle<LocalizedText> textTile, textButton;

    /// Redraws the entry from the profile and the configuration.
    virtual void DisplayData() {}

    /// Pays item.value in item.currency, or `valueInCrystals` crystals when `forceCrystals`. False,
    /// with the "insufficient_funds" notice and nothing taken, when the profile lacks them.
    bool Purchase(bool forceCrystals, int valueInCrystals);
    /// After a purchase: the map's counters follow and the purchase sound plays.
    void SuccessPurchase();
    /// Shows the price on the button: its colour by currency, the currency icon and the number.
    void AlignByCurrency();

    void Start() override;
    void OnDestroy() override;

protected:
    /// Shows `text` on a label as it is (the label then follows no key).
    static void ShowText(LocalizedText* label, const std::string& text);

private:
    int subscription_ = 0;
    const void* subscribedTo_ = nullptr;
};

} // namespace game
