#pragma once
// What gravity does to an enemy that walks: it turns only with ground under it, it dies (and gives
// its experience) once its body is below the level's death line, and a brick that kills it drops it
// through the floor. On the walkers' templates; a flyer has none. The death line is watched every
// physics step, also while the enemy is switched off: the view box lets go of a falling walker long
// before the line when the level reaches far below the view.
#include "engine/core/Component.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Health;

class FallsOutOfLevel : public engine::Component {
public:
    bool BelowDeathLine() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody2D* body_ = nullptr;
    Health* health_ = nullptr;
};

} // namespace game
