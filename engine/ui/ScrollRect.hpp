#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport (own rectangle when none is
// set), along the enabled axes. After a drag the content glides on with its release velocity, which
// decays by decelerationRate per second; past an end it springs back (Elastic, in about `elasticity`
// seconds), or stops at the end (Clamped). A drag of more than a few pixels takes the pointer from a
// button inside, so scrolling never clicks. Runs on real time (it scrolls while the game is paused).
//
// Normalised position: 0 shows the content's left / bottom end, 1 its right / top end.
#include <functional>

#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Selectable {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the content takes to spring back from past an end.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Fraction of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    /// Called with the normalised position whenever the content moved ([x, y] to event targets).
    EventList onValueChanged;
    std::function<void(Vec2)> onValueChangedHandler;

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    /// Canvas units per second of the content.
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }
    /// The viewport used (the own rectangle when none is set).
    RectTransform* Viewport() const;

    bool HandlesPress() const override { return false; }
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnEndDrag(const UiPointerEvent& e) override;
    void ReleaseAll() override;

    /// One frame of gliding and springing (`dt` real seconds); the event system calls it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Content and viewport boxes in the viewport's frame (content moved since the layout included).
    bool Bounds(Rect& view, Rect& contentBox);
    /// How far the content must move (viewport frame) to be back within its ends.
    Vec2 Offset(const Rect& view, const Rect& contentBox, Vec2 extra) const;
    /// Moves the content by `delta` in the viewport's frame.
    void MoveContent(Vec2 delta);
    Vec2 ViewportPoint(Vec2 screen);
    void Notify();

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 dragStartPointer_{}, dragStartContent_{};
    Vec2 prevPosition_{};
    bool havePrev_ = false;
    Vec2 lastNotified_{-1e9f, -1e9f};
};

} // namespace engine

SB_ENUM_NAMES(engine::MovementType, "Unrestricted", "Elastic", "Clamped");
