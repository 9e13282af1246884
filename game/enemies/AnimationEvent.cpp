/*
 * Binds the relay's method to the name animation clips call.
 */
#include "game/enemies/AnimationEvent.hpp"

#include "engine/core/Registry.hpp"

namespace game {

SB_COMPONENT(AnimationEvent) { t.Method("OnAnimationEvent", &AnimationEvent::OnAnimationEvent); }

} // namespace game
