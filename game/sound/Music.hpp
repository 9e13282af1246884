#pragma once
// A piece of music for the music channel: a clip, its volume and whether it loops. An empty clip
// plays nothing. Authored as a record ({"audioClip": ..., "volume": ..., "loop": ...}) or, where
// only the clip changes (a scene's object property), as the clip's path alone.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Registry.hpp"

namespace game {

struct Music {
    engine::AssetRef<engine::AudioClip> audioClip;
    float volume = 0.5f;
    bool loop = true;

    /// A bare value authors the clip.
    static constexpr const char* kShorthand = "audioClip";

    bool empty() const { return audioClip.empty(); }
    static void Describe(engine::RecordBuilder<Music>& r) {
        r.Field("audioClip", &Music::audioClip);
        r.Field("volume", &Music::volume);
        r.Field("loop", &Music::loop);
    }
};

} // namespace game
