/*
 * Links one entry of the quest list to the window above it and to the profile. A tap passes the
 * entry itself to the window, which can read its stage and picture; the look is changed from
 * outside through SetSprite and SetColor. Both first make sure the image and its authored sprite
 * have been captured.
 */
#include "game/ui/ButtonQuestList.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/UIWindowQuests.hpp"

namespace game {

SB_COMPONENT(ButtonQuestList) {
    t.Field("achievmentType", &ButtonQuestList::achievmentType);
    t.Field("achievmentLevel", &ButtonQuestList::achievmentLevel);
    t.Field("questSprite", &ButtonQuestList::questSprite);
    t.Field("image", &ButtonQuestList::image);
    t.Method("OnClick", &ButtonQuestList::OnClick);
}

void ButtonQuestList::Awake() {
    TakeImage();
}

void ButtonQuestList::TakeImage() {
    if (!image) image = GetComponent<engine::Image>();
    // The sprite is captured once. Taking it again after SetSprite could store the selected look
    // as the normal one.
    if (haveNormal) return;
    if (engine::Image* i = image.Get()) {
        normal = i->sprite;
        haveNormal = true;
    }
}

void ButtonQuestList::OnClick() {
    if (auto* window = GetComponentInParent<UIWindowQuests>(true)) window->ShowData(*this);
    Sounds::PlayButtonSound();
}

void ButtonQuestList::SetSprite(const engine::AssetRef<engine::Sprite>* sprite) {
    // The call may come before Awake has run, and the authored sprite must be saved before it is
    // replaced.
    TakeImage();
    selectedLook = sprite != nullptr;
    if (engine::Image* i = image.Get()) i->SetSprite(sprite ? *sprite : normal);
}

void ButtonQuestList::SetColor(engine::Color color) {
    TakeImage();
    if (engine::Image* i = image.Get()) i->color = color;
}

std::uint8_t ButtonQuestList::GetAchievmentState() const {
    const PlayerData* profile = DataManager::PlayerData();
    // The type is checked before it is used as an index into the profile's lists.
    if (!profile || achievmentType < Main || achievmentType > Level || achievmentLevel < 0) return 0;
    const auto& rewarded = profile->achievments.ByIndex(achievmentType).rewarded;
    // The profile's list may be shorter than the authored stages: with 3 entries, stage 3 reads as
    // 0.
    return achievmentLevel < static_cast<int>(rewarded.size()) ? rewarded[static_cast<size_t>(achievmentLevel)] : 0;
}

} // namespace game
