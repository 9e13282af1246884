#include "game/sound/SoundPlayer.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace game {

SB_COMPONENT(SoundPlayer) {}

SoundPlayer* SoundPlayer::instance = nullptr;

void SoundPlayer::Initialize(bool mute) {
    if (!instance) {
        engine::World* w = engine::World::Current();
        if (!w) return;
        engine::Object* o = w->CreateObject("SoundPlayer");
        w->DontDestroyOnLoad(o);
        // Sources first, so neither starts by itself when the player appears.
        auto* music = o->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        music->loop = true;
        music->priority = 0;
        auto* effects = o->AddComponent<engine::AudioSource>();
        effects->playOnAwake = false;
        effects->loop = true;
        instance = o->AddComponent<SoundPlayer>();
        instance->musicSource = music;
        instance->soundSource = effects;
    }
    instance->mute = mute;
}

void SoundPlayer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundPlayer::PlaySound(const Sound& sound) {
    if (!instance || instance->mute || sound.empty()) return;
    instance->soundSource->PlayOneShot(sound.clip, sound.volume);
}

void SoundPlayer::PlaySoundLoop(const Sound& sound) {
    if (!instance || instance->mute || sound.empty()) return;
    engine::AudioSource& s = *instance->soundSource;
    s.clip = sound.clip;
    s.volume = sound.volume;
    s.loop = true;
    s.Play();
}

void SoundPlayer::StopLoopSound() {
    if (!instance) return;
    engine::AudioSource& s = *instance->soundSource;
    // Only the loop goes: one-shots mixed over it keep sounding.
    if (s.IsPlaying()) s.Stop();
    s.clip = {};
}

void SoundPlayer::PlayMusic(const Sound& jingle) {
    if (!instance) return;
    engine::AudioSource& m = *instance->musicSource;
    m.Stop();
    if (jingle.empty()) return;
    m.clip = jingle.clip;
    m.volume = jingle.volume;
    m.loop = false;
    m.Play();
    if (instance->mute) m.Stop();
}

void SoundPlayer::PlayMusic(const Music& music, bool forceRestart) {
    if (!instance) return;
    engine::AudioSource& m = *instance->musicSource;
    if (!forceRestart && !music.empty() && m.IsPlaying() && m.clip == music.audioClip) return;
    m.Stop();
    if (music.empty()) return;
    m.clip = music.audioClip;
    m.volume = music.volume;
    m.loop = music.loop;
    m.Play();
    if (instance->mute) m.Stop();
}

void SoundPlayer::PlayMusic(const Music& music, float delay, bool forceRestart) {
    if (instance) instance->StartRoutine(instance->DelayedMusic(music, delay, forceRestart));
}

engine::Routine SoundPlayer::DelayedMusic(Music music, float delay, bool forceRestart) {
    co_await engine::WaitSeconds(delay);
    PlayMusic(music, forceRestart);
}

void SoundPlayer::FadeMusic(float from, float to, float duration) {
    if (!instance || instance->mute) return;
    instance->StartRoutine(instance->Fade(std::clamp(from, 0.f, 1.f), std::clamp(to, 0.f, 1.f), duration));
}

engine::Routine SoundPlayer::Fade(float from, float to, float duration) {
    float elapsed = 0;
    musicSource->volume = from;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::UnscaledDelta();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        musicSource->volume = from * (1 - t) + to * t;
    }
    musicSource->volume = to;
}

void SoundPlayer::StopMusic() {
    if (instance) instance->musicSource->Stop();
}

void SoundPlayer::PauseMusic() {
    if (instance) instance->musicSource->Pause();
}

void SoundPlayer::ResumeMusic() {
    if (!instance || instance->mute) return;
    engine::AudioSource& m = *instance->musicSource;
    if (m.IsPaused())
        m.UnPause();
    else if (!m.IsPlaying() && !m.clip.empty())
        m.Play();
}

void SoundPlayer::PauseAll() {
    if (!instance) return;
    instance->musicSource->Pause();
    // One-shots are short; only a loop (a wall slide) would sound on through the pause.
    if (!instance->soundSource->clip.empty()) instance->soundSource->Pause();
}

void SoundPlayer::ResumeAll() {
    if (!instance || instance->mute) return;
    ResumeMusic();
    engine::AudioSource& s = *instance->soundSource;
    if (s.clip.empty()) return;
    if (s.IsPaused())
        s.UnPause();
    else if (!s.IsPlaying())
        s.Play();
}

void SoundPlayer::StopAll() {
    if (!instance) return;
    instance->StopAllRoutines();
    instance->musicSource->Stop();
    instance->soundSource->Stop();
}

bool SoundPlayer::IsPlaying() {
    return instance && instance->musicSource->IsPlaying();
}

float SoundPlayer::VolumeMusic() {
    return instance ? instance->musicSource->volume : 0;
}

void SoundPlayer::SetVolumeMusic(float volume) {
    if (instance) instance->musicSource->volume = std::clamp(volume, 0.f, 1.f);
}

float SoundPlayer::VolumeSound() {
    return instance ? instance->soundSource->volume : 0;
}

void SoundPlayer::SetVolumeSound(float volume) {
    if (instance) instance->soundSource->volume = std::clamp(volume, 0.f, 1.f);
}

bool SoundPlayer::Mute() {
    return instance && instance->mute;
}

void SoundPlayer::SetMute(bool mute) {
    if (!instance) return;
    instance->mute = mute;
    if (mute) StopAll();
}

} // namespace game
