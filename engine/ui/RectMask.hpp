#pragma once
// Clips the drawing of its object's children (and pointer hits on them) to its rectangle's screen
// box. Nested masks intersect.
#include "engine/core/Component.hpp"

namespace engine {

class RectMask : public Component {};

} // namespace engine
