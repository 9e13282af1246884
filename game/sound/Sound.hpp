#pragma once
// One effect of a sound bank: a clip and its volume. An empty clip plays nothing.
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Registry.hpp"

namespace game {

struct Sound {
    engine::AssetRef<engine::AudioClip> clip;
    float volume = 1;

    bool empty() const { return clip.empty(); }
    static void Describe(engine::RecordBuilder<Sound>& r) {
        r.Field("clip", &Sound::clip);
        r.Field("volume", &Sound::volume);
    }
};

} // namespace game
