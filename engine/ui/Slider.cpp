/*
 * Keeps a slider's value within its range and moves the fill and handle anchors to match. A press
 * or drag becomes a fraction of the rectangle's width, then a value, and takes the same route
 * through Set as a call from code: clean, store, update the visuals, then notify.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"

namespace engine {

// The limits are put in order first: std::clamp needs lo <= hi, and minValue may be the larger
// one.
float Slider::Clean(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    bool changed = v != value;
    // Stored before the targets run, so they read the new value. The visuals follow even without a
    // change, which Awake relies on.
    value = v;
    UpdateVisuals();
    if (!changed || !notify) return;
    onValueChanged.Invoke(Json(value));
    if (onValueChangedHandler) onValueChangedHandler(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// Also works with reversed limits: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal
// limits would divide by zero.
float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float f) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(f, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float f = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = f;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = f;
}

void Slider::SetFromPointer(Vec2 screen) {
    RectTransform* rt = GetRect();
    if (!rt || rt->LocalRect().w <= 0) return;
    Vec2 local = rt->ScreenToLocal(screen);
    Rect r = rt->LocalRect();
    SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(const UiPointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const UiPointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Awake() {
    Set(value, false);
}

SB_COMPONENT(Slider) {
    t.Base<Selectable>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
    t.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

} // namespace engine
