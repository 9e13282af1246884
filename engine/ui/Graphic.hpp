#pragma once
// The base of everything a canvas draws (images, texts). A graphic draws into its object's
// RectTransform; the colour multiplies the picture, and a control's tint (a button's pressed or
// disabled colour) and the CanvasGroup alphas above multiply it again. Pointers hit the topmost
// graphic with raycastTarget on.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class DrawContext;
class RectTransform;

/// Where a graphic draws this frame: `frame` maps a pixel frame (y down, screen pixels at unit scale)
/// to the screen, `rect` is the graphic's rectangle in that frame.
struct UiDrawArgs {
    Affine frame;
    Rect rect;
    float scale = 1; ///< screen pixels per canvas unit
    float alpha = 1; ///< product of the CanvasGroup alphas above
};

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Pointers stop at this graphic (and reach the controls above it in the hierarchy).
    bool raycastTarget = true;

    /// The colour set by a control's transition (white when none).
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// color x tint x alpha.
    Color DrawColor(float alpha) const;
    /// The RectTransform of the object (null when it has none).
    RectTransform* GetRect() const;

    virtual void Draw(DrawContext& ctx, const UiDrawArgs& args) = 0;

private:
    Color tint_ = Color::White();
};

} // namespace engine
