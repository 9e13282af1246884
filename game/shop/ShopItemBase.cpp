/*
 * Carries the parts common to shop entries: paying, the feedback after it, drawing the price and
 * following the language. A derived entry overrides DisplayData, which the subscription made in
 * Start calls again on a language change. Purchase alters only the profile; the caller runs
 * SuccessPurchase after it returns true to refresh the counters.
 */
#include "game/shop/ShopItemBase.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

SB_COMPONENT(ShopItemBase) {
    t.Field("item", &ShopItemBase::item);
    t.Field("button", &ShopItemBase::button);
    t.Field("buttonImage", &ShopItemBase::buttonImage);
    t.Field("iconCurrency", &ShopItemBase::iconCurrency);
    t.Field("textTile", &ShopItemBase::textTile);
    t.Field("textButton", &ShopItemBase::textButton);
}

void ShopItemBase::Start() {
    if (auto* loc = DataManager::Localizator()) {
        // The callback captures this, so OnDestroy has to unsubscribe, or a language change would
        // call into a destroyed entry.
        subscription_ = loc->Subscribe([this] { DisplayData(); });
        subscribedTo_ = loc;
    }
}

void ShopItemBase::OnDestroy() {
    // The id means something only to the service that issued it; if that has been replaced, the
    // same number could be another subscriber's.
    if (subscription_ != 0)
        if (auto* loc = DataManager::Localizator(); loc && loc == subscribedTo_) loc->Unsubscribe(subscription_);
    subscription_ = 0;
}

void ShopItemBase::ShowText(LocalizedText* label, const std::string& text) {
    if (!label) return;
    label->key.clear(); // a language switch must not put a key's text over it
    label->SetTextDirect(text);
}

// With 12 crystals and a price of 5 the profile keeps 7; with 4 it keeps 4 and the notice appears.
// A forced crystal price ignores the item's own currency and value. Negative prices are refused,
// as subtracting one would add money.
bool ShopItemBase::Purchase(bool forceCrystals, int valueInCrystals) {
    PlayerData* profile = DataManager::PlayerData();
    if (profile) {
        int crystalPrice = valueInCrystals;
        bool crystals = forceCrystals;
        if (!forceCrystals) {
            if (item.currency == Shoping::Currency::Coins) {
                if (item.value >= 0 && profile->coins >= item.value) {
                    profile->coins -= item.value;
                    return true;
                }
            } else if (item.currency == Shoping::Currency::Crystals) {
                crystals = true;
                crystalPrice = item.value;
            }
        }
        if (crystals && crystalPrice >= 0 && profile->crystals >= crystalPrice) {
            // The checks above keep the difference between 0 and the present amount, so the
            // narrowing loses nothing.
            profile->crystals = static_cast<std::uint16_t>(profile->crystals - crystalPrice);
            return true;
        }
    }
    if (UIManager* ui = UIManager::Instance) ui->OneShotPrintKey("insufficient_funds");
    return false;
}

void ShopItemBase::SuccessPurchase() {
    if (UIManager* ui = UIManager::Instance) ui->OnChangeValues(0);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->axe_get);
}

// Each handle may be empty and is then skipped. The sprites need the UI manager, but the number is
// written without it.
void ShopItemBase::AlignByCurrency() {
    UIManager* ui = UIManager::Instance;
    if (auto* image = buttonImage.Get(); image && ui)
        image->SetSprite(item.currency == Shoping::Currency::Crystals ? ui->buttonBlue : ui->buttonGreen);
    if (auto* icon = iconCurrency.Get(); icon && ui) {
        icon->SetSprite(ui->GetIcon(item.currency));
        icon->color = engine::Color::White();
    }
    if (LocalizedText* caption = textButton.Get()) {
        // Digits in the label's own font, whatever the language.
        caption->key.clear();
        caption->SetDefaultFont();
        if (engine::Text* t = caption->GetText()) t->SetText(std::to_string(item.value));
    }
}

} // namespace game
