/*
 * Stacks child rectangles downward from the top-left corner in two separate passes that share
 * their measuring code. One only adds up the height the stack needs, the other writes anchors,
 * sizes and positions into the children. Both skip the same children and ask the same helpers for
 * width first, then height, so a change to one pass must be mirrored in the other.
 */
#include "engine/ui/VerticalLayoutGroup.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void RectPadding::Describe(RecordBuilder<RectPadding>& r) {
    r.Field("left", &RectPadding::left);
    r.Field("right", &RectPadding::right);
    r.Field("top", &RectPadding::top);
    r.Field("bottom", &RectPadding::bottom);
}

namespace {
// Null means the child takes no room at all, neither height nor spacing. Both passes filter
// through here, which keeps their child counts equal.
RectTransform* LaidOutChild(Object* ch) {
    if (!ch->activeSelf() || ch->IsDestroying()) return nullptr;
    auto* rt = ch->GetComponent<RectTransform>();
    return rt && rt->enabled() ? rt : nullptr;
}
// With equal anchors on an axis sizeDelta is the size itself; with stretched ones it is only an
// offset, so callers read the resolved LocalRect instead.
bool Pinned(float a, float b) {
    return a == b;
}
} // namespace

// Forced expansion wins over a text's own width. Otherwise a text that prefers 300 in an inner
// width of 180 gets 180, and a child without an enabled text keeps its own width.
float VerticalLayoutGroup::ChildWidth(RectTransform& child, float inner) const {
    if (childControlWidth) {
        if (childForceExpandWidth) return inner;
        if (auto* t = child.GetComponent<Text>(); t && t->enabled())
            return std::min(t->PreferredWidth(), inner);
    }
    return Pinned(child.anchorMin.x, child.anchorMax.x) ? child.sizeDelta.x : child.LocalRect().w;
}

float VerticalLayoutGroup::ChildHeight(RectTransform& child, float width) const {
    if (childControlHeight) {
        if (auto* t = child.GetComponent<Text>(); t && t->enabled()) return t->PreferredHeight();
    }
    // A nested list that fits its stack is as tall as its stack.
    if (auto* g = child.GetComponent<VerticalLayoutGroup>(); g && g->enabled())
        if (auto* f = child.GetComponent<ContentSizeFitter>();
            f && f->enabled() && f->verticalFit == FitMode::PreferredSize)
            return g->PreferredHeight(width);
    return Pinned(child.anchorMin.y, child.anchorMax.y) ? child.sizeDelta.y : child.LocalRect().h;
}

float VerticalLayoutGroup::PreferredHeight(float width) const {
    float inner = std::max(0.0f, width - padding.left - padding.right);
    float h = padding.top + padding.bottom;
    int n = 0;
    for (Object* ch : object().Children())
        if (RectTransform* rt = LaidOutChild(ch)) {
            h += ChildHeight(*rt, ChildWidth(*rt, inner));
            ++n;
        }
    // Three children of 20 with spacing 5 and padding 4 above and below need 8 + 60 + 10 = 78; an
    // empty stack is just its padding.
    return h + spacing * float(std::max(0, n - 1));
}

void VerticalLayoutGroup::Arrange(const Rect& rect) const {
    float inner = std::max(0.0f, rect.w - padding.left - padding.right);
    float top = padding.top;
    bool first = true;
    for (Object* ch : object().Children()) {
        RectTransform* rt = LaidOutChild(ch);
        if (!rt) continue;
        float w = ChildWidth(*rt, inner);
        // Pinned to the top-left corner first, so the width is known when a text measures its height.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, w);
        float h = ChildHeight(*rt, w);
        rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, h);
        if (!first) top += spacing;
        first = false;
        float x = padding.left;
        if (childAlignment == ChildAlignment::Center)
            x += (inner - w) / 2;
        else if (childAlignment == ChildAlignment::Right)
            x += inner - w;
        // The position is that of the pivot, with y negative going down. With left padding 10,
        // inner width 180 and a centred child of 100 by 20 at top 8, x is 50, so a pivot of (0.5,
        // 0.5) lands at (100, -18).
        rt->anchoredPosition = {x + rt->pivot.x * w, -(top + (1 - rt->pivot.y) * h)};
        top += h;
    }
}

SB_COMPONENT(VerticalLayoutGroup) {
    t.Field("padding", &VerticalLayoutGroup::padding);
    t.Field("spacing", &VerticalLayoutGroup::spacing);
    t.Field("childAlignment", &VerticalLayoutGroup::childAlignment);
    t.Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    t.Field("childControlHeight", &VerticalLayoutGroup::childControlHeight);
    t.Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth);
}

} // namespace engine
