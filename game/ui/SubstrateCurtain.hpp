#pragma once
// The dimming layer behind an in-level window: fades its image's alpha on real time.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Image;
}

namespace game {

class SubstrateCurtain : public engine::Component {
public:
    /// Fades the image alpha from a0 to a1 over `duration` real seconds (replacing a running fade);
    /// equal alphas end at once without touching the image.
    void Fading(float a0, float a1, float duration);
    float Alpha();

private:
    engine::Routine Fade(float a0, float a1, float duration);
    engine::Image* GetImage();
    engine::Handle<engine::Image> image_;
    engine::RoutineId routine_ = 0;
};

} // namespace game
