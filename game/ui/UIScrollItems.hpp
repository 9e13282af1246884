#pragma once
// Band culling for long static scroll views. A child of this object whose place (this object's y
// plus the child's, in canvas units) lies outside [boundBottom, boundTop] is hidden, and shown
// again when it scrolls back in, so a long page draws only what the view can show.
// `UIScrollItems` deactivates the whole child. `UIScrollItems2` switches off the child's image and
// deactivates the image's own children; the child itself stays active, so its handlers and layout
// keep running.
#include "engine/core/Component.hpp"

namespace game {

class UIScrollItems : public engine::Component {
public:
    float boundTop = 0;
    float boundBottom = 0;

    void Update() override;

    /// Whether a child at `childY` shows while this object is at `ownY`.
    bool InBand(float ownY, float childY) const {
        const float p = ownY + childY;
        return boundBottom <= p && p <= boundTop;
    }
};

class UIScrollItems2 : public UIScrollItems {
public:
    void Update() override;
};

} // namespace game
