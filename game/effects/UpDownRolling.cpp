/*
 * Awake decides what advances the bob: the animator's state behaviour through its OnUpdate
 * callback, or Update when there is none. A swing interpolates from a to b while t runs from 0 to
 * 1, and both ends are rebuilt from originY and the signed amplitude.
 */
#include "game/effects/UpDownRolling.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneState.hpp"
#include "engine/core/Time.hpp"
#include "game/core/AnimatorStateUpdator.hpp"

namespace game {

SB_COMPONENT(UpDownRolling) {
    t.Field("amplitude", &UpDownRolling::amplitude);
    t.Field("dt", &UpDownRolling::dt);
    t.Method("Stop", &UpDownRolling::Stop);
}

void UpDownRolling::Awake() {
    if (auto* anim = GetComponent<engine::Animator>())
        if (auto* updator = anim->GetBehaviour<AnimatorStateUpdator>()) {
            updator->OnUpdate = [this] { UpdateUpDown(); };
            driven_ = true;
        }
}

void UpDownRolling::Start() {
    position = object().Position();
    originY = position.y;
    // The sign is shared by the whole scene: with a positive amplitude the first item starts at
    // the top, the second at the bottom.
    int& sign = engine::SceneState<NextSign>(world()).sign;
    amplitude *= static_cast<float>(sign);
    sign = -sign;
    a = originY + amplitude;
    b = originY - amplitude;
    t = 0;
    position.y = a;
    object().SetPosition(position);
}

void UpDownRolling::Update() {
    if (!driven_) UpdateUpDown();
}

void UpDownRolling::UpDown() {
    t += dt * engine::Time::Delta();
    position.y = a + (b - a) * std::clamp(t, 0.f, 1.f);
    if (t >= 1) {
        // Negating the amplitude swaps the ends: with originY 2 and amplitude 0.04, a swing from
        // 2.04 to 1.96 is followed by one from 1.96 to 2.04.
        amplitude = -amplitude;
        a = originY + amplitude;
        b = originY - amplitude;
        t = 0;
    }
    object().SetPosition(position);
}

void UpDownRolling::Reverse() {
    amplitude = std::fabs(amplitude);
    a = originY + amplitude;
    b = originY - amplitude;
    t = 0;
}

} // namespace game
