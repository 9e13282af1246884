#pragma once
// One on-screen button of the touch controls. Its UI Button's pointer-down and pointer-up events
// call OnDown and OnUp (authored in the HUD template), so a finger, the keyboard, a gamepad and the
// replay all press it the same way. The image's alpha shows whether it is held.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Image;
}

namespace game {

class VirtualButton : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Image> image;
    float alphaNormal = 0.5f;
    float alphaPressed = 1;

    /// Pressed: sets Down and Hold, shows the pressed alpha.
    void OnDown();
    /// Released: sets Up, clears Hold, shows the normal alpha.
    void OnUp();
    /// Pressed since the last ResetStates.
    bool Down() const { return wasDown; }
    /// Released since the last ResetStates.
    bool Up() const { return wasUp; }
    /// Pressed now.
    bool Hold() const { return hold; }
    void ResetStates() { wasDown = wasUp = false; }

    void Start() override;

private:
    void SetAlpha(float a);
    bool wasDown = false, wasUp = false, hold = false;
};

} // namespace game
