#pragma once
// A checkpoint in a level: a marker with a trigger box. The first touch by the hero activates it
// (marker switched to its active picture or animated, rays shown for a moment, the power-up sound)
// and makes it the level's active checkpoint, destroying the one active before. Placed by the level
// author or by the save-point boost at the hero's feet (then it activates at once).
#include <memory>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Animator;
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

class Checkpoint : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Animator> hammerAnimator; ///< may be empty
    std::string paramName;                          ///< the animator's bool that plays the activation
    engine::Handle<engine::SpriteRenderer> marker;  ///< shows `activeSprite` once activated (may be empty)
    engine::AssetRef<engine::Sprite> activeSprite;
    engine::Handle<engine::Object> rays;            ///< light rays shown on activation (may be empty)
    float raysLifetime = 1;                         ///< seconds before the rays fade out
    float raysFadeTime = 0.3f;

    bool Activated() const { return activated; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    engine::Routine RaysRoutine();

    engine::BoxCollider2D* boxCollider = nullptr;
    bool activated = false;
    bool counted = false;
};

/// Remembers the level's active checkpoint. It exists exactly while at least one checkpoint object
/// exists (reference-counted by them), so it goes with the level scene.
class CheckpointTracker {
public:
    /// The tracker, or null while no checkpoint exists.
    static CheckpointTracker* Instance();
    static int RefCount();
    /// Called by each checkpoint when it starts / when it is destroyed.
    static void Initialize();
    static void Release();
    /// A tracker exists and its active checkpoint is set and alive.
    static bool Exists();

    /// Makes `checkpoint` the active one; the previous active checkpoint's object is destroyed.
    void CheckIn(Checkpoint& checkpoint);
    /// x and y of the active checkpoint (call only when Exists()).
    engine::Vec2 GetActiveCheckpointPosition() const;
    Checkpoint* ActiveCheckpoint() const { return activeCheckpoint.Get(); }

private:
    engine::Handle<Checkpoint> activeCheckpoint;
};

} // namespace game
