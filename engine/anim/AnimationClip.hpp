#pragma once
// One animation clip: keyed sprite frames for the sprite renderers of the animated object or its
// children, keyed child transforms (position, rotation, scale: linear between keys; active: held),
// and events that call a registered method by name at a time. Part of an AnimatorController file:
//
//   "clips": { "run": {
//       "frameRate": 12,                   // frames per second; key times may be given in frames
//       "length": 0.5,                     // seconds; default: the last key (sprite keys last a frame)
//       "sprites": [ {"path": "Body", "frames": ["sprites/hero/run_0.svg", "sprites/hero/run_1.svg"]},
//                    {"path": "", "keys": [{"frame": 0, "sprite": "..."}, {"t": 0.25, "sprite": "..."}]} ],
//       "transforms": [ {"path": "Arm", "position": [{"t": 0, "v": [0, 0]}, {"frame": 6, "v": [0, 0.2]}],
//                        "rotation": [{"t": 0, "v": 0}], "scale": [{"t": 0, "v": [1, 1]}],
//                        "active": [{"t": 0, "v": true}]} ],
//       "events": [ {"t": 0.5, "method": "OnEnd"}, {"frame": 3, "method": "Hit", "arg": 2} ] } }
//
// "path" is a slash path of child names below the animated object ("" is the object itself).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Sprite;

struct AnimationClip {
    struct SpriteKey {
        float time = 0;
        std::string sprite;
        /// The sprite by its path, loaded on first show. Renderers are given this reference (not a
        /// fresh one), so a frame change copies into the renderer's own path without allocating.
        mutable AssetRef<Sprite> loaded;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys; // by time
    };
    template <class V> struct Key {
        float time = 0;
        V value{};
    };
    struct TransformTrack {
        std::string path;
        std::vector<Key<Vec2>> position, scale;
        std::vector<Key<float>> rotation;
        std::vector<Key<bool>> active;
    };
    struct Event {
        float time = 0;
        std::string method;
        nlohmann::json arg; // null: none
    };

    std::string name;
    float frameRate = 12;
    float length = 0; // seconds
    std::vector<SpriteTrack> sprites;
    std::vector<TransformTrack> transforms;
    std::vector<Event> events; // by time

    /// Index of the key shown at time t (the last key at or before t; the first key before it).
    template <class K> static size_t KeyAt(const std::vector<K>& keys, float t) {
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].time <= t)
            ++i;
        return i;
    }
    /// Linear blend of vector or number keys at time t, held at the end keys.
    template <class V> static V Sample(const std::vector<Key<V>>& keys, float t) {
        if (keys.empty()) return V{};
        size_t i = KeyAt(keys, t);
        if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
        const auto &a = keys[i], &b = keys[i + 1];
        float u = (t - a.time) / (b.time - a.time);
        return a.value + (b.value - a.value) * u;
    }
};

} // namespace engine
