/*
 * Keeps the playing time of a source's clip and one-shots, with mixer channels as an optional
 * extra. Enabling a source puts it in its world's list, whose PreUpdate system calls Advance on
 * it; Advance moves the fade and the clocks, ends voices that have run out and passes the volumes
 * on. StartVoice asks Audio for a channel under the voice's address, and a voice that gets none,
 * or loses it through Stolen, still runs to its end by the clock. Disabling stops the sounds and
 * leaves the list.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace engine {

SB_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("priority", &AudioSource::priority);
    t.Field("mute", &AudioSource::mute);
    t.Method("Play", &AudioSource::Play);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
    t.Method("Stop", &AudioSource::Stop);
}

// The enabled sources of one world, advanced at the start of each frame on real time. A world
// service, so it outlives every source it lists.
struct AudioSourceList {
    explicit AudioSourceList(World& w) {
        sources.reserve(32);
        w.AddSystem(Phase::PreUpdate, [this] { Advance(); });
    }
    // The system registered above holds this object's address, so a copy would not be the one
    // advanced.
    AudioSourceList(const AudioSourceList&) = delete;
    AudioSourceList& operator=(const AudioSourceList&) = delete;
    std::vector<AudioSource*> sources;
    void Advance() {
        float dt = Time::UnscaledDelta();
        for (size_t i = 0; i < sources.size(); ++i)
            sources[i]->Advance(dt);
    }
};

AudioSource::~AudioSource() {
    // The voices' addresses are the owner keys of their channels, so the channels are given back
    // before this memory goes.
    EndVoice(main_);
    for (auto& s : shots_)
        EndVoice(s);
    if (list_) std::erase(list_->sources, this);
}

// Just the channel is dropped; active and time stay, so the voice goes on in silence.
void AudioSource::Stolen(const void* voice) {
    static_cast<Voice*>(const_cast<void*>(voice))->channel = -1;
}

void AudioSource::StartVoice(Voice& v, std::shared_ptr<AudioClip> c, bool looping) {
    EndVoice(v);
    v.clip = std::move(c);
    v.active = true;
    v.time = 0;
    v.length = v.clip ? v.clip->Length() : 0;
    if (v.clip && v.clip->Chunk())
        v.channel = Audio::StartChunk(v.clip->Chunk(), looping, priority, &v, &Stolen);
    // A one-shot started while the source is paused is held at its start until the pause ends.
    if (paused_) Audio::PauseChannel(v.channel, &v, true);
}

// Halts the channel before letting go of the clip, whose sound data the mixer may still be
// reading.
void AudioSource::EndVoice(Voice& v) {
    if (v.channel >= 0) Audio::StopChannel(v.channel, &v);
    v.channel = -1;
    v.active = false;
    v.clip.reset();
}

void AudioSource::ApplyVolume() {
    float base = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (main_.channel >= 0) Audio::SetChannelVolume(main_.channel, &main_, base);
    for (auto& s : shots_)
        if (s.channel >= 0) Audio::SetChannelVolume(s.channel, &s, base * s.gain);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    // Cleared first, or StartVoice would start the clip paused. One-shots that Pause held go on
    // too.
    paused_ = false;
    for (auto& s : shots_)
        Audio::PauseChannel(s.channel, &s, false);
    StartVoice(main_, clip.Shared(), loop);
    time_ = 0;
    playing_ = true;
    ApplyVolume();
}

void AudioSource::Pause() {
    paused_ = true;
    Audio::PauseChannel(main_.channel, &main_, true);
    for (auto& s : shots_)
        Audio::PauseChannel(s.channel, &s, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Audio::PauseChannel(main_.channel, &main_, false);
    for (auto& s : shots_)
        Audio::PauseChannel(s.channel, &s, false);
}

void AudioSource::Stop() {
    StopClip();
    paused_ = false;
    for (auto& s : shots_)
        EndVoice(s);
}

void AudioSource::StopClip() {
    playing_ = false;
    time_ = 0;
    EndVoice(main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    // A free slot, else the one-shot closest to its end makes way.
    Voice* slot = nullptr;
    for (auto& s : shots_)
        if (!s.active) {
            slot = &s;
            break;
        }
    // With 0.5 s left in one and 1 s in another, the first gives way; StartVoice ends it before
    // reusing the slot.
    if (!slot)
        slot = &*std::min_element(shots_.begin(), shots_.end(), [](const Voice& a, const Voice& b) {
            return a.length - a.time < b.length - b.time;
        });
    StartVoice(*slot, std::move(oneShot), false);
    slot->gain = std::max(0.0f, volumeScale);
    ApplyVolume();
}

void AudioSource::FadeVolume(float target, float seconds) {
    fadeFrom_ = volume;
    fadeTo_ = std::clamp(target, 0.0f, 1.0f);
    fadeTime_ = 0;
    fadeDuration_ = std::max(0.0f, seconds);
    fading_ = true;
    // A fade of 0 seconds takes effect at once instead of at the next frame.
    if (fadeDuration_ == 0) Advance(0);
}

void AudioSource::SetPlaybackTime(float seconds) {
    float len = main_.length;
    time_ = std::clamp(seconds, 0.0f, len);
}

int AudioSource::OneShotCount() const {
    return static_cast<int>(
        std::count_if(shots_.begin(), shots_.end(), [](const Voice& v) { return v.active; }));
}

void AudioSource::Advance(float realSeconds) {
    if (fading_) {
        fadeTime_ += realSeconds;
        // Fading from 1 to 0 over 2 s, 0.5 s in gives t = 0.25 and volume 0.75. This runs on while
        // the source is paused.
        float t = fadeDuration_ > 0 ? std::min(1.0f, fadeTime_ / fadeDuration_) : 1.0f;
        volume = fadeFrom_ * (1 - t) + fadeTo_ * t;
        if (t >= 1) fading_ = false;
    }
    if (!paused_) {
        float step = realSeconds * std::max(0.0f, pitch);
        if (playing_) {
            time_ += step;
            if (time_ >= main_.length) {
                if (loop && main_.length > 0) {
                    // A 2 s loop that reaches 2.3 s goes on at 0.3 s, and the remainder also copes
                    // with a frame longer than the clip. The channel loops by itself and is not
                    // restarted.
                    time_ = std::fmod(time_, main_.length);
                } else {
                    playing_ = false;
                    time_ = 0;
                    EndVoice(main_);
                }
            }
        }
        for (auto& s : shots_)
            if (s.active && (s.time += step) >= s.length) EndVoice(s);
    }
    // Repeated on each advance so that direct changes to volume or mute are heard; Audio skips a
    // value that has not changed.
    ApplyVolume();
}

void AudioSource::OnEnable() {
    // A source listed twice would have its clock advanced twice a frame.
    if (!registered_) {
        list_ = &world().Service<AudioSourceList>();
        list_->sources.push_back(this);
        registered_ = true;
    }
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (list_) std::erase(list_->sources, this);
    list_ = nullptr;
    registered_ = false;
}

void AudioSource::OnDestroy() {}

} // namespace engine
