#pragma once
// Playing a shared effect where something happened. Apart from the other Utils, which the loaders
// use without any scene engine.
#include "engine/core/Vector.hpp"

namespace engine {
class ParticleSystem;
}

namespace game::Utils {

/// Moves the effect's object to `position` (its depth kept) and plays it from the start; with
/// `withChildren` the systems below it play too. A null effect plays nothing.
void PlayAt(engine::ParticleSystem* ps, engine::Vec2 position, bool withChildren = true);

} // namespace game::Utils
