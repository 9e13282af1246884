#pragma once
// Marks the level's invisible edges; it has no behaviour.
#include "engine/core/Component.hpp"

namespace game {

class Border : public engine::Component {};

} // namespace game
