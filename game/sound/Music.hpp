#pragma once
// A piece of music for the music channel: a clip, its volume and whether it loops. An empty clip
// plays nothing, so a scene can name its music before the clip exists.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Registry.hpp"

namespace game {

struct Music {
    engine::AssetRef<engine::AudioClip> audioClip;
    float volume = 0.5f;
    bool loop = true;

    bool empty() const { return audioClip.empty(); }
    static void Describe(engine::RecordBuilder<Music>& r) {
        r.Field("audioClip", &Music::audioClip);
        r.Field("volume", &Music::volume);
        r.Field("loop", &Music::loop);
    }
};

} // namespace game
