/*
 * Sells one boost per tap: OnButton charges through the base class's Purchase, and a successful
 * charge puts one more of the type into the player's bag, rewrites the owned count and reports the
 * purchase. DisplayData fills the entry from item.id, type and priceInCrystals, skipping each
 * label that is not there.
 */
#include "game/shop/ShopItemBoost.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(ShopItemBoost) {
    t.Base<ShopItemBase>();
    t.Field("textDesc", &ShopItemBoost::textDesc);
    t.Field("textYouHave", &ShopItemBoost::textYouHave);
    t.Field("textButtonB", &ShopItemBoost::textButtonB);
    // "type" names the component in a template, so the field is authored as "boostType".
    t.Field("boostType", &ShopItemBoost::type);
    t.Field("priceInCrystals", &ShopItemBoost::priceInCrystals);
    t.Method("OnButton", &ShopItemBoost::OnButton);
}

void ShopItemBoost::DisplayData() {
    if (LocalizedText* title = textTile.Get()) title->SetText(item.id);
    if (LocalizedText* desc = textDesc.Get()) desc->SetText(BoostItems::GetKeyDesc(type));
    DisplayOwned();
    AlignByCurrency();
    if (engine::Text* b = textButtonB.Get()) b->SetText(std::to_string(priceInCrystals));
}

void ShopItemBoost::DisplayOwned() {
    LocalizedText* label = textYouHave.Get();
    if (!label) return;
    // Without a localizator the bare key stands in, so the label reads for example "you_have 3".
    const Localizator* loc = DataManager::Localizator();
    ShowText(label, (loc ? loc->GetString("you_have") : std::string("you_have")) + " " +
                        std::to_string(BoostItems::GetQuantityInPlayerBag(type)));
}

void ShopItemBoost::OnButton(bool mainCurrency) {
    if (Purchase(mainCurrency, priceInCrystals)) {
        // The bag changes before the redraw because DisplayOwned reads the count back from it:
        // with 2 held, the label goes to 3.
        BoostItems::AddQuantityInPlayerBag(type, 1);
        DisplayOwned();
        SuccessPurchase();
    }
    Sounds::PlayButtonSound();
}

} // namespace game
