#pragma once
// A single backdrop picture (a sky behind everything, usually a child of the camera) scaled up so
// that it is at least as wide as the view. The scale is taken when the level starts and again
// whenever the screen's shape changes (a resized window), from the picture's authored size.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class BackStaticLayer : public engine::Component {
public:
    /// The scale applied for a view `viewWidth` units wide (1: the picture is wide enough).
    float ScaleFor(float viewWidth) const;

    void Start() override;
    void LateUpdate() override;

private:
    void Fit(float viewWidth);

    engine::Vec2 authoredScale{1, 1};
    engine::Vec3 authoredPosition;
    float fittedWidth = -1; // the view width the scale was taken for
};

} // namespace game
