/*
 * Presents one hero and runs its single button, whose meaning follows from the profile: the hero
 * in play just gets a message, an owned hero is selected, any other is bought and then selected.
 * DisplayButton and OnButton test the same conditions in the same order, so the button's look
 * matches what a tap does. The hero is looked up again through GetHero on each call rather than
 * kept. Select writes the choice to the profile before it redraws, because the button's look is
 * read from there.
 */
#include "game/shop/ShopItemChar.hpp"

#include <algorithm>
#include <array>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/LocalizedText.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Utils.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIWindowShop.hpp"

namespace game {

SB_COMPONENT(ShopItemChar) {
    t.Base<ShopItemBase>();
    t.Field("textSkills", &ShopItemChar::textSkills);
    t.Field("textSkillValues", &ShopItemChar::textSkillValues);
    t.Field("picture", &ShopItemChar::picture);
    t.Method("OnButton", &ShopItemChar::OnButton);
}

const Hero* ShopItemChar::GetHero() const {
    const Configuration* config = DataManager::GetConguration();
    // The configuration's GetHero hands back a reference, so an empty hero list has to be caught
    // before the call.
    return config && !config->playerHeroes.empty() ? &config->GetHero(item.id) : nullptr;
}

void ShopItemChar::DisplayData() {
    const Hero* hero = GetHero();
    if (!hero) return;
    if (LocalizedText* title = textTile.Get()) title->SetText(hero->id);
    if (engine::Image* p = picture.Get(); p && !hero->avatar.empty())
        p->SetSprite(engine::AssetRef<engine::Sprite>(hero->avatar));
    DisplayButton();
    const Configuration* config = DataManager::GetConguration();
    const std::array<float, 5> bonuses = hero->GetExtraSkillsAsArray();
    const size_t slots = std::min(textSkills.size(), textSkillValues.size());
    // j walks the five bonuses and k the label slots; k moves on only for a bonus above zero,
    // which keeps the rows packed. Bonuses {0, 2, 0, 1, 0} with four slots put j = 1 in slot 0 and
    // j = 3 in slot 1, and slots 2 and 3 are hidden further down. Bonuses past the last slot are
    // not shown.
    size_t k = 0;
    for (size_t j = 0; j < bonuses.size() && k < slots; ++j) {
        if (bonuses[j] <= 0) continue;
        // Bonus and skill are matched by index alone, so the order of GetExtraSkillsAsArray has to
        // agree with the order of config->skills.
        const std::string skillId = config && j < config->skills.size() ? config->skills[j].id : "";
        if (LocalizedText* name = textSkills[k].Get()) {
            name->object().SetActive(true);
            name->SetText("skill_" + skillId);
        }
        if (engine::Text* value = textSkillValues[k].Get()) {
            value->object().SetActive(true);
            value->SetText("+" + Utils::FormatFloat(bonuses[j]));
        }
        ++k;
    }
    // A slot left over would show the authored placeholder as if it were a bonus.
    for (; k < slots; ++k) {
        if (LocalizedText* name = textSkills[k].Get()) name->object().SetActive(false);
        if (engine::Text* value = textSkillValues[k].Get()) value->object().SetActive(false);
    }
}

void ShopItemChar::DisplayButton() {
    const Hero* hero = GetHero();
    const PlayerData* profile = DataManager::PlayerData();
    UIManager* ui = UIManager::Instance;
    if (!hero || !profile) return;
    engine::Image* icon = iconCurrency.Get();
    engine::Image* face = buttonImage.Get();
    // Undoes the grey that the owned state puts on the icon; without this an owned hero would keep
    // a grey mark after being selected.
    if (icon) icon->color = engine::Color::White();
    // Tested before ownership, because a hero bought here is both owned and in play.
    if (profile->heroId == hero->id) {
        if (face && ui) face->SetSprite(ui->buttonGreenSelected);
        if (icon && ui) icon->SetSprite(ui->iconMark);
        if (LocalizedText* caption = textButton.Get()) caption->SetText("selected");
    } else if (profile->IsOwned(*hero)) {
        if (face && ui) face->SetSprite(ui->buttonGreen);
        if (icon && ui) {
            icon->SetSprite(ui->iconMark);
            icon->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
        }
        if (LocalizedText* caption = textButton.Get()) caption->SetText("enabled");
    } else {
        AlignByCurrency();
    }
}

void ShopItemChar::OnButton() {
    const Hero* hero = GetHero();
    PlayerData* profile = DataManager::PlayerData();
    if (hero && profile) {
        if (profile->heroId == hero->id) {
            if (UIManager* ui = UIManager::Instance) ui->OneShotPrintKey("char_selected");
        } else if (profile->IsOwned(*hero)) {
            Select(*hero);
        } else if (Purchase(false, 1)) {
            profile->OwnHero(*hero);
            Select(*hero);
            SuccessPurchase();
        }
    }
    Sounds::PlayButtonSound();
}

void ShopItemChar::Select(const Hero& hero) {
    if (PlayerData* profile = DataManager::PlayerData()) profile->heroId = hero.id;
    if (UIManager* ui = UIManager::Instance) {
        ui->ShowAvatar(hero);
        // The hero selected until now has to lose its mark too, so the whole section is redrawn
        // and not just this entry.
        if (auto* shop = dynamic_cast<UIWindowShop*>(ui->FindWindow("shop"))) shop->DisplaySection("characters");
    }
    // An entry outside a shop window still shows its new state.
    DisplayButton();
}

} // namespace game
