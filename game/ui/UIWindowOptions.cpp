/*
 * Carries each choice made on the window's toggles and sliders to the part of the game that uses
 * it, and draws the widgets from the values in force. ShowState is the reading side, run by Awake
 * and OnOpen; the On... and ...OnChange handlers are the writing side. Mute and sensitivity change
 * the profile in memory and raise profileChanged, which SaveIfChanged later turns into one save.
 * OnClose compares the sensitivity with the copy OnOpen took, so the two work as a pair.
 * ApplyStoredSettings and SetLanguage are static and need no window.
 */
#include "game/ui/UIWindowOptions.hpp"

#include <algorithm>

#include "engine/app/Application.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/Settings.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Localizator.hpp"
#include "game/core/PlayerData.hpp"
#include "game/hero/TouchControlsVisibility.hpp"
#include "game/hero/TouchInput.hpp"
#include "game/level/BestRunGhost.hpp"
#include "game/level/GameMaster.hpp"
#include "game/map/MapManager.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"
#include "game/ui/IngameUI.hpp"
#include "game/ui/ToggleGroup.hpp"

namespace game {

SB_COMPONENT(UIWindowOptions) {
    t.Base<UIWindow>();
    t.Field("toggleLanguage", &UIWindowOptions::toggleLanguage);
    t.Field("toggleMusic", &UIWindowOptions::toggleMusic);
    t.Field("toggleQuality", &UIWindowOptions::toggleQuality);
    t.Field("toggleGhost", &UIWindowOptions::toggleGhost);
    t.Field("sliderSensitivity", &UIWindowOptions::sliderSensitivity);
    t.Field("sliderMusic", &UIWindowOptions::sliderMusic);
    t.Field("sliderEffects", &UIWindowOptions::sliderEffects);
    t.Field("sliderTouchSize", &UIWindowOptions::sliderTouchSize);
    t.Field("sliderTouchOpacity", &UIWindowOptions::sliderTouchOpacity);
    t.Field("privacyPolicyWindow", &UIWindowOptions::privacyPolicyWindow);
    t.Field("controlsWindow", &UIWindowOptions::controlsWindow);
    t.Method("OnToggleLanguage", &UIWindowOptions::OnToggleLanguage);
    t.Method("OnToggleMusic", &UIWindowOptions::OnToggleMusic);
    t.Method("OnToggleGraphic", &UIWindowOptions::OnToggleGraphic);
    t.Method("OnToggleGhost", &UIWindowOptions::OnToggleGhost);
    t.Method("SliderOnChange", &UIWindowOptions::SliderOnChange);
    t.Method("MusicOnChange", &UIWindowOptions::MusicOnChange);
    t.Method("EffectsOnChange", &UIWindowOptions::EffectsOnChange);
    t.Method("TouchSizeOnChange", &UIWindowOptions::TouchSizeOnChange);
    t.Method("TouchOpacityOnChange", &UIWindowOptions::TouchOpacityOnChange);
    t.Method("OnPrivacyPolicyButton", &UIWindowOptions::OnPrivacyPolicyButton);
    t.Method("OnControlsButton", &UIWindowOptions::OnControlsButton);
    t.Method("SaveIfChanged", &UIWindowOptions::SaveIfChanged);
}

// Without device settings nothing is touched and the sound and language stay as they are. A volume
// that was not stored counts as 1, full level.
void UIWindowOptions::ApplyStoredSettings() {
    engine::Settings* settings = DataManager::DeviceSettings();
    if (!settings) return;
    // The single old volume fills in just the keys that are missing. With "volume" 0.4 and
    // "music_volume" 0.7 stored, music stays 0.7 and effects become 0.4.
    if (settings->HasKey(kVolumeKey)) {
        const float old = std::clamp(settings->GetFloat(kVolumeKey, 1), 0.f, 1.f);
        if (!settings->HasKey(kMusicVolumeKey)) settings->SetFloat(kMusicVolumeKey, old);
        if (!settings->HasKey(kEffectsVolumeKey)) settings->SetFloat(kEffectsVolumeKey, old);
        // Deleting the old key ends the conversion, so the next start skips this block. It has to
        // come after both copies, or the old value would be lost.
        settings->DeleteKey(kVolumeKey);
    }
    SoundPlayer::SetMusicLevel(settings->GetFloat(kMusicVolumeKey, 1));
    SoundPlayer::SetEffectsLevel(settings->GetFloat(kEffectsVolumeKey, 1));
    const std::string code = settings->GetString(kLanguageKey);
    Localizator* loc = DataManager::Localizator();
    // An empty code means no stored choice and keeps the current language. The comparison avoids
    // loading the texts again when the language is already right.
    if (loc && !code.empty() && code != loc->Language()) loc->LoadText(code, kLanguages, true);
}

// The code is stored even when that language is already loaded, or when there is no Localizator
// yet; ApplyStoredSettings can then load it later.
void UIWindowOptions::SetLanguage(const std::string& code) {
    if (Localizator* loc = DataManager::Localizator()) {
        if (code != loc->Language()) loc->LoadText(code, kLanguages, true);
    }
    if (engine::Settings* settings = DataManager::DeviceSettings()) settings->SetString(kLanguageKey, code);
}

void UIWindowOptions::Awake() {
    ShowState();
}

// Reads each value from its owner rather than from the window, so changes made elsewhere show too.
// Sliders are set without notifying, because a notification would run the handlers and store the
// value again. Widgets that are not in this window are skipped. Without a profile, sound shows as
// on and sensitivity as 1; a language other than "ru" shows as entry 0.
void UIWindowOptions::ShowState() {
    const Localizator* loc = DataManager::Localizator();
    const PlayerData* profile = DataManager::PlayerData();
    if (auto* g = toggleLanguage.Get()) g->SetToggled(loc && loc->Language() == "ru" ? 1 : 0);
    if (auto* g = toggleMusic.Get()) g->SetToggled(profile && profile->soundMute ? 0 : 1);
    if (auto* g = toggleQuality.Get()) g->SetToggled(DataManager::qualityLevel());
    if (auto* g = toggleGhost.Get()) g->SetToggled(BestRunGhost::Enabled() ? 1 : 0);
    if (auto* s = sliderMusic.Get()) s->SetValueWithoutNotify(SoundPlayer::MusicLevel());
    if (auto* s = sliderEffects.Get()) s->SetValueWithoutNotify(SoundPlayer::EffectsLevel());
    if (auto* s = sliderSensitivity.Get()) s->SetValueWithoutNotify(profile ? profile->sensitivity01 : 1.f);
    const engine::Settings* settings = DataManager::DeviceSettings();
    using Touch = TouchControlsVisibility;
    if (auto* s = sliderTouchSize.Get())
        s->SetValueWithoutNotify(settings ? settings->GetFloat(Touch::kSizeKey, Touch::kDefaultSize01) : Touch::kDefaultSize01);
    if (auto* s = sliderTouchOpacity.Get())
        s->SetValueWithoutNotify(settings ? settings->GetFloat(Touch::kOpacityKey, Touch::kDefaultOpacity01)
                                          : Touch::kDefaultOpacity01);
}

void UIWindowOptions::OnOpen() {
    const PlayerData* profile = DataManager::PlayerData();
    // Taken before the player can move the slider, as the reference for OnClose.
    prevSensitivity01 = profile ? profile->sensitivity01 : 1.f;
    profileChanged = false;
    ShowState();
}

void UIWindowOptions::OnClose() {
    const PlayerData* profile = DataManager::PlayerData();
    // The values are copied unchanged, so exact comparison works. Opened at 0.5, dragged to 0.8
    // and back to 0.5, the slider counts as unchanged and nothing is sent.
    if (!profile || profile->sensitivity01 == prevSensitivity01) return;
    // On the map there is no level interface, so the new sensitivity just stays in the profile.
    if (IngameUI::Instance)
        if (TouchInput* touch = TouchInput::Instance) touch->SetSensitivity01(profile->sensitivity01);
}

void UIWindowOptions::OnToggleLanguage(int index) {
    SetLanguage(index == 1 ? "ru" : "en");
}

void UIWindowOptions::OnToggleMusic(int index) {
    const bool mute = index == 0;
    if (PlayerData* profile = DataManager::PlayerData()) {
        // The flag accumulates: sound switched off and on again still counts as a change, although
        // the value is back where it was.
        profileChanged |= profile->soundMute != mute;
        profile->soundMute = mute;
    }
    // The mute is lifted before any music is started below; switching the sound off needs nothing
    // more.
    SoundPlayer::SetMute(mute);
    if (mute) return;
    // Sound back on: the map's music at once; a level's from the start, held with the paused game.
    if (MapManager* map = MapManager::Instance) {
        if (!map->music.empty()) SoundPlayer::PlayMusic(map->music, false);
    } else if (GameMaster* gm = GameMaster::Instance) {
        gm->MusicAfterUnmute();
    }
}

// The level goes both to the engine, which renders with it, and to DataManager, which ShowState
// reads back. Setting one alone would make the toggle disagree with the picture.
void UIWindowOptions::OnToggleGraphic(int index) {
    engine::Application::SetQualityLevel(index, true);
    DataManager::SetQualityLevel(index);
}

void UIWindowOptions::OnToggleGhost(int index) {
    BestRunGhost::SetEnabled(index == 1);
}

// Runs for each slider movement, so it changes just the profile in memory; saving waits for
// SaveIfChanged.
void UIWindowOptions::SliderOnChange(float v) {
    if (PlayerData* profile = DataManager::PlayerData()) {
        profileChanged |= profile->sensitivity01 != v;
        profile->sensitivity01 = v;
    }
}

void UIWindowOptions::MusicOnChange(float v) {
    SoundPlayer::SetMusicLevel(v);
    // The level is read back from SoundPlayer instead of storing v, so the stored value is the one
    // in force.
    if (engine::Settings* settings = DataManager::DeviceSettings())
        settings->SetFloat(kMusicVolumeKey, SoundPlayer::MusicLevel());
}

void UIWindowOptions::EffectsOnChange(float v) {
    SoundPlayer::SetEffectsLevel(v);
    if (engine::Settings* settings = DataManager::DeviceSettings())
        settings->SetFloat(kEffectsVolumeKey, SoundPlayer::EffectsLevel());
}

// Restyle is given the world but not the value, so the new size must be in the settings before the
// call. The opacity handler keeps the same order.
void UIWindowOptions::TouchSizeOnChange(float v) {
    if (engine::Settings* settings = DataManager::DeviceSettings())
        settings->SetFloat(TouchControlsVisibility::kSizeKey, std::clamp(v, 0.f, 1.f));
    TouchControlsVisibility::Restyle(world());
}

void UIWindowOptions::TouchOpacityOnChange(float v) {
    if (engine::Settings* settings = DataManager::DeviceSettings())
        settings->SetFloat(TouchControlsVisibility::kOpacityKey, std::clamp(v, 0.f, 1.f));
    TouchControlsVisibility::Restyle(world());
}

void UIWindowOptions::SaveIfChanged() {
    if (!profileChanged) return;
    // Cleared before saving, so a second call without a new change does not save again.
    profileChanged = false;
    DataManager::SavePlayerProfile();
}

void UIWindowOptions::OnPrivacyPolicyButton() {
    Sounds::PlayButtonSound();
    if (privacyPolicyWindow.empty()) return;
    // No handle is kept here, unlike for the controls window: each press makes a fresh window.
    world().Instantiate(privacyPolicyWindow, object().Parent());
}

void UIWindowOptions::OnControlsButton() {
    Sounds::PlayButtonSound();
    // The window is made when the handle is empty and reused while it still resolves, so repeated
    // presses open the same one.
    if (!controls_ && !controlsWindow.empty())
        if (engine::Object* made = world().Instantiate(controlsWindow, object().Parent()))
            controls_ = made->GetComponent<UIWindow>();
    if (UIWindow* w = controls_.Get()) w->Open(true);
}

} // namespace game
