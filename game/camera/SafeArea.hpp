#pragma once
// The screen's safe area: the bands at the top and the bottom of the screen that the HUD and the
// on-screen buttons cover, as fractions of the screen's height. The HUD's top row (avatar, bars,
// counters, pause) lies in the top band; the on-screen buttons lie in the bottom band, which counts
// only as much as the buttons are shown (it grows and shrinks as they fade), and as tall as the
// player's button size makes them (`bottom` is for the authored size). The level camera keeps
// the hero between the bands. On the level camera's object.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class TouchControlsVisibility;

class SafeArea : public engine::Component {
public:
    // --- authored
    float top = 0.2f;     ///< the HUD's top row
    float bottom = 0.34f; ///< the on-screen buttons, while shown

    /// The bands now, as fractions of the screen's height.
    float Top() const { return top; }
    float Bottom() const;

    void Start() override;

private:
    engine::Handle<TouchControlsVisibility> buttons; // the on-screen buttons, when the scene has them
};

} // namespace game
