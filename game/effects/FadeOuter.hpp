#pragma once
// Fades one sprite to transparent once per physics step, then ends its object (by default it is
// destroyed; pooled users override OnComplete to give it back).
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"
#include "game/core/PooledObject.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class FadeOuter : public PooledObject {
public:
    engine::Handle<engine::SpriteRenderer> sprite;
    /// Alpha lost per second of physics time.
    float fadeOutSpeed = 2;
    /// The colour written to the sprite; only its alpha changes.
    engine::Color color = engine::Color::White();

    /// Starts the fade; the first step of it runs at once. A second Do after the end completes at once.
    void Do();
    /// Opaque again (for reuse from a pool).
    void ResetFade() { color.a = 1; }
    /// The end of the fade: destroys the object.
    virtual void OnComplete();

protected:
    engine::Routine FadeOut();
    engine::RoutineId fadeRoutine_ = 0;
};

} // namespace game
