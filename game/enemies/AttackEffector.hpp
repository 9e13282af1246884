#pragma once
// A zone around a boss: a trigger area that calls its owner's handlers when the hero ("Player")
// enters it, every physics step it stays, and when it leaves. An empty handler does nothing.
#include <functional>

#include "engine/core/Component.hpp"

namespace game {

class AttackEffector : public engine::Component {
public:
    using Handler = std::function<void()>;
    Handler attack; ///< every physics step the hero stays inside
    Handler exit;   ///< the hero left
    Handler enter;  ///< the hero came in

    /// The hero is inside now (entered and has not left; cleared when the zone is switched off).
    bool HeroInside() const { return inside_ > 0; }

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override { inside_ = 0; }

private:
    int inside_ = 0; // the hero may touch with more than one collider
};

} // namespace game
