#pragma once
// A screen-space UI surface: its object's subtree of rect transforms is laid out over the whole
// screen and drawn after the world, in sibling order (later siblings on top). Canvases draw in
// ascending sortOrder; the topmost (highest sortOrder) gets pointers first.
//
// Disabling the canvas hides it and switches its input off; switching off only hitTesting keeps it
// drawn but lets pointers pass (to lower canvases and the world). Either releases every button it
// holds, so a held on-screen button never stays pressed.
//
// A Canvas below another canvas is part of that one: disabling it hides its subtree, its sortOrder
// and hitTesting are not used.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    int sortOrder = 0;
    /// Pointers reach this canvas's controls (the graphic raycaster's switch).
    bool hitTesting = true;

    /// Switches hit testing; switching it off releases the buttons held through this canvas.
    void SetHitTesting(bool on);
    bool HitTesting() const { return hitTesting; }
    /// Enabled, active and with hit testing on.
    bool ReceivesInput() const { return IsActiveAndEnabled() && hitTesting; }

    /// Screen pixels per canvas unit (from a CanvasScaler on the same object, else 1).
    float ScaleFactor() const;
    /// The canvas size in canvas units (the screen size over the scale factor).
    Vec2 Size() const;
    /// Canvas units (origin bottom-left, y up) to screen pixels (origin top-left, y down).
    Affine CanvasToScreen() const;
    /// True for a canvas with no canvas above it in the hierarchy.
    bool IsRoot() const;
    /// The root canvas this canvas belongs to (itself when it is a root).
    Canvas* RootCanvas();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace engine
