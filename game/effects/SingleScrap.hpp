#pragma once
// One falling piece of a crumbling tile: a small random spin, `timeAlive` s of lying, then the
// fade of FadeOuter, which destroys it.
#include "game/effects/FadeOuter.hpp"

namespace engine {
class Rigidbody2D;
}

namespace game {

class SingleScrap : public FadeOuter {
public:
    engine::Handle<engine::Rigidbody2D> body;
    float timeAlive = 5;
    float torqueRange = 0.1f;

    /// Drops the piece at `pos`.
    void Bang(engine::Vec3 pos);

private:
    engine::Routine Wait();
};

} // namespace game
