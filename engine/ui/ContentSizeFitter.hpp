#pragma once
// Makes its rectangle as tall (or wide) as what it holds: a VerticalLayoutGroup's stack or a Text's
// laid-out size on the same object. The layout pass applies it before placing the children.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
};

} // namespace engine

SB_ENUM_NAMES(engine::FitMode, "Unconstrained", "PreferredSize");
