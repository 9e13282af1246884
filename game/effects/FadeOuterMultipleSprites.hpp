#pragma once
// Fades every sprite on the object and below it to transparent (once per frame), then calls
// OnComplete once.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FadeOuterMultipleSprites : public engine::Component {
public:
    /// Alpha lost per second (0.5 s fade by default).
    float fadeOutSpeed = 2;
    /// Called once the sprites are fully transparent.
    std::function<void()> OnComplete;

    /// Starts the fade; the sprites turn white (keeping only the fading alpha) at its first frame.
    void Launch() { StartRoutine(FadeOut()); }
    engine::Routine FadeOut();
    void Awake() override;

private:
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites_;
};

} // namespace game
