#pragma once
// Puts the backdrop of the level's world behind it: the template of world W (1-based, clamped into
// the list) is made when the level is built, W read from the scene name ("2-5": world 2), or from
// the map property "backdropWorld" when the scene has it (development scenes are world 1). The
// template's child named "Sky" goes under the main camera, so that it stays on screen; the other
// children (BackgroundLayer rows) stay in the world.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class LevelBackdrop : public engine::Component {
public:
    /// One backdrop template per world, in world order.
    std::vector<engine::TemplateRef> backdrops;

    /// The world whose backdrop the current scene shows (1 .. size of backdrops; 0 when empty).
    int BackdropWorld() const;

    void Awake() override;
};

} // namespace game
