/*
 * Stops the animator on OnFrame and leaves it to the Hold routine to start it again; calls that
 * come during a pause are ignored, so one pause runs at a time.
 */
#include "game/map/Flash.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Registry.hpp"

namespace game {

SB_COMPONENT(Flash) {
    t.Field("minPause", &Flash::minPause);
    t.Field("maxPause", &Flash::maxPause);
    t.Method("OnFrame", &Flash::OnFrame);
}

void Flash::Start() {
    animator = object().GetComponent<engine::Animator>();
}

void Flash::OnFrame() {
    if (!animator || paused_) return;
    animator->speed = 0;
    paused_ = true;
    // Ordering the two limits keeps the range valid when they are authored the wrong way round.
    StartRoutine(Hold(engine::Random::Range(std::min(minPause, maxPause), std::max(minPause, maxPause))));
}

engine::Routine Flash::Hold(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (animator) animator->speed = 1;
    paused_ = false;
}

} // namespace game
