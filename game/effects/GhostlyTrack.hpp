#pragma once
// One after-image of the hero: Stamp copies the pose of each body part onto the track's own
// sprites (just behind the hero) and fades them out; then the track is free again.
#include <span>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GhostlyTrack : public engine::Component {
public:
    /// One part per body part of the hero, in the hero's order.
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
    /// Available for a new stamp.
    bool free = true;
    /// Destroy the object when the current fade ends instead of freeing it.
    bool canBeDestroyed = false;

    /// Copies the parts' poses and starts the fade. The part counts must match (false otherwise,
    /// and nothing is stamped).
    bool Stamp(std::span<engine::SpriteRenderer* const> heroSprites, float fadeOutDuration);
    void Start() override;

private:
    engine::Routine FadeOut(float fadeOutDuration);
};

} // namespace game
