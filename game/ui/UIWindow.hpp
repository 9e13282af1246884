#pragma once
// The base of every dialog: opens by scaling up from scaleClosed with an overshoot and closes by
// scaling back down, on real time (it plays while the time scale is 0). Its buttons take no touches
// while it animates.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
}

namespace game {

class UIWindow : public engine::Component {
public:
    // --- authored
    std::string id = "none";
    float scaleClosed = 0.5f;
    float scaleOpenned = 1;
    /// Seconds of the open and of the close animation.
    float tweenDuration = 1;
    std::vector<engine::Handle<engine::Button>> buttons;

    /// Run by OnButtonClose (set by the controller that made the window).
    std::function<void()> onButtonClose;

    /// OnOpen, then activates the window; animated: scales up and enables the buttons at the end.
    void Open(bool animated);
    /// OnClose, buttons off; animated: scales down first. Then deactivates and runs `onCloseEnd`.
    void Close(bool animated, std::function<void()> onCloseEnd = {});
    /// Every button of `buttons` interactive or not.
    void ButtonsEnabled(bool enabled);
    /// Uniform local scale (x, y).
    void SetScale(float s);
    /// Runs onButtonClose if set.
    void OnButtonClose();
    /// An open or close animation is running.
    bool Animating() const { return tweenRoutine_ != 0; }

    virtual void OnOpen() {}
    virtual void OnClose() {}

private:
    engine::Routine TweenScale(float sa, float sb, bool open, std::function<void()> onCloseEnd);
    engine::RoutineId tweenRoutine_ = 0;
    // Bumped by every Open/Close so a superseded animation does not finish the newer one's work.
    unsigned generation_ = 0;
};

} // namespace game
