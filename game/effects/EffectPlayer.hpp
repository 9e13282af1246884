#pragma once
// A one-shot animated effect: plays `clipName` on its animator and destroys its object when the
// state has played to its end (or when OnEnd is invoked by name).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Animator;
}

namespace game {

class EffectPlayer : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    std::string clipName;

    /// Places the object at `position`, activates it and plays the clip from its start.
    void Play(engine::Vec3 position);
    /// Destroys the object.
    void OnEnd();

    void Update() override;
};

} // namespace game
