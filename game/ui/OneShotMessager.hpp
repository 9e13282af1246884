#pragma once
// A one-shot notice: pops up with an overshooting scale, drifts upwards, fades after lifeTime and
// removes itself, all on game time.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Text;
}

namespace game {

class OneShotMessager : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    /// Upward drift, canvas units per second.
    float speed = 1;
    float lifeTime = 2;
    float fadeoutDuration = 1;
    float scaleClosed = 0.2f;
    float upscaleDuration = 0.4f;

    /// Sets the text (and its font, when given) and starts the pop-up and the life timer.
    void Print(const std::string& message, const std::string& font);

    void Update() override;

private:
    engine::Routine Life();
};

} // namespace game
