#pragma once
// The magnet power-up's effect: an icon over the hero's head; for actionTime seconds, five times a
// second, every coin or axe whose pick-up area lies within `radius` of the hero's middle is pulled
// to the hero. Then the icon fades out. At most one exists (self).
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class FadeOuter;
class PlayerController;

class MagnetEffector : public engine::Component {
public:
    /// The active magnet, or null.
    static inline engine::SceneInstance<MagnetEffector> self;

    engine::Handle<FadeOuter> fader;
    engine::LayerMask layerMask;
    float actionTime = 5;
    float radius = 5;
    /// Pull acceleration handed to each item, units per second per physics step.
    float force = 0.2f;
    /// Height of the icon above the hero's head.
    float iconYOffset = 0.45f;
    float timeElapsed = 0;

    /// Starts on the hero: the icon follows it and the scans begin; this becomes the active magnet.
    void Execute();
    void Refresh() { timeElapsed = 0; }
    /// Centre of the search: the hero's middle.
    engine::Vec2 Center() const { return center_; }

    void Update() override;
    /// Ends the effect at once: no longer the active one, gone at the end of the frame.
    void End();
    void OnDestroy() override;

private:
    engine::Routine Scan();
    void Follow();

    engine::Handle<PlayerController> target_;
    float heroHalfHeight_ = 1;
    float iconHeight_ = 0;
    engine::Vec2 center_;
    std::array<engine::Collider2D*, 32> colliders_{};
};

} // namespace game
