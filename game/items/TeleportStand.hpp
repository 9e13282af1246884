#pragma once
// The exit of a normal level: a pedestal with a scroll over it. When the living hero steps on, the
// scroll fades, the level-complete tune plays, and `timeScrollActivation` seconds later the controls
// go to sleep and the hero fades out, which completes the level. If the hero dies or is reborn
// before the level completes, the stand re-arms (scroll back, trigger on, controls awake), so the
// exit keeps working; a dead hero never sets it off.
#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

class PlayerController;

class TeleportStand : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::SpriteRenderer> scroll;   ///< the picture over the stand that fades
    engine::Handle<engine::BoxCollider2D> boxCollider; ///< the trigger area (this object's when empty)
    engine::Handle<engine::SpriteRenderer> stand;    ///< shows `activeSprite` while reached (may be empty)
    engine::AssetRef<engine::Sprite> activeSprite;
    float timeScrollActivation = 1; ///< seconds between reaching the stand and the hero's fade-out
    float scrollFadeTime = 0.5f;

    /// Waiting for the hero (false from the touch until a re-arm).
    bool Armed() const { return armed; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine WaitRoutine(PlayerController* hero);
    engine::Routine ScrollFade();
    void Rearm();

    engine::BoxCollider2D* trigger = nullptr;
    engine::AssetRef<engine::Sprite> idleSprite;
    engine::RoutineId scrollRoutine = 0;
    bool armed = true;
};

} // namespace game
