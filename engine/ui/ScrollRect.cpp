/*
 * Moves a content rectangle behind a viewport by dragging, gliding and springing back. Bounds
 * expresses both rectangles in the viewport's frame; the drag handlers, Step and
 * SetNormalizedPosition work out a shift there and pass it to MoveContent, which writes the
 * content's anchoredPosition. During a drag Step measures velocity_, and once dragging_ is cleared
 * it spends that velocity. Dragging itself does not call Notify, so listeners hear of it at the
 * next Step.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Maths.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {
// How far past an end a drag pulls the content: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    float a = std::abs(overStretch);
    // Pulling 100 past the end of a view of 100 gives 1 - 1 / 1.55, about 0.355, so 35.5 units;
    // longer pulls approach viewSize.
    return (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}
// Below this speed (canvas units per second) gliding stops.
constexpr float RestSpeed = 1;
} // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRect();
}

// Fills view and box in the viewport's frame, box being the axis-aligned box around the content's
// corners. Returns false and leaves both untouched when the viewport or the content is missing.
bool ScrollRect::Bounds(Rect& view, Rect& box) {
    RectTransform* vp = Viewport();
    RectTransform* c = content.Get();
    if (!vp || !c) return false;
    view = vp->LocalRect();
    // The content as laid out, moved by what changed its position since.
    Vec2 moved = c->ParentToCanvas().ApplyVector(c->anchoredPosition - c->LaidOutPosition());
    Affine toView = vp->ToCanvas().Inverse();
    Rect r = c->LocalRect();
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vec2 p : corners) {
        // moved is a canvas vector, so it is added between the two transforms.
        Vec2 q = toView.Apply(c->ToCanvas().Apply(p) + moved);
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// The shift that closes the gap left after moving the box by extra. With the view from x 0 to 100
// and the box from 0 to 300, an extra of 20 gives o.x = -20.
Vec2 ScrollRect::Offset(const Rect& view, const Rect& box, Vec2 extra) const {
    Vec2 o{};
    if (movementType == MovementType::Unrestricted) return o;
    float minX = box.x + extra.x, maxX = box.x + box.w + extra.x;
    float minY = box.y + extra.y, maxY = box.y + box.h + extra.y;
    // Content smaller than the view sits at the left and at the top.
    if (horizontal) {
        if (minX > view.x)
            o.x = view.x - minX;
        else if (maxX < view.x + view.w)
            o.x = view.x + view.w - maxX;
    }
    if (vertical) {
        if (maxY < view.y + view.h)
            o.y = view.y + view.h - maxY;
        else if (minY > view.y)
            o.y = view.y - minY;
    }
    return o;
}

void ScrollRect::MoveContent(Vec2 delta) {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    RectTransform* vp = Viewport();
    RectTransform* c = content.Get();
    if (!vp || !c || (delta.x == 0 && delta.y == 0)) return;
    // delta is in the viewport's frame but anchoredPosition is in the content's parent frame, so
    // it is converted by way of the canvas.
    Vec2 inCanvas = vp->ToCanvas().ApplyVector(delta);
    c->anchoredPosition += c->ParentToCanvas().Inverse().ApplyVector(inCanvas);
}

Vec2 ScrollRect::ViewportPoint(Vec2 screen) {
    RectTransform* vp = Viewport();
    return vp ? vp->ScreenToLocal(screen) : screen;
}

Vec2 ScrollRect::NormalizedPosition() {
    Rect view, box;
    if (!Bounds(view, box)) return {};
    auto axis = [](float viewMin, float viewSize, float boxMin, float boxSize) {
        // Content that fits has no scroll range to divide by, so only 0 or 1 comes out.
        if (boxSize <= viewSize) return viewMin > boxMin ? 1.0f : 0.0f;
        return (viewMin - boxMin) / (boxSize - viewSize);
    };
    return {axis(view.x, view.w, box.x, box.w), axis(view.y, view.h, box.y, box.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    Rect view, box;
    if (!Bounds(view, box)) return;
    // Solves the NormalizedPosition formula for the box corner: p.x = 0.25 with a view of 100 at x
    // 0 and a box of 300 gives -50.
    Vec2 target{view.x - p.x * (box.w - view.w), view.y - p.y * (box.h - view.h)};
    MoveContent({box.w > view.w ? target.x - box.x : 0, box.h > view.h ? target.y - box.y : 0});
    velocity_ = {};
    Notify();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::OnBeginDrag(const UiPointerEvent& e) {
    Rect view, box;
    if (!IsActiveAndEnabled() || !Bounds(view, box)) return;
    dragging_ = true;
    velocity_ = {};
    // Measured from the press, so the OnDrag call below also applies the distance covered before
    // the drag began.
    dragStartPointer_ = ViewportPoint(e.pressPosition);
    dragStartContent_ = {box.x, box.y};
    OnDrag(e);
}

void ScrollRect::OnDrag(const UiPointerEvent& e) {
    Rect view, box;
    if (!dragging_ || !Bounds(view, box)) return;
    Vec2 pos = dragStartContent_ + (ViewportPoint(e.position) - dragStartPointer_);
    Vec2 now{box.x, box.y};
    Vec2 o = Offset(view, box, pos - now);
    if (movementType == MovementType::Clamped) {
        pos += o;
    } else if (movementType == MovementType::Elastic) {
        // The full correction puts the edge back on the end, then RubberDelta returns part of the
        // overshoot: 100 too far in a view of 100 ends 35.5 past it.
        pos += o;
        if (o.x != 0) pos.x -= RubberDelta(o.x, view.w);
        if (o.y != 0) pos.y -= RubberDelta(o.y, view.h);
    }
    MoveContent(pos - now);
}

void ScrollRect::OnEndDrag(const UiPointerEvent&) {
    // velocity_ is kept, since Step needs it for the glide.
    dragging_ = false;
}

void ScrollRect::ReleaseAll() {
    dragging_ = false;
}

void ScrollRect::Step(float dt) {
    Rect view, box;
    if (dt <= 0 || !Bounds(view, box)) return;
    Vec2 now{box.x, box.y};
    Vec2 o = Offset(view, box, {});
    if (!dragging_ && (o.x != 0 || o.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 pos = now;
        for (int axis = 0; axis < 2; ++axis) {
            bool on = axis == 0 ? horizontal : vertical;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? pos.x : pos.y;
            float off = axis == 0 ? o.x : o.y;
            if (!on) {
                v = 0;
            } else if (movementType == MovementType::Elastic && off != 0) {
                // v carries over from the glide, so running past an end turns smoothly into the
                // pull back.
                p = Mathf::SmoothDamp(p, p + off, v, std::max(elasticity, 1e-3f),
                                      std::numeric_limits<float>::infinity(), dt);
                if (std::abs(v) < RestSpeed) v = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, whatever the frame rate: at
                // 0.25, half a second keeps 0.5 and a whole one 0.25.
                v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::abs(v) < RestSpeed) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checked at the new position; an axis that reached an end also loses its speed.
            Vec2 c = Offset(view, box, pos - now);
            pos += c;
            if (c.x != 0) velocity_.x = 0;
            if (c.y != 0) velocity_.y = 0;
        }
        MoveContent(pos - now);
        now = pos;
    }
    if (dragging_ && inertia && havePrev_) {
        Vec2 v = (now - prevPosition_) / dt;
        // Blends in the latest speed, by 0.2 at dt 0.02 and fully from 0.1 up; a pointer held
        // still lets the velocity fade, so letting go then causes little glide.
        velocity_ = Mathf::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    prevPosition_ = now;
    havePrev_ = true;
    Notify();
}

void ScrollRect::Notify() {
    Vec2 p = NormalizedPosition();
    if (p == lastNotified_) return;
    // Stored before the callbacks run, so a handler that sets the same position again does not
    // notify in a loop.
    lastNotified_ = p;
    if (!onValueChanged.empty()) onValueChanged.Invoke(Json::array({p.x, p.y}));
    if (onValueChangedHandler) onValueChangedHandler(p);
}

void ScrollRect::OnEnable() {
    // The content may have moved while disabled; an old prevPosition_ would count as a burst of
    // speed.
    havePrev_ = false;
    UiSystem::Of(world()).Add(this);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // Cleared so that no old glide resumes when the component is enabled again.
    velocity_ = {};
    if (auto* ui = UiSystem::Find(world())) {
        ui->Forget(*this);
        ui->Remove(this);
    }
}

SB_COMPONENT(ScrollRect) {
    t.Base<Selectable>();
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
    t.Method("StopMovement", &ScrollRect::StopMovement);
    t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

} // namespace engine
