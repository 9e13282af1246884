/*
 * Turns a WAV or OGG file into a clip with a known length in seconds. Load tells the format by the
 * file's first bytes. With an open device SDL_mixer decodes the sound and the length follows from
 * the decoded bytes; without one WavLength or OggLength works it out from the file's data.
 * Failures are thrown as LoadError, and the asset cache loader, registered during static
 * initialisation, catches them and hands out a silent clip instead.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Bytes 44 AC 00 00 (hex) give 44100. The top byte is widened first, since shifting it by 24 as an
// int could reach the sign bit.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) {
    return Le32(p) | (uint64_t(Le32(p + 4)) << 32);
}

// Length of an Ogg Vorbis or Opus stream from its pages alone: the first page carries the stream's
// header (sample rate), the last page's granule position counts the samples. Used without a device.
float OggLength(const std::vector<unsigned char>& d, const std::string& file) {
    double rate = 0, preSkip = 0;
    int64_t lastGranule = -1;
    uint32_t serial = 0;
    size_t pos = 0;
    bool first = true;
    // A page is a 27-byte header, a table of segment sizes and the body they add up to: sizes 255,
    // 255 and 10 make a 520-byte body starting 30 bytes in, with the next page at 550. A page cut
    // short ends the walk, and the count from the whole pages before it stands.
    while (pos + 27 <= d.size() && std::memcmp(&d[pos], "OggS", 4) == 0) {
        const unsigned char* h = &d[pos];
        size_t segments = h[26];
        if (pos + 27 + segments > d.size()) break;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i)
            body += h[27 + i];
        size_t start = pos + 27 + segments;
        if (start + body > d.size()) break;
        const unsigned char* b = d.data() + start;
        if (first) {
            serial = Le32(h + 14);
            // Opus granules count at 48 kHz whatever the input rate was, and include the pre-skip
            // samples a decoder drops.
            if (body >= 16 && b[0] == 1 && std::memcmp(b + 1, "vorbis", 6) == 0)
                rate = Le32(b + 12);
            else if (body >= 19 && std::memcmp(b, "OpusHead", 8) == 0)
                rate = 48000, preSkip = b[10] | (b[11] << 8);
            first = false;
        }
        // A granule of -1 marks a page on which no packet ends, so negative values are passed
        // over.
        int64_t granule = static_cast<int64_t>(Le64(h + 6));
        if (Le32(h + 14) == serial && granule >= 0) lastGranule = granule;
        pos = start + body;
    }
    if (rate <= 0 || lastGranule < 0) throw LoadError(file, "", "not a readable Ogg Vorbis or Opus stream");
    // An Opus stream ending at 96312 with a pre-skip of 312 lasts 96000 / 48000 = 2 s.
    return static_cast<float>(std::max(0.0, (double(lastGranule) - preSkip) / rate));
}

float WavLength(const std::vector<unsigned char>& d, const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(d.data(), int(d.size())), 1, &spec, &buf, &len))
        throw LoadError(file, "", std::string("unreadable WAV: ") + SDL_GetError());
    SDL_FreeWAV(buf);
    // 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100 Hz last 1 s.
    double frameBytes = double(spec.channels) * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    return frameBytes > 0 && spec.freq > 0 ? static_cast<float>(len / frameBytes / spec.freq) : 0.0f;
}
} // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string name) {
    const std::string where = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(where, "", "cannot open the sound file");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool wav = data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 &&
               std::memcmp(&data[8], "WAVE", 4) == 0;
    bool ogg = data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0;
    if (!wav && !ogg) throw LoadError(where, "", "not a WAV or OGG file");

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    if (Audio::EnsureOpen()) {
        clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
        if (!clip->chunk_) throw LoadError(where, "", std::string("unreadable sound: ") + Mix_GetError());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The mixer has converted the sound to its own output format, so the length needs that
        // rate and frame size, not the file's.
        Mix_QuerySpec(&freq, &format, &channels);
        double frameBytes = double(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        clip->length_ =
            frameBytes > 0 && freq > 0 ? static_cast<float>(clip->chunk_->alen / frameBytes / freq) : 0;
    } else {
        clip->length_ = wav ? WavLength(data, where) : OggLength(data, where);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(float seconds, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = seconds > 0 ? seconds : 0;
    return clip;
}

void AudioClip::RegisterLoader() {
    if (AssetCache<AudioClip>::HasLoader()) return;
    AssetCache<AudioClip>::SetLoader([](const std::string& path) {
        try {
            return Load(AssetsDir() / path, path);
        } catch (const LoadError& e) {
            AssetFailed(e);
            return Silent(0, path);
        }
    });
}

namespace {
[[maybe_unused]] const bool registered = (AudioClip::RegisterLoader(), true);
}

} // namespace engine
