#pragma once
// What hurts: a thrown axe, a bumped brick, the shield, a hazard, an arrow (a stomp has no source
// object, only its kind). An enemy (or the hero)
// that a source touches asks it through Strike() how much damage it takes; the source may react
// (an axe rebounds and stops) or no longer hurt (an axe that has already struck).
#include <functional>

#include "engine/core/Component.hpp"

namespace game {

enum class DamageKind { Axe, Brick, Shield, Hazard, Arrow, Stomp };

class DamageSource : public engine::Component {
public:
    // --- authored
    DamageKind kind = DamageKind::Hazard;
    float damage = 1;

    /// Set by the source's owner: runs at each strike; false when the source no longer hurts.
    std::function<bool()> onStrike;

    /// The damage dealt by striking now: 0 when the source no longer hurts.
    float Strike() {
        if (onStrike && !onStrike()) return 0;
        return damage;
    }
};

} // namespace game
