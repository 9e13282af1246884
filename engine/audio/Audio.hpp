#pragma once
// The sound device, process-wide: opened on first use through SDL_mixer, with a master volume and a
// master mute. Without a device (Mix_OpenAudio fails) or with SDL's dummy driver nothing is heard,
// but every source keeps time exactly as it would with sound, so headless runs behave the same.
#include <string>

struct Mix_Chunk;

namespace engine {

class Audio {
public:
    /// Mixer channels: at most this many clips are heard at once (the rest keep time in silence).
    static constexpr int Channels = 32;

    /// Opens the device once (later calls return the first answer): true when sound is heard.
    static bool EnsureOpen();
    /// True when the device is open and mixing.
    static bool Sounding();
    /// Also open the mixer on SDL's dummy driver (tests of the mixing path); call before EnsureOpen.
    static void AllowDummyDriver(bool allow);
    /// Closes the device (the app, at quit); a later EnsureOpen opens it again. Sources still playing
    /// fall silent but keep time.
    static void Shutdown();

    /// Master volume 0..1 and master mute over every source.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetMuted(bool muted);
    static bool Muted();

    // --- used by AudioSource: mixer channels owned by voices
    /// Starts `chunk` on a free channel (looping forever when `loop`); when none is free, takes the
    /// channel of the least important voice less important than `priority` (higher = less important).
    /// Returns the channel or -1.
    static int StartChunk(Mix_Chunk* chunk, bool loop, int priority, const void* owner,
                          void (*stolen)(const void*));
    /// Halts `channel` if `owner` still holds it.
    static void StopChannel(int channel, const void* owner);
    static void PauseChannel(int channel, const void* owner, bool paused);
    /// Sets a channel's volume, 0..1 before the master volume and mute.
    static void SetChannelVolume(int channel, const void* owner, float volume);
};

} // namespace engine
