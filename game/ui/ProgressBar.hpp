#pragma once
// A percentage bar: the bar's width is the shown share of its width at creation, the optional text
// shows the whole percent ("45%").
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ProgressBar : public engine::Component {
public:
    engine::Handle<engine::RectTransform> bar;
    engine::Handle<engine::Text> text;

    /// Shows clamp01(current / max) (max must be positive).
    void Set(float currentValue, float maxValue);
    float MaxWidth() const { return maxWidth; }

    void Awake() override;

private:
    float maxWidth = 0;
};

} // namespace game
