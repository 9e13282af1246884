#pragma once
// A full-screen image that fades scenes in and out on real time.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Image;
}

namespace game {

class Curtain : public engine::Component {
public:
    /// What happens to the curtain object when a fade ends.
    enum class After { NOTHING = 0, DISABLE = 1, DESTROY = 2 };

    /// The image faded (the one on this object when empty).
    engine::Handle<engine::Image> image;

    /// Activates the curtain and fades its image's alpha from a0 to a1 (both clamped to 0..1) over
    /// `duration` real seconds, then applies `after` and runs `onComplete`. A zero duration ends at once
    /// without touching the alpha. A new fade replaces a running one.
    void Fade(float a0, float a1, float duration, After after, std::function<void()> onComplete = {});
    bool Fading() const { return routine_ != 0; }

private:
    engine::Routine FadeRoutine(float a0, float a1, float duration, After after, std::function<void()> onComplete);
    engine::Image* GetImage();
    engine::RoutineId routine_ = 0;
};

} // namespace game

SB_ENUM_NAMES(game::Curtain::After, "NOTHING", "DISABLE", "DESTROY");
