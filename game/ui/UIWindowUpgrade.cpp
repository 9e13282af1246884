/*
 * Shows the unspent skill points and redraws the skill rows, on opening and again when a row
 * reports a purchase through the callback set in Awake. A purchase also makes it ask the rows
 * whether another step is possible, and the answer drives the map's mark.
 */
#include "game/ui/UIWindowUpgrade.hpp"

#include "engine/core/Registry.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/ui/SkillItem.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

SB_COMPONENT(UIWindowUpgrade) {
    t.Base<UIWindow>();
    t.Field("textSPValue", &UIWindowUpgrade::textSPValue);
    t.Field("skillItems", &UIWindowUpgrade::skillItems);
}

void UIWindowUpgrade::Awake() {
    for (auto& h : skillItems)
        if (SkillItem* row = h.Get()) row->onUpSkill = [this] { OnSPSpend(); };
}

void UIWindowUpgrade::OnOpen() {
    OnSPChanged();
}

void UIWindowUpgrade::OnSPSpend() {
    OnSPChanged();
    CheckDisplayIcon(false);
}

void UIWindowUpgrade::OnSPChanged() {
    const PlayerData* profile = DataManager::PlayerData();
    if (engine::Text* t = textSPValue.Get(); t && profile) t->SetText(std::to_string(profile->skillPoints()));
    for (auto& h : skillItems)
        if (SkillItem* row = h.Get()) row->GetAndShowData();
}

void UIWindowUpgrade::CheckDisplayIcon(bool closed) {
    bool possible = false;
    // The call stands before the || so that each live row is asked; the other way round, rows
    // after the first yes would be skipped.
    for (auto& h : skillItems)
        if (SkillItem* row = h.Get()) possible = row->IsPossibleToUp(closed) || possible;
    if (UIManager* ui = UIManager::Instance) ui->UpgradetExclamationIconEnabled(possible);
}

} // namespace game
