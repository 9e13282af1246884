#pragma once
// Scales its canvas from a reference resolution: scale = screen pixels / reference pixels along the
// width, the height, or a blend (match 0 = width, 1 = height; the blend is geometric, so 0.5 keeps
// the area's ratio). Every field may change at run time; the next layout uses it.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    /// Reference pixels; zero takes the project's reference resolution.
    Vec2 referenceResolution{};
    /// 0: match the width, 1: match the height, between: a blend.
    float matchWidthOrHeight = 0;
    /// ConstantPixelSize: screen pixels per canvas unit.
    float scaleFactor = 1;

    /// The reference resolution in use (the project's when the field is zero).
    Vec2 Reference() const;
    /// Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFor(Vec2 screen) const;
};

} // namespace engine

SB_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
