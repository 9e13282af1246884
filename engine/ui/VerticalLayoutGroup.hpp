#pragma once
// Stacks the active children (that have a RectTransform) from the top of the rectangle down, in
// sibling order, with padding and spacing between them. With childControlWidth the children take
// the inner width (childForceExpandWidth) or their preferred width; with childControlHeight they take
// their preferred height (a Text's laid-out height, else their own height). The layout pass sets the
// children's anchors, pivots, positions and sizes; a ContentSizeFitter on the same object sizes the
// group to the stack.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class RectTransform;

/// Padding in canvas units.
struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(RecordBuilder<RectPadding>& r);
};

enum class ChildAlignment { Left, Center, Right };

class VerticalLayoutGroup : public Component {
public:
    RectPadding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::Left;
    bool childControlWidth = true, childControlHeight = false;
    bool childForceExpandWidth = true;

    /// Height of the stack (padding, children, spacing) with the children's current sizes.
    float PreferredHeight(float width) const;
    /// Places the children inside `rect` (own frame); used by the layout pass.
    void Arrange(const Rect& rect) const;

private:
    float ChildHeight(RectTransform& child, float width) const;
    float ChildWidth(RectTransform& child, float inner) const;
};

} // namespace engine

SB_ENUM_NAMES(engine::ChildAlignment, "Left", "Center", "Right");
