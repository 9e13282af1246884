#pragma once
// The level-progress bar: its width follows the hero's x between the level camera's bounds (it may
// grow past full width right of the right bound). Frozen while the time scale is 0.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Object;
class RectTransform;
} // namespace engine

namespace game {

class LevelProgress : public engine::Component {
public:
    engine::Handle<engine::RectTransform> imageValue;
    /// Full bar width in canvas units.
    float maxWidth = 300;

    /// Shows the bar full.
    void Set100Percent();

    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::Object> heroTransform;
    float multiplier = 0, startPoint = 0;
};

} // namespace game
