#include "game/core/PlayAt.hpp"

#include "engine/core/Object.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace game::Utils {

void PlayAt(engine::ParticleSystem* ps, engine::Vec2 position, bool withChildren) {
    if (!ps) return;
    ps->object().SetPosition(position);
    // Restarted, so a second hit bursts again even while the first burst's cycle runs; particles
    // already out live on where they were.
    ps->Stop(withChildren);
    ps->Play(withChildren);
}

} // namespace game::Utils
