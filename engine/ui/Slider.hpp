#pragma once
// A horizontal slider from minValue (left) to maxValue (right): pressing or dragging sets the value
// at the pointer. The fill rectangle's right anchor and the handle's anchors follow the value.
// onValueChanged passes the new value to every target without a constant argument.
#include <functional>

#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    /// Stretched from the left to the value (its anchorMax.x follows the value).
    Handle<RectTransform> fillRect;
    /// Pinned at the value (both its x anchors follow it).
    Handle<RectTransform> handleRect;
    EventList onValueChanged;
    std::function<void(float)> onValueChangedHandler;

    /// Sets the value (clamped, rounded with wholeNumbers); notifies when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Value() const { return value; }
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float f);

    bool HandlesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;

    void Awake() override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screen);
};

} // namespace engine
