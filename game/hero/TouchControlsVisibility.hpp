#pragma once
// Shows the level's on-screen controls only to a player who plays by touch: they appear with the
// first finger on the screen (that touch already presses what it lands on) and fade away again after
// a key or a gamepad press, so on a desktop they never cover the hero. Hidden controls still work;
// only their picture goes (through a CanvasGroup on the same object).
//
// Their size and opacity are the player's (the options window's sliders, kept in the device settings
// as "touch_size" and "touch_opacity", 0..1): the size scales each button and its distance from its
// corner (0.8 to 1.2 times the authored layout; 0.5, the default, is the layout itself), the opacity
// is the shown controls' alpha (0.35 to 1; the default 1 is fully opaque).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class CanvasGroup;
class RectTransform;
class World;
} // namespace engine

namespace game {

class TouchControlsVisibility : public engine::Component {
public:
    // --- authored
    float fadeSeconds = 0.2f; ///< real seconds to appear or to fade away

    static constexpr const char* kSizeKey = "touch_size";
    static constexpr const char* kOpacityKey = "touch_opacity";
    static constexpr float kDefaultSize01 = 0.5f, kDefaultOpacity01 = 1;
    /// The scale of the buttons' layout and the shown alpha for the settings' values 0..1.
    static float ScaleOf(float size01);
    static float AlphaOf(float opacity01);

    bool Shown() const { return shown; }
    /// How far the controls have faded in, 0..1 (their alpha is this times the opacity).
    float Fade() const { return fade; }
    /// The buttons' layout scale now.
    float Scale() const { return scale; }
    /// Reads the size and the opacity from the device settings again and applies them.
    void LoadStyle();
    /// LoadStyle on the running scene's controls, if it has any (the options window changed them).
    static void Restyle(engine::World& world);

    void Awake() override;
    void Update() override;

private:
    engine::CanvasGroup* group = nullptr;
    bool shown = false;
    float fade = 0, scale = 1, alpha = 1;
    struct Placed {
        engine::RectTransform* rect;
        engine::Vec2 position, scale; // as authored
    };
    std::vector<Placed> placed;
};

} // namespace game
