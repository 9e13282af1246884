#pragma once
// The options window, on the world map and in a level (there in place of the pause window): the
// language (English / Russian, re-labelling every open text at once), sound on or off, the music and
// the effects volumes, the graphics quality, the touch controls' sensitivity, size and opacity, and
// the best run's ghost, the privacy policy; its controls button opens the controls window (UIWindowControls).
//
// Where each choice is kept: sound on/off and sensitivity in the profile (saved with it); the
// language ("language"), the volumes ("music_volume", "effects_volume") and the quality ("quality")
// the touch controls' size and opacity (TouchControlsVisibility's keys) and the ghost ("ghost") in
// the device settings,
// written at once. ApplyStoredSettings puts the stored language and volumes
// back in a new process (a single "volume" kept by an earlier version becomes both).
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "game/ui/UIWindow.hpp"

namespace engine {
class Slider;
}

namespace game {

class ToggleGroup;

class UIWindowOptions : public UIWindow {
public:
    static constexpr const char* kLanguageKey = "language";
    static constexpr const char* kVolumeKey = "volume";
    static constexpr const char* kMusicVolumeKey = "music_volume";
    static constexpr const char* kEffectsVolumeKey = "effects_volume";
    static constexpr const char* kLanguages = "en,ru";

    // --- authored
    /// 0 "en", 1 "ru".
    engine::Handle<ToggleGroup> toggleLanguage;
    /// 0 sound off, 1 sound on.
    engine::Handle<ToggleGroup> toggleMusic;
    /// Index = graphics quality level.
    engine::Handle<ToggleGroup> toggleQuality;
    /// 0 the best run's ghost hidden, 1 shown (none: not in this window).
    engine::Handle<ToggleGroup> toggleGhost;
    engine::Handle<engine::Slider> sliderSensitivity, sliderMusic, sliderEffects;
    /// The touch controls' size and opacity, 0..1 (none: not in this window).
    engine::Handle<engine::Slider> sliderTouchSize, sliderTouchOpacity;
    /// Made beside this window by the privacy button (none: the button only clicks).
    engine::TemplateRef privacyPolicyWindow;
    /// The controls window, made beside this window on first use by the controls button.
    engine::TemplateRef controlsWindow;

    void OnToggleLanguage(int index);
    void OnToggleMusic(int index);
    void OnToggleGraphic(int index);
    /// The ghost of the best run shown (1) or not (0), kept in the settings at once.
    void OnToggleGhost(int index);
    /// The profile's sensitivity01 = v (passed to the touch input when the window closes).
    void SliderOnChange(float v);
    /// The music and the effects volumes 0..1, applied and stored at once.
    void MusicOnChange(float v);
    void EffectsOnChange(float v);
    /// The touch controls' size and opacity 0..1, stored and shown at once.
    void TouchSizeOnChange(float v);
    void TouchOpacityOnChange(float v);
    void OnPrivacyPolicyButton();
    /// Opens the controls window over this one.
    void OnControlsButton();
    /// Sends the profile to the cloud if the window changed it (bound to the close button before
    /// OnButtonClose).
    void SaveIfChanged();

    /// The toggles and sliders show the current state (no callbacks run).
    void OnOpen() override;
    /// A changed sensitivity reaches the running level's touch input.
    void OnClose() override;
    void Awake() override;

    /// Puts the stored language and volumes into effect (each scene of play calls it as it starts).
    static void ApplyStoredSettings();
    /// Switches the language now and stores it: every LocalizedText follows.
    static void SetLanguage(const std::string& code);

private:
    void ShowState();
    engine::Handle<UIWindow> controls_;
    float prevSensitivity01 = 1;
    bool profileChanged = false;
};

} // namespace game
