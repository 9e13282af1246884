#pragma once
// Attached to one state of an animator (Animator::AddBehaviour): calls OnUpdate on every update of
// the animator while that state plays. Code that must run once per frame during an animation state
// sets OnUpdate.
#include <functional>

#include "engine/anim/StateBehaviour.hpp"

namespace game {

class AnimatorStateUpdator : public engine::StateBehaviour {
public:
    std::function<void()> OnUpdate;

    void OnStateUpdate(engine::Animator& animator) override;
};

} // namespace game
