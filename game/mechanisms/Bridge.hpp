#pragma once
// A tiled bridge sprite whose walkable edge is fitted to the sprite's drawn width when the level
// starts: the edge runs from the bridge's origin along its whole width.
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace game {

class Bridge : public engine::Component {
public:
    bool adjustColliderWhenStart = true;

    void Start() override;
};

} // namespace game
