/*
 * Registers RectMask, a marker component without fields of its own.
 */
#include "engine/ui/RectMask.hpp"

#include "engine/core/Registry.hpp"

namespace engine {

SB_COMPONENT(RectMask) {}

} // namespace engine
