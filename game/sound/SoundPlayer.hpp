#pragma once
// The one sound player of the process: a music channel (music and short jingles) and an effects
// channel (one-shots mixed over each other, plus one looping effect at a time). It lives on an
// object "SoundPlayer" kept across scene changes. Every call is safe before Initialize (it does
// nothing then) and with empty sounds (they play nothing).
#include "engine/core/Component.hpp"
#include "game/sound/Sound.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class SoundPlayer : public engine::Component {
public:
    /// The player; null until Initialize.
    static SoundPlayer* instance;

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
    static void StopMusic();
    static bool Mute();
    /// True also stops both channels.
    static void SetMute(bool mute);

    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* soundSource = nullptr;
    bool mute = false;

    void OnDestroy() override;
};

} // namespace game
