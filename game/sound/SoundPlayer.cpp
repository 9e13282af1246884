/*
 * Drives two audio sources on one object that outlives scenes, one for music and jingles, one for
 * effects. The static functions reach the player through instance; the two levels can be set
 * without it and are applied when it is created. A source's volume is a product of the channel's
 * volume, the player's level and, for effects, the running loop's volume, so whoever changes a
 * factor calls the matching Apply function. Starting music ends a running fade first, because Fade
 * rewrites musicVolume_ every frame.
 */
#include "game/sound/SoundPlayer.hpp"

#include <algorithm>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace game {

SB_COMPONENT(SoundPlayer) {}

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
        auto* player = o->AddComponent<SoundPlayer>();
        instance.Set(*player);
        // Both Apply functions dereference these pointers, so they are set first. Levels chosen
        // before the player existed take effect here.
        player->musicSource = music;
        player->soundSource = effects;
        player->ApplyMusicVolume();
        player->ApplyEffectsVolume();
    }
    // Reached for an existing player too, which gets just the new switch; unlike SetMute, this
    // stops nothing that is playing.
    instance->mute = mute;
}

void SoundPlayer::OnDestroy() {
    instance.Clear(*this);
}

float SoundPlayer::musicLevel_ = 1;
float SoundPlayer::effectsLevel_ = 1;

void SoundPlayer::ApplyMusicVolume() {
    musicSource->volume = musicVolume_ * musicLevel_;
}

void SoundPlayer::ApplyEffectsVolume() {
    // An effects source without a clip has no loop, so the loop's volume drops out. Channel 0.8,
    // level 0.5 and loop 0.5 give 0.2; without the loop it is 0.4.
    soundSource->volume = soundVolume_ * effectsLevel_ * (soundSource->clip.empty() ? 1 : loopVolume_);
}

void SoundPlayer::StopFade() {
    if (fade_) StopRoutine(fade_);
    fade_ = 0;
}

void SoundPlayer::PlaySound(const Sound& sound) {
    if (!instance || instance->mute || sound.empty()) return;
    // The source's volume carries a running loop's own volume: one-shots sound at theirs regardless.
    const float loop = instance->soundSource->clip.empty() ? 1 : instance->loopVolume_;
    // Dividing cancels the loop's share: a one-shot of 0.6 over a loop of 0.5 is passed as 1.2,
    // and 1.2 * 0.5 is 0.6 again. A loop at volume 0 cannot be divided out, so the one-shot is
    // passed 0.
    instance->soundSource->PlayOneShot(sound.clip, loop > 0 ? sound.volume / loop : 0);
}

void SoundPlayer::PlaySoundLoop(const Sound& sound) {
    if (!instance || instance->mute || sound.empty()) return;
    engine::AudioSource& s = *instance->soundSource;
    // Clip and loopVolume_ are set before the volume is applied, since ApplyEffectsVolume counts
    // the loop's volume only while a clip is set.
    s.clip = sound.clip;
    instance->loopVolume_ = sound.volume;
    instance->ApplyEffectsVolume();
    s.loop = true;
    instance->loopPaused_ = false;
    s.Play();
}

void SoundPlayer::StopLoopSound() {
    if (!instance) return;
    engine::AudioSource& s = *instance->soundSource;
    // Only the loop goes: one-shots mixed over it keep sounding.
    if (s.IsPlaying() || s.IsPaused()) s.StopClip();
    // An empty clip is what marks the loop as gone, so the volume is recomputed after this and not
    // before.
    s.clip = {};
    instance->loopPaused_ = false;
    instance->ApplyEffectsVolume();
}

void SoundPlayer::PlayMusic(const Sound& jingle) {
    if (!instance) return;
    engine::AudioSource& m = *instance->musicSource;
    instance->StopFade();
    instance->musicPaused_ = false;
    // Stops ahead of the empty check, so an empty jingle silences the channel.
    m.Stop();
    if (jingle.empty()) return;
    m.clip = jingle.clip;
    instance->musicVolume_ = jingle.volume;
    instance->ApplyMusicVolume();
    m.loop = false;
    m.Play();
    if (instance->mute) m.Stop();
}

void SoundPlayer::PlayMusic(const Music& music, bool forceRestart) {
    if (!instance) return;
    engine::AudioSource& m = *instance->musicSource;
    instance->StopFade();
    instance->musicPaused_ = false;
    if (!forceRestart && !music.empty() && m.IsPlaying() && m.clip == music.audioClip) {
        // The music goes on, at its own volume even if a fade had been taking it away.
        instance->musicVolume_ = music.volume;
        instance->ApplyMusicVolume();
        return;
    }
    m.Stop();
    // A piece of music decoded is megabytes: only the one playing is kept (jingles are small and
    // the music they interrupt comes back).
    if (!m.clip.empty() && m.clip != music.audioClip) engine::AssetCache<engine::AudioClip>::Forget(m.clip.path);
    if (music.empty()) return;
    m.clip = music.audioClip;
    instance->musicVolume_ = music.volume;
    instance->ApplyMusicVolume();
    m.loop = music.loop;
    m.Play();
    // Muted, the channel is left stopped but with its clip, volume and loop flag in place, so
    // ResumeMusic can start a looping piece once the mute is lifted.
    if (instance->mute) m.Stop();
}

void SoundPlayer::PlayMusic(const Music& music, float delay, bool forceRestart, float fadeIn) {
    if (!instance) return;
    const int scene = engine::World::Current() ? engine::World::Current()->ActiveSceneId() : 0;
    instance->StartRoutine(instance->DelayedMusic(music, delay, forceRestart, fadeIn, scene));
}

// The music is taken by value because the routine runs on after its caller has returned; a
// reference could dangle by the end of the wait.
engine::Routine SoundPlayer::DelayedMusic(Music music, float delay, bool forceRestart, float fadeIn, int scene) {
    co_await engine::WaitSeconds(delay);
    // The player outlives scenes; the scene that asked for this music may not.
    if (world().ActiveSceneId() != scene) co_return;
    PlayMusic(music, forceRestart);
    // Has to follow PlayMusic, which ends any running fade and sets the full volume. Muted or
    // empty music leaves the channel stopped, and then there is nothing to raise.
    if (fadeIn > 0 && IsPlaying()) FadeMusic(0, music.volume, fadeIn);
}

void SoundPlayer::FadeMusic(float from, float to, float duration) {
    if (!instance || instance->mute) return;
    instance->StopFade();
    instance->fade_ = instance->StartRoutine(instance->Fade(std::clamp(from, 0.f, 1.f), std::clamp(to, 0.f, 1.f), duration));
}

engine::Routine SoundPlayer::Fade(float from, float to, float duration) {
    float elapsed = 0;
    musicVolume_ = from;
    ApplyMusicVolume();
    // A duration of zero or less skips the loop, and with it the division, and goes straight to
    // the target volume below.
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Time::UnscaledDelta();
        const float t = std::clamp(elapsed / duration, 0.f, 1.f);
        // From 0 to 0.5 over 2 seconds, t is 0.25 after half a second and the volume 0.125.
        musicVolume_ = from * (1 - t) + to * t;
        ApplyMusicVolume();
    }
    musicVolume_ = to;
    ApplyMusicVolume();
    // Marks the fade as over, so that a later StopFade does not try to stop a finished routine.
    fade_ = 0;
}

void SoundPlayer::StopMusic() {
    if (!instance) return;
    instance->musicPaused_ = false;
    instance->musicSource->Stop();
}

void SoundPlayer::PauseMusic() {
    // Leaves musicPaused_ alone: a PauseAll that follows finds the channel not playing and does
    // not claim it, so ResumeAll keeps the music held until ResumeMusic.
    if (instance) instance->musicSource->Pause();
}

void SoundPlayer::ResumeMusic() {
    if (!instance || instance->mute) return;
    engine::AudioSource& m = *instance->musicSource;
    instance->musicPaused_ = false;
    // A stopped channel starts again if its clip loops, which brings back music that a mute had
    // stopped. A jingle has loop false and stays ended.
    if (m.IsPaused())
        m.UnPause();
    else if (!m.IsPlaying() && !m.clip.empty() && m.loop)
        m.Play();
}

void SoundPlayer::PauseAll() {
    if (!instance) return;
    engine::AudioSource& m = *instance->musicSource;
    engine::AudioSource& s = *instance->soundSource;
    if (m.IsPlaying()) {
        m.Pause();
        instance->musicPaused_ = true;
    }
    // One-shots are short; only a loop (a wall slide) would sound on through the pause.
    if (!s.clip.empty() && s.IsPlaying()) {
        s.Pause();
        instance->loopPaused_ = true;
    }
}

void SoundPlayer::ResumeAll() {
    if (!instance || instance->mute) return;
    engine::AudioSource& m = *instance->musicSource;
    engine::AudioSource& s = *instance->soundSource;
    if (instance->musicPaused_ && m.IsPaused()) m.UnPause();
    if (instance->loopPaused_ && s.IsPaused()) s.UnPause();
    instance->musicPaused_ = instance->loopPaused_ = false;
}

void SoundPlayer::StopAll() {
    if (!instance) return;
    instance->StopAllRoutines();
    // The fade ended with the other routines, so its id is dropped here.
    instance->fade_ = 0;
    instance->musicPaused_ = instance->loopPaused_ = false;
    instance->musicSource->Stop();
    instance->soundSource->Stop();
    // Dropping the effects clip ends the loop for good; the music clip stays, so ResumeMusic can
    // still start it.
    instance->soundSource->clip = {};
    instance->ApplyEffectsVolume();
}

bool SoundPlayer::IsPlaying() {
    return instance && instance->musicSource->IsPlaying();
}

float SoundPlayer::VolumeMusic() {
    return instance ? instance->musicVolume_ : 0;
}

void SoundPlayer::SetVolumeMusic(float volume) {
    if (!instance) return;
    instance->musicVolume_ = std::clamp(volume, 0.f, 1.f);
    instance->ApplyMusicVolume();
}

float SoundPlayer::VolumeSound() {
    return instance ? instance->soundVolume_ : 0;
}

void SoundPlayer::SetVolumeSound(float volume) {
    if (!instance) return;
    instance->soundVolume_ = std::clamp(volume, 0.f, 1.f);
    instance->ApplyEffectsVolume();
}

void SoundPlayer::SetMusicLevel(float level) {
    musicLevel_ = std::clamp(level, 0.f, 1.f);
    if (instance) instance->ApplyMusicVolume();
}

void SoundPlayer::SetEffectsLevel(float level) {
    effectsLevel_ = std::clamp(level, 0.f, 1.f);
    if (instance) instance->ApplyEffectsVolume();
}

bool SoundPlayer::Mute() {
    return instance && instance->mute;
}

void SoundPlayer::SetMute(bool mute) {
    if (!instance) return;
    instance->mute = mute;
    // Lifting the mute starts nothing by itself; a looping piece comes back through ResumeMusic.
    if (mute) StopAll();
}

} // namespace game
