#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

Object* UiSystem::DefaultWorldPick(World&, Vec2) { return nullptr; }

} // namespace engine
