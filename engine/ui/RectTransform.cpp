/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and its transforms to the
 * canvas and the screen. Compute does the arithmetic for an element, SetComputed stores ready
 * values for a canvas, and both stamp layoutFrame_. While that number is 0, LocalRect, ToCanvas
 * and the corner queries go through LayOutAlone, which climbs to the parents and stamps 0 again,
 * so the values are worked out anew on each read until a numbered pass stores them. A parent has
 * to be computed before its children, whose transforms build on its own.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace engine {

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    EnsureLaidOut();
    // The parent's size as of the last layout: the anchors' span is part of the size.
    float parentSpan = 0;
    // Without a parent rectangle the span stays 0 and sizeDelta becomes the size itself.
    if (Object* p = object().Parent())
        if (auto* prt = p->GetComponent<RectTransform>()) {
            Rect pr = prt->LocalRect();
            parentSpan = axis == RectAxis::Horizontal ? pr.w : pr.h;
        }
    // Reverses the size sum in Compute: in a parent 800 wide with anchors 0.25 and 0.75 the span
    // is 400, so a size of 500 stores sizeDelta.x = 100.
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSpan;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSpan;
    // Keep the computed rectangle in step until the next layout, so reads in the same frame agree.
    if (axis == RectAxis::Horizontal) {
        // The pivot's place does not depend on the size, so the stored transforms stay valid and
        // only the rectangle around the pivot changes.
        rect_.x = -pivot.x * size;
        rect_.w = size;
    } else {
        rect_.y = -pivot.y * size;
        rect_.h = size;
    }
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

void RectTransform::LayOutAlone() {
    if (laying_) return; // a cycle cannot happen in a tree, but a half-built one is no place to recurse
    laying_ = true;
    Object* p = object().Parent();
    RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    Canvas* own = GetComponent<Canvas>();
    if (own && own->IsRoot()) {
        // A root canvas has its origin at the bottom-left corner instead of the pivot; its own
        // anchors, pivot and sizeDelta play no part.
        Vec2 size = own->Size();
        SetComputed({0, 0, size.x, size.y}, {}, own->CanvasToScreen(), own, 0);
    } else if (prt) {
        Rect pr = prt->LocalRect(); // works the parent out first
        // toScreen_ is canvasToScreen * toCanvas_, so multiplying by the inverse of toCanvas_
        // gives back the canvas-to-screen map, which is not stored.
        Compute(pr, prt->toCanvas_, prt->toScreen_ * prt->toCanvas_.Inverse(), prt->canvas_.Get(), 0);
    } else {
        Compute({}, {}, {}, nullptr, 0);
    }
    laying_ = false;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    EnsureLaidOut();
    const Rect& r = rect_;
    return {toScreen_.Apply({r.x, r.y}), toScreen_.Apply({r.x, r.y + r.h}),
            toScreen_.Apply({r.x + r.w, r.y + r.h}), toScreen_.Apply({r.x + r.w, r.y})};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    EnsureLaidOut();
    const Rect& r = rect_;
    return {toCanvas_.Apply({r.x, r.y}), toCanvas_.Apply({r.x, r.y + r.h}),
            toCanvas_.Apply({r.x + r.w, r.y + r.h}), toCanvas_.Apply({r.x + r.w, r.y})};
}

Rect RectTransform::ScreenRect() const {
    auto c = ScreenCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // A rotation can put any corner at an extreme, so all four are compared.
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    EnsureLaidOut();
    // A zero scale has no inverse: nothing is inside a collapsed rectangle.
    float det = toScreen_.a * toScreen_.d - toScreen_.b * toScreen_.c;
    if (std::abs(det) < 1e-12f) return false;
    return rect_.Contains(ScreenToLocal(screen));
}

void RectTransform::Compute(const Rect& parent, const Affine& parentToCanvas, const Affine& canvasToScreen,
                            Canvas* canvas, uint64_t frame) {
    Vec2 amin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 amax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vec2 size{amax.x - amin.x + sizeDelta.x, amax.y - amin.y + sizeDelta.y};
    // Stretched (anchors 0 and 1) over a parent from x -400 to 400 with sizeDelta.x = -20 and
    // pivot 0.5, the width is 780, the pivot lands at anchoredPosition.x and rect_.x is -390.
    Vec2 pivotAt = amin + Vec2{(amax.x - amin.x) * pivot.x, (amax.y - amin.y) * pivot.y} + anchoredPosition;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Object& o = object();
    parentToCanvas_ = parentToCanvas;
    toCanvas_ = parentToCanvas * Affine::TRS(pivotAt, o.LocalRotation(), o.LocalScale());
    toScreen_ = canvasToScreen * toCanvas_;
    if (canvas_.Get() != canvas) canvas_ = Handle<Canvas>(canvas);
    layoutFrame_ = frame;
    // ScrollRect::Bounds subtracts this from the current anchoredPosition to find moves made since
    // the layout.
    laidOutPosition_ = anchoredPosition;
}

void RectTransform::SetComputed(const Rect& rect, const Affine& toCanvas, const Affine& canvasToScreen,
                                Canvas* canvas, uint64_t frame) {
    rect_ = rect;
    parentToCanvas_ = {};
    toCanvas_ = toCanvas;
    toScreen_ = canvasToScreen * toCanvas;
    if (canvas_.Get() != canvas) canvas_ = Handle<Canvas>(canvas);
    layoutFrame_ = frame;
    laidOutPosition_ = anchoredPosition;
}

const RectTransform::Siblings& RectTransform::UiSiblings() {
    auto comps = object().Components();
    const Component* last = comps.empty() ? nullptr : comps.back().get();
    // The component count and the last component are the cache key; a match spares the
    // dynamic_casts.
    if (comps.size() == siblingCount_ && last == siblingLast_) return siblings_;
    siblings_ = {};
    for (auto& c : comps) {
        Component* p = c.get();
        // The first component of each kind wins.
        if (!siblings_.graphic) siblings_.graphic = dynamic_cast<Graphic*>(p);
        if (!siblings_.group) siblings_.group = dynamic_cast<CanvasGroup*>(p);
        if (!siblings_.mask) siblings_.mask = dynamic_cast<RectMask*>(p);
        if (!siblings_.layout) siblings_.layout = dynamic_cast<VerticalLayoutGroup*>(p);
        if (!siblings_.fitter) siblings_.fitter = dynamic_cast<ContentSizeFitter*>(p);
        if (!siblings_.canvas) siblings_.canvas = dynamic_cast<Canvas*>(p);
    }
    siblingCount_ = comps.size();
    siblingLast_ = last;
    return siblings_;
}

SB_COMPONENT(RectTransform) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace engine
