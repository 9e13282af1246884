#pragma once
// Makes copies of one template at its own place: one when it starts, then one every everySeconds
// of scaled time, counting only while the last copy is gone (onlyAfterDead) or regardless. Copies
// made by the timer fade in (from white) when they carry a FadeIn.
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class Spawn : public engine::Component {
public:
    // --- authored
    engine::TemplateRef prefab;
    float everySeconds = 5;    ///< seconds (scaled time)
    bool onlyAfterDead = true; ///< count only while the last copy no longer exists
    bool spawnOnStart = true;
    bool withFadeIn = true;    ///< copies made by the timer fade in

    // --- runtime
    float timeElapsed = 0; ///< seconds counted towards the next copy
    /// The last copy; reads as empty once it is destroyed.
    engine::Handle<engine::Object> spawnedObject;
    /// Copies made so far.
    int SpawnedCount() const { return spawned_; }

    /// Makes a copy now.
    void SpawnObject();

    void Start() override;
    void Update() override;

private:
    int spawned_ = 0;
};

} // namespace game
