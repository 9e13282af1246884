/*
 * Passes a state's updates on to a callback, if set.
 */
#include "game/core/AnimatorStateUpdator.hpp"

namespace game {

void AnimatorStateUpdator::OnStateUpdate(engine::Animator& /*animator*/) {
    if (OnUpdate) OnUpdate();
}

} // namespace game
