#pragma once
// The one sound player of the process: a music channel (music and short jingles) and an effects
// channel (one-shots mixed over each other, plus one looping effect at a time). It lives on an
// object "SoundPlayer" kept across scene changes. Every call is safe before Initialize (it does
// nothing then) and with empty sounds (they play nothing).
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/sound/Music.hpp"
#include "game/sound/Sound.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class SoundPlayer : public engine::Component {
public:
    /// The player; null until Initialize.
    static inline engine::SceneInstance<SoundPlayer> instance;

    /// Creates the player in the current world if there is none; then sets the mute switch.
    static void Initialize(bool mute);
    static bool IsReady() { return instance != nullptr; }

    /// Unless muted: plays the sound once on the effects channel.
    static void PlaySound(const Sound& sound);
    /// Unless muted: the effects channel loops this sound (replacing an earlier loop).
    static void PlaySoundLoop(const Sound& sound);
    /// Ends the looping effect.
    static void StopLoopSound();
    /// Plays a jingle on the music channel (the sound's clip and volume, no loop); muted: stays quiet.
    static void PlayMusic(const Sound& jingle);
    /// Puts `music` on the music channel (its clip, volume and loop flag) and plays it from the start.
    /// Without `forceRestart`, the same clip already playing goes on untouched (maps that share a
    /// music keep it across the switch). Muted: the channel is left stopped. Empty music stops it.
    static void PlayMusic(const Music& music, bool forceRestart);
    /// The same after `delay` seconds of scaled time, then (when `fadeIn` > 0) rising from silence to
    /// the music's volume over `fadeIn` seconds. A scene change before then cancels it: the music of
    /// a level left early never starts on the map.
    static void PlayMusic(const Music& music, float delay, bool forceRestart, float fadeIn = 0);
    static void StopMusic();
    /// Unless muted: the music channel's volume goes from `from` to `to` (both clamped to 0..1) over
    /// `duration` seconds of real time, so a fade also runs while the game is paused. A newer fade or
    /// music replaces a running fade.
    static void FadeMusic(float from, float to, float duration);
    /// Holds the music channel; ResumeMusic (unless muted) lets it play on.
    static void PauseMusic();
    static void ResumeMusic();
    /// Holds what is sounding of the music and the looping effect; ResumeAll (unless muted) lets
    /// exactly those play on, so a jingle that had ended or a loop that had stopped stays quiet.
    static void PauseAll();
    static void ResumeAll();
    /// Ends every delayed start and fade and stops both channels; the looping effect is forgotten.
    static void StopAll();
    /// The music channel is playing.
    static bool IsPlaying();
    /// The music channel's volume (what music records and fades set), before the music level.
    static float VolumeMusic();
    static void SetVolumeMusic(float volume);
    /// The effects channel's volume, before the effects level.
    static float VolumeSound();
    static void SetVolumeSound(float volume);
    static bool Mute();
    /// True also stops both channels and every delayed start and fade.
    static void SetMute(bool mute);

    /// The player's own music and effects levels (0..1, the options' sliders): they scale everything
    /// each channel plays and hold before the player exists.
    static float MusicLevel() { return musicLevel_; }
    static void SetMusicLevel(float level);
    static float EffectsLevel() { return effectsLevel_; }
    static void SetEffectsLevel(float level);

    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* soundSource = nullptr;
    bool mute = false;

    void OnDestroy() override;

private:
    engine::Routine DelayedMusic(Music music, float delay, bool forceRestart, float fadeIn, int scene);
    engine::Routine Fade(float from, float to, float duration);
    void StopFade();
    void ApplyMusicVolume();
    void ApplyEffectsVolume();

    static float musicLevel_, effectsLevel_;
    float musicVolume_ = 1, soundVolume_ = 1, loopVolume_ = 1;
    engine::RoutineId fade_ = 0;
    bool musicPaused_ = false, loopPaused_ = false;
};

} // namespace game
