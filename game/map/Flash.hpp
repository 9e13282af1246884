#pragma once
// A map decoration whose animation stops for a random while each time an event of its animation
// calls OnFrame, so several copies of one animation do not flash in step.
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Animator;
}

namespace game {

class Flash : public engine::Component {
public:
    /// The pause, seconds, drawn uniformly in minPause..maxPause.
    float minPause = 0, maxPause = 5;
    engine::Animator* animator = nullptr;

    /// Called by the animation's event: holds the animator, then lets it run on after the pause.
    void OnFrame();
    bool Paused() const { return paused_; }

    void Start() override;

private:
    engine::Routine Hold(float seconds);
    bool paused_ = false;
};

} // namespace game
