#pragma once
// Shows the level's on-screen controls only to a player who plays by touch: they appear with the
// first finger on the screen (that touch already presses what it lands on) and fade away again after
// a key or a gamepad press, so on a desktop they never cover the hero. Hidden controls still work;
// only their picture goes (through a CanvasGroup on the same object).
#include "engine/core/Component.hpp"

namespace engine {
class CanvasGroup;
}

namespace game {

class TouchControlsVisibility : public engine::Component {
public:
    // --- authored
    float fadeSeconds = 0.2f; ///< real seconds to appear or to fade away

    bool Shown() const { return shown; }

    void Awake() override;
    void Update() override;

private:
    engine::CanvasGroup* group = nullptr;
    bool shown = false;
};

} // namespace game
