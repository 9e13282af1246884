#include "game/sound/SoundPlayer.hpp"

#include "engine/audio/AudioSource.hpp"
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

void SoundPlayer::StopMusic() {
    if (instance) instance->musicSource->Stop();
}

bool SoundPlayer::Mute() {
    return instance && instance->mute;
}

void SoundPlayer::SetMute(bool mute) {
    if (!instance) return;
    instance->mute = mute;
    if (mute) {
        instance->musicSource->Stop();
        instance->soundSource->Stop();
    }
}

} // namespace game
