/*
 * Shares the SDL_mixer device and its channels among sounds, through one state that lasts for the
 * whole process. EnsureOpen tries the device once; while it is closed StartChunk answers -1 and
 * callers go on in silence. StartChunk ties a channel to an owner pointer, and later calls on that
 * channel act only while the same pointer holds it. Master volume and mute are kept while the
 * device is closed and reach the mixer when it opens.
 */
#include "engine/audio/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// A channel counts as free when owner is null or its sound has ended, so owner may outlast the
// sound.
struct ChannelSlot {
    const void* owner = nullptr;
    void (*stolen)(const void*) = nullptr;
    int priority = 0;
    float volume = 1;
};
struct State {
    bool tried = false, open = false, allowDummy = false, subsystem = false;
    float master = 1;
    bool muted = false;
    std::array<ChannelSlot, Audio::Channels> slots{};
};
State& S() {
    static State s;
    return s;
}
bool ValidChannel(int ch) {
    return ch >= 0 && ch < Audio::Channels;
}
// Channel volume 0.5 under master 0.5 gives 0.25, which is 32 of the mixer's 128. The clamp comes
// after the product, so a channel volume above 1 can still make up for a low master.
void Apply(int ch) {
    auto& s = S();
    float v = s.muted ? 0.0f : s.slots[size_t(ch)].volume * s.master;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
} // namespace

bool Audio::EnsureOpen() {
    auto& s = S();
    if (s.tried) return s.open;
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("audio: no sound device (") + SDL_GetError() + "), playing in silence");
        return false;
    }
    // Noted before the steps that can still fail, so Shutdown also closes the subsystem after a
    // failed open.
    s.subsystem = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0 && !s.allowDummy) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(std::string("audio: cannot open the mixer (") + Mix_GetError() + "), playing in silence");
        return false;
    }
    Mix_AllocateChannels(Channels);
    s.open = true;
    for (int ch = 0; ch < Channels; ++ch)
        Apply(ch);
    return true;
}

bool Audio::Sounding() {
    return S().open;
}
void Audio::AllowDummyDriver(bool allow) {
    S().allowDummy = allow;
}

void Audio::Shutdown() {
    auto& s = S();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Owners are told after the halt, so they drop their channel numbers; resetting a slot also
    // puts its volume back to 1.
    for (auto& slot : s.slots) {
        if (slot.owner && slot.stolen) slot.stolen(slot.owner);
        slot = {};
    }
    s.open = false;
    s.tried = false;
    if (s.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.subsystem = false;
}

void Audio::SetMasterVolume(float volume) {
    S().master = std::clamp(volume, 0.0f, 1.0f);
    if (S().open)
        for (int ch = 0; ch < Channels; ++ch)
            Apply(ch);
}
float Audio::MasterVolume() {
    return S().master;
}
void Audio::SetMuted(bool muted) {
    S().muted = muted;
    if (S().open)
        for (int ch = 0; ch < Channels; ++ch)
            Apply(ch);
}
bool Audio::Muted() {
    return S().muted;
}

int Audio::StartChunk(Mix_Chunk* chunk, bool loop, int priority, const void* owner,
                      void (*stolen)(const void*)) {
    auto& s = S();
    if (!s.open || !chunk) return -1;
    int ch = -1;
    for (int i = 0; i < Channels && ch < 0; ++i)
        if (!s.slots[size_t(i)].owner || !Mix_Playing(i)) ch = i;
    if (ch < 0) {
        // Every channel busy: take the least important one, if it matters less than this sound.
        int worst = priority;
        // The test is strict: for a sound of priority 128, a slot at 128 is left alone, and of two
        // at 200 and 250 the one at 250 is taken.
        for (int i = 0; i < Channels; ++i)
            if (s.slots[size_t(i)].priority > worst) worst = s.slots[size_t(i)].priority, ch = i;
        if (ch < 0) return -1;
        Mix_HaltChannel(ch);
        auto& old = s.slots[size_t(ch)];
        if (old.stolen) old.stolen(old.owner);
    }
    // The old volume stays in the slot, so the caller sets its own with SetChannelVolume after
    // starting.
    s.slots[size_t(ch)] = {owner, stolen, priority, s.slots[size_t(ch)].volume};
    Mix_Resume(ch);
    Apply(ch);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        s.slots[size_t(ch)].owner = nullptr;
        return -1;
    }
    return ch;
}

// The owner test protects a channel that has since passed to another voice, and -1 is turned away
// before it can index the slots. The stolen callback is not called, as the owner itself is asking.
void Audio::StopChannel(int channel, const void* owner) {
    if (!ValidChannel(channel) || S().slots[size_t(channel)].owner != owner) return;
    S().slots[size_t(channel)].owner = nullptr;
    if (S().open) Mix_HaltChannel(channel);
}

void Audio::PauseChannel(int channel, const void* owner, bool paused) {
    if (!ValidChannel(channel) || S().slots[size_t(channel)].owner != owner || !S().open) return;
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void Audio::SetChannelVolume(int channel, const void* owner, float volume) {
    if (!ValidChannel(channel) || S().slots[size_t(channel)].owner != owner) return;
    auto& slot = S().slots[size_t(channel)];
    if (slot.volume == volume) return;
    slot.volume = volume;
    if (S().open) Apply(channel);
}

} // namespace engine
