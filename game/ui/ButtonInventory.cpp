/*
 * Ties one bag slot to a HUD button. Display reads the slot through Count and sets label, button
 * and icon from it; OnButton applies the item's effect, then takes one from the slot and calls
 * Display again. An effect that does not apply returns early, before anything is taken.
 */
#include "game/ui/ButtonInventory.hpp"

#include <string>

#include "engine/core/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/LevelControl.hpp"

namespace game {

SB_COMPONENT(ButtonInventory) {
    t.Field("icon", &ButtonInventory::icon);
    t.Field("textCount", &ButtonInventory::textCount);
    t.Field("itemIndex", &ButtonInventory::itemIndex);
    t.Method("OnButton", &ButtonInventory::OnButton);
    t.Method("Display", &ButtonInventory::Display);
}

void ButtonInventory::Start() {
    Display();
}

int ButtonInventory::Count() const {
    const PlayerData* p = DataManager::PlayerData();
    // Covers a missing profile and a bad index alike, so callers can treat 0 as nothing to use.
    if (!p || itemIndex < 0 || static_cast<size_t>(itemIndex) >= p->bag.size()) return 0;
    return p->bag[static_cast<size_t>(itemIndex)];
}

void ButtonInventory::Display() {
    const int count = Count();
    if (auto* text = textCount.Get()) text->SetText(std::to_string(count));
    const bool on = count != 0;
    if (auto* b = GetComponent<engine::Button>()) b->SetInteractable(on);
    if (auto* i = icon.Get()) i->color.a = on ? 1.f : 0.5f;
}

void ButtonInventory::OnButton() {
    if (!LevelControl::HeroAlive()) return;
    Sounds::PlayButtonSound();
    // This also guards the decrement below: an index outside the bag counts as 0 and never gets as
    // far as indexing it.
    if (Count() == 0) return;
    const Configuration* config = DataManager::GetConguration();
    switch (itemIndex) {
    case 0:
        // Leaving here keeps the potion when there is nothing to heal.
        if (LevelControl::HeroHealthy()) return;
        LevelControl::HealPlayer(config ? config->healingPower : 2.f);
        if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->powerup);
        break;
    case 1:
        LevelControl::CollectProjectiles(config ? config->hammersPack : 10);
        if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->axe_get);
        break;
    case 2:
        // The save point is spent only if it was really placed.
        if (!LevelControl::PutCheckpoint()) return;
        break;
    default:
        break;
    }
    // Reached after the effect has been applied, so a refused use costs nothing.
    if (PlayerData* p = DataManager::PlayerData()) --p->bag[static_cast<size_t>(itemIndex)];
    Display();
}

} // namespace game
