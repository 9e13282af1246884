#pragma once
// The shield power-up's effect: a bubble that follows the hero for actionTime seconds. Meanwhile the
// hero is shielded (GameMaster::HitPlayer hurts it not) and every enemy that walks into the bubble loses 1 hit point per entry; it
// blinks through its last timeLeftBlink seconds. At most one exists (self).
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlayerController;

class ShieldEffector : public engine::Component {
public:
    /// The active shield, or null.
    static inline engine::SceneInstance<ShieldEffector> self;

    float actionTime = 10;
    float timeLeftBlink = 2;
    float oneBlinkTime = 0.1f;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    float timeElapsed = 0;
    bool isBlinking = false;

    /// Wraps the hero: shielded, the watch started, this becomes the active shield.
    void Execute();
    /// The full time again from now: a blink already started stops with the sprite shown, and the
    /// shield blinks again only in its last timeLeftBlink seconds.
    void Refresh();

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Ends the effect at once: no longer the active one, gone at the end of the frame.
    void End();
    void OnDestroy() override;

private:
    engine::Routine Watch();
    engine::Routine Blink();
    void Follow();

    engine::Handle<PlayerController> target_;
    engine::RoutineId blink_ = 0;
    float yOffset_ = 1;
};

} // namespace game
