#pragma once
// A sound loaded from a WAV or OGG file (decoded in full, through SDL_mixer). Its length is known
// with or without a sound device. Loaded by path through AssetCache<AudioClip> / AssetRef.
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Loads a WAV or OGG file. Throws LoadError naming the file when it is missing or unreadable.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name);
    /// A clip of `seconds` of silence (tests and stand-ins for broken files).
    static std::shared_ptr<AudioClip> Silent(float seconds, std::string name = "silence");
    /// Registers the AssetCache loader (paths under AssetsDir()); a broken file logs its error once
    /// and gives a silent clip of length 0. Called by AudioSource; safe to call again.
    static void RegisterLoader();

    const std::string& Name() const { return name_; }
    /// Length in seconds at normal pitch.
    float Length() const { return length_; }
    /// The decoded sound; null when there is no device or the clip is a silent stand-in.
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip() = default;
    std::string name_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

} // namespace engine
