#pragma once
// The ghost of the best run of a numbered level. While the level runs, the hero's place, animation
// state and facing are sampled GhostRun::kSampleRate times a second of level time into room made at
// the start (nothing is allocated per frame). When the level is completed faster than the kept run
// (or none is kept, or it cannot be read), this run becomes the kept one in the data folder.
//
// When a kept run is there and the ghost is switched on (the device settings' "ghost", on unless
// 0), a translucent copy of the hero's picture plays it alongside the hero, at the same level time,
// moved smoothly between samples, animated by the same animator controller; it goes when the kept
// run ends. A ghost file that is missing, damaged or cut short is no ghost (said once on the log).
#include <nlohmann/json.hpp>

#include "engine/core/Assets.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/level/GhostRun.hpp"

namespace engine {
class Animator;
class Object;
} // namespace engine

namespace game {

class BestRunGhost : public engine::Component {
public:
    static constexpr const char* kSettingKey = "ghost";
    static inline engine::SceneInstance<BestRunGhost> Instance;

    /// The ghost's look: a Body child with a SpriteRenderer (tinted translucent) and an Animator.
    engine::TemplateRef ghostPrefab{"templates/level/ghost.json"};

    /// The ghost is shown (the device setting; on by default).
    static bool Enabled();
    static void SetEnabled(bool on);

    /// The kept run (null when there is none usable).
    const GhostRun* Kept() const { return kept_ ? &best_ : nullptr; }
    /// The ghost object while it shows (null otherwise).
    engine::Object* GhostObject() const;
    /// The "ghost" section of the run report: where the ghost is now, or null.
    static nlohmann::ordered_json Report();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MakeGhost();
    void Sample(float t);
    void Play(float t);
    void KeepIfBest();

    GhostRun best_, run_;
    bool kept_ = false;
    bool recording_ = true;
    bool done_ = false; // the level ended: nothing more is sampled
    size_t nextSample_ = 0;
    engine::Handle<engine::Object> ghost_;
    engine::Handle<engine::Animator> ghostAnimator_, heroAnimator_;
    int lastState_ = -1;
    engine::Vec2 screen_; // the ghost's place on the screen in the last frame
};

} // namespace game
