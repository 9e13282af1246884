#pragma once
// Switches a component on while the camera's view box overlaps this object's colliders and off when
// it leaves. Only colliders of an object tagged "MainCamera" (or a child of one) count; overlaps are
// counted, so several colliders of this object touching the view box at once switch it off only
// when the last one leaves.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class ActivatorTrigger : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Object> target; ///< the object whose component is switched (default: this)
    std::string component;                 ///< its type name (a registered base counts too)

    /// The component switched; found from target and component at creation, or set directly.
    engine::Handle<engine::Component> script;

    int Overlaps() const { return overlaps; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    static bool IsCameraView(const engine::Collider2D& other);
    int overlaps = 0;
};

} // namespace game
