#pragma once
// The rectangle of a UI object inside its parent's rectangle (the canvas for a top-level element).
//
// Units are canvas units (reference pixels: the canvas scaler maps them to screen pixels), y up.
// The anchors are fractions of the parent's rectangle: equal anchors pin a point, different ones
// stretch. The pivot is a fraction of the own rectangle; anchoredPosition places the pivot relative
// to the anchor point (the anchors' rectangle at the pivot's fraction); sizeDelta is the size beyond
// the anchors' span (the size itself for pinned anchors). The object's local scale and rotation
// apply about the pivot; its local position is not used (anchoredPosition is the position).
//
// The computed values below are those of the last layout pass (before event routing and after
// LateUpdate each frame); before the first pass reaches a rectangle they are worked out on demand
// from its parents, so a component can read its size when it wakes.
#include <array>
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class RectMask;
class Selectable;
class VerticalLayoutGroup;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    /// Sets the size along one axis keeping the anchors (sizeDelta absorbs the anchors' span).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Sets both sizes keeping the anchors.
    void SetSize(Vec2 size);
    /// Pins the anchors to one point (both anchors equal).
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }

    /// The rectangle in its own frame (origin at the pivot, canvas units, y up).
    Rect LocalRect() const {
        EnsureLaidOut();
        return rect_;
    }
    Vec2 Size() const {
        EnsureLaidOut();
        return {rect_.w, rect_.h};
    }
    /// Own frame to the canvas frame (canvas units, origin bottom-left of the screen, y up).
    const Affine& ToCanvas() const {
        EnsureLaidOut();
        return toCanvas_;
    }
    /// Own frame to screen pixels (origin top-left, y down).
    const Affine& ToScreen() const {
        EnsureLaidOut();
        return toScreen_;
    }
    /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> ScreenCorners() const;
    /// The axis-aligned screen rectangle around the corners.
    Rect ScreenRect() const;
    /// The corners in canvas units (same order as ScreenCorners).
    std::array<Vec2, 4> WorldCorners() const;
    /// True when the screen point lies inside the (rotated, scaled) rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    /// A screen point in the own frame.
    Vec2 ScreenToLocal(Vec2 screen) const { return ToScreen().Inverse().Apply(screen); }
    /// The canvas this rectangle was last laid out in (null before the first layout or off-canvas).
    Canvas* GetCanvas() const { return canvas_.Get(); }
    /// Number of the last layout pass that reached this rectangle (it is shown when this is the UI's
    /// latest pass).
    uint64_t LayoutFrame() const { return layoutFrame_; }

    /// UI components on the same object (kept by the layout pass; refreshed when components change).
    struct Siblings {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        VerticalLayoutGroup* layout = nullptr;
        ContentSizeFitter* fitter = nullptr;
        Canvas* canvas = nullptr;
    };
    const Siblings& UiSiblings();

    // --- used by the layout pass
    /// Computes the rectangle inside a parent rectangle `parent` (in the parent's frame) whose frame
    /// maps to the canvas by `parentToCanvas` and the canvas to the screen by `canvasToScreen`.
    void Compute(const Rect& parent, const Affine& parentToCanvas, const Affine& canvasToScreen,
                 Canvas* canvas, uint64_t frame);
    /// Sets the computed values directly (the canvas's own rectangle).
    void SetComputed(const Rect& rect, const Affine& toCanvas, const Affine& canvasToScreen, Canvas* canvas,
                     uint64_t frame);
    /// Parent frame to the canvas, as of the last layout.
    const Affine& ParentToCanvas() const { return parentToCanvas_; }
    /// anchoredPosition at the last layout (for moves made after it).
    Vec2 LaidOutPosition() const { return laidOutPosition_; }

private:
    // Before the first layout pass: the values from the parents' (themselves worked out if needed).
    void EnsureLaidOut() const {
        if (layoutFrame_ == 0) const_cast<RectTransform*>(this)->LayOutAlone();
    }
    void LayOutAlone();
    Rect rect_{};
    Affine toCanvas_, toScreen_, parentToCanvas_;
    Handle<Canvas> canvas_;
    uint64_t layoutFrame_ = 0;
    Vec2 laidOutPosition_{};
    Siblings siblings_;
    size_t siblingCount_ = 0;
    const Component* siblingLast_ = nullptr;
    bool laying_ = false;
};

} // namespace engine
