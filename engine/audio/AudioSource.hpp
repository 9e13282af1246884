#pragma once
// A sound emitter on an object: one clip played, paused and stopped, plus one-shots mixed over it.
// Several sources may sit on one object.
//
// Clock: a source keeps its own playback time on the world's unscaled (real) time, times the pitch,
// advanced at the start of each frame. It decides IsPlaying and PlaybackTime whether or not a sound
// device exists, so game logic that waits for a clip runs the same headless. SDL_mixer cannot change
// pitch: the sound is heard at normal speed and cut off when the clock says the clip has ended.
#include <array>
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"

namespace engine {

struct AudioSourceList;

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1; ///< 0..1
    float pitch = 1;  ///< playback speed of the clock (>= 0); not heard, see above
    bool loop = false;
    bool playOnAwake = true; ///< plays each time the source becomes enabled
    int priority = 128;      ///< 0 most important .. 256 least: who keeps a channel when all are busy
    bool mute = false;

    ~AudioSource() override;

    /// Plays the clip from its start (also after Pause: a paused clip starts again).
    void Play();
    /// Holds the clip and the one-shots where they are.
    void Pause();
    /// Goes on from where Pause held them.
    void UnPause();
    /// Stops the clip and every one-shot; the time goes back to 0.
    void Stop();
    /// Stops only the clip (one-shots mixed over it play on); the time goes back to 0.
    void StopClip();
    /// Plays `clip` once over whatever plays, at `volumeScale` times the source's volume. One-shots do
    /// not count in IsPlaying; Stop and Pause act on them too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1) {
        PlayOneShot(oneShot.Shared(), volumeScale);
    }
    /// Fades `volume` to `target` over `seconds` of real time (also while the game's time is stopped).
    void FadeVolume(float target, float seconds);

    /// The clip is playing (started and neither paused nor ended).
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    /// Seconds into the clip.
    float PlaybackTime() const { return time_; }
    /// Moves the clock (not the heard sound) to `seconds` into the clip.
    void SetPlaybackTime(float seconds);
    /// The clip is being mixed on a device channel right now (false in silence or when a more
    /// important source took the channel).
    bool Audible() const { return main_.channel >= 0; }
    /// One-shots still sounding.
    int OneShotCount() const;

    /// Advances by `realSeconds` (the world's audio system calls this once per frame).
    void Advance(float realSeconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr size_t MaxOneShots = 8;
    struct Voice {
        std::shared_ptr<AudioClip> clip; // held until the voice ends
        float time = 0, length = 0, gain = 1;
        int channel = -1;
        bool active = false;
    };
    static void Stolen(const void* voice);
    void StartVoice(Voice& v, std::shared_ptr<AudioClip> c, bool looping);
    void EndVoice(Voice& v);
    void ApplyVolume();

    Voice main_;
    std::array<Voice, MaxOneShots> shots_{};
    float time_ = 0;
    bool playing_ = false, paused_ = false, registered_ = false;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeTime_ = 0, fadeDuration_ = 0;
    bool fading_ = false;
    AudioSourceList* list_ = nullptr; // the world's, while registered
};

} // namespace engine
