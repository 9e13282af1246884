#pragma once
// A relay on an animated object: an animation clip calls its "OnAnimationEvent" by name at the
// moment authored in the clip, and it calls whatever its owner stored in `onEvent` (the archer's
// release of an arrow). Nothing happens while no owner has set it.
#include <functional>

#include "engine/core/Component.hpp"

namespace game {

class AnimationEvent : public engine::Component {
public:
    std::function<void()> onEvent;

    void OnAnimationEvent() {
        if (onEvent) onEvent();
    }
};

} // namespace game
