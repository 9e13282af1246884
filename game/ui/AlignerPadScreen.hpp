#pragma once
// On screens squarer than 1.4:1 (tablets, 4:3) the canvas on this object scales by the screen's width
// instead of its height, so windows authored for wide screens keep their whole width on screen.
#include "engine/core/Component.hpp"

namespace game {

class AlignerPadScreen : public engine::Component {
public:
    static constexpr float kPadRatio = 1.4f;

    /// Whether a screen of this size counts as a tablet's.
    static bool IsPadScreen(float width, float height) { return height > 0 && width / height < kPadRatio; }

    void Awake() override;
};

} // namespace game
