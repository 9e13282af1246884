#pragma once
// The game's records are read with the engine's checked-JSON reader.
#include "engine/core/JsonFields.hpp"

namespace game {
using engine::JsonFields;
} // namespace game
