#pragma once
// The hero's health bar: the fill's width slides (0.4 s at the default speed, on game time) to the
// share of hit points left. At first activation it gives the hero its maximum health from the profile.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class Health;

class Lifebar : public engine::Component {
public:
    engine::Handle<engine::RectTransform> valueImage;
    /// Slide progress per second.
    float slideSpeed = 2.5f;

    /// Starts a slide towards the share of `health` left (a running slide goes on; the latest ends last).
    void Change(const Health& health);
    float MaxWidth() const { return maxWidth; }
    float Width() const;

    void Start() override;

private:
    engine::Routine Slide(float target);
    float maxWidth = 0;
};

} // namespace game
