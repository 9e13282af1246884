#pragma once
// The speed power-up's effect: the hero runs speedMultiplier times as fast for actionTime seconds
// and leaves an after-image every frequencyGeneration seconds, each fading over fadeOutDuration.
// The after-images are made once at the start. At most one exists (self).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneInstance.hpp"

namespace game {

class GhostlyTrack;
class PlayerController;

class SpeedsEffector : public engine::Component {
public:
    /// The active speed effector, or null.
    static inline engine::SceneInstance<SpeedsEffector> self;

    float speedMultiplier = 2;
    float actionTime = 10;
    float frequencyGeneration = 0.1f;
    float fadeOutDuration = 2;
    float timeElapsed = 0;
    /// fadeOutDuration / frequencyGeneration, rounded half to even: enough after-images never to run out.
    int maxTracks = 0;

    void Refresh() { timeElapsed = 0; }
    const std::vector<engine::Handle<GhostlyTrack>>& Tracks() const { return tracks_; }

    void Awake() override; // two pick-ups in one frame make one effector
    void Start() override;
    void Update() override;
    /// Ends the effect at once: no longer the active one, gone at the end of the frame.
    void End();
    void OnDestroy() override;

private:
    engine::Routine Generate();
    void Stamp(GhostlyTrack& track);

    engine::Handle<PlayerController> hero_;
    std::vector<engine::Handle<GhostlyTrack>> tracks_;
};

} // namespace game
