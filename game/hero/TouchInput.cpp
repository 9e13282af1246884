/*
 * Integrates the two direction buttons into an axis value that is kept between calls, together
 * with the direction of the last push. The sensitivity set in Awake from the profile gives the
 * ramp's speed, and the button flags stay set until ResetButtons clears them.
 */
#include "game/hero/TouchInput.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "game/core/DataManager.hpp"

namespace game {

SB_COMPONENT(TouchInput) {
    t.Field("left", &TouchInput::left);
    t.Field("right", &TouchInput::right);
    t.Field("jump", &TouchInput::jump);
    t.Field("attack", &TouchInput::attack);
    t.Field("gravity", &TouchInput::gravity);
    t.Field("deadZone", &TouchInput::deadZone);
}

void TouchInput::Awake() {
    Instance.Set(*this);
    const PlayerData* profile = DataManager::PlayerData();
    SetSensitivity01(profile ? profile->sensitivity01 : 1.0f);
}

void TouchInput::OnDestroy() {
    Instance.Clear(*this);
}

void TouchInput::SetSensitivity01(float v) {
    sensitivity = minSensitivity + (maxSensitivity - minSensitivity) * std::clamp(v, 0.0f, 1.0f);
}

float TouchInput::HorizontalAxis() {
    float t = engine::Time::Delta();
    VirtualButton* l = left.Get();
    VirtualButton* r = right.Get();
    if (l && l->Hold()) {
        // Left wins when both are held; a push starts from 0 at the latest.
        horizontalAxis = std::clamp(horizontalAxis - sensitivity * t, -1.0f, 0.0f);
        dir = -1;
    } else if (r && r->Hold()) {
        // From -0.6, at sensitivity 5 and a 0.02 second frame, the sum is -0.5 and the clamp lifts
        // it to 0, so turning round costs no time unwinding the old push.
        horizontalAxis = std::clamp(horizontalAxis + sensitivity * t, 0.0f, 1.0f);
        dir = 1;
    } else if (horizontalAxis != 0) {
        horizontalAxis -= gravity * t * static_cast<float>(dir);
        // The fall-back keeps moving against dir, so a step past 0 must be caught or the axis
        // would run on to the other side: 0.04 less 0.06 gives -0.02, which becomes 0.
        if ((dir < 0 && horizontalAxis >= 0) || (dir > 0 && horizontalAxis <= 0)) horizontalAxis = 0;
    }
    return std::fabs(horizontalAxis) > deadZone ? horizontalAxis : 0.0f;
}

void TouchInput::ResetButtons() {
    for (auto* h : {&left, &right, &jump, &attack})
        if (VirtualButton* b = h->Get()) b->ResetStates();
}

} // namespace game
