#pragma once
// Corners of a mover's box shrunk by its skin width, in world space; shared by the raycast movers.
#include "engine/core/Vector.hpp"

namespace game {

struct CharacterRaycastOrigins {
    engine::Vec2 topLeft;
    engine::Vec2 bottomRight;
    engine::Vec2 bottomLeft;
};

} // namespace game
