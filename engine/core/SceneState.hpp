#pragma once
// State shared by the components of one scene (which way the next bobbing sprite starts, whether a
// level window is open): the world keeps one T per kind and makes it afresh, value-initialised,
// the first time it is asked for in a new scene, so nothing of one scene reaches the next.
#include "engine/core/World.hpp"

namespace engine {

template <class T> T& SceneState(World& world) {
    struct Kept {
        int scene = 0;
        bool made = false;
        T value{};
    };
    Kept& k = world.Service<Kept>();
    if (!k.made || k.scene != world.ActiveSceneId()) {
        k.value = T{};
        k.scene = world.ActiveSceneId();
        k.made = true;
    }
    return k.value;
}

} // namespace engine
