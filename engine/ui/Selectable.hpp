#pragma once
// The base of UI controls that take pointers (buttons, toggles, sliders, scroll views). The event
// system gives a pointer-down to the control above the topmost graphic under the pointer, the
// pointer-up to the control that got the down, and drags to the control above it that drags.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class RectTransform;

/// One pointer's event, in screen pixels.
struct UiPointerEvent {
    int64_t pointerId = 0;
    Vec2 position;      ///< now
    Vec2 pressPosition; ///< where it went down
    Vec2 delta;         ///< since the last drag event
};

class Selectable : public Component {
public:
    bool interactable = true;

    void SetInteractable(bool on) { interactable = on; }
    /// Interactable, enabled, active, and no CanvasGroup above switches interaction off.
    bool IsInteractable() const;

    /// Takes pointer down/up (and clicks).
    virtual bool HandlesPress() const { return true; }
    /// Takes drags (scroll views drag after a few pixels, sliders at once).
    virtual bool HandlesDrag() const { return false; }
    /// Drags start on the pointer-down rather than after a few pixels.
    virtual bool DragsAtOnce() const { return false; }

    virtual void OnPointerDown(const UiPointerEvent&) {}
    /// `click`: the pointer is still over this control (and no drag took the press).
    virtual void OnPointerUp(const UiPointerEvent&, bool /*click*/) {}
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnEndDrag(const UiPointerEvent&) {}
    /// Every pointer this control holds lets go without a click.
    virtual void ReleaseAll() {}

    RectTransform* GetRect() const;
};

} // namespace engine
