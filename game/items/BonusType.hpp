#pragma once
// What a bonus tile releases, and the one mapping of each kind to the template of its item. Whoever
// makes bonus items (the level controller, or a bare scene's LevelCounters) authors the six
// templates under the same names: coinPrefab, healthVitalPrefab, weightPrefab, shieldPrefab,
// speedsPrefab, magnetPrefab.
#include "engine/core/Registry.hpp"

namespace game {

/// Random is drawn when the tile breaks.
enum class BonusType { RANDOM = 0, COIN = 1, HEALTH = 2, WEIGHT = 3, SHIELD = 4, SPEEDS = 5, MAGNET = 6 };

/// The holder's template for `type`; null for Random or an unknown kind.
template <class Holder> const engine::TemplateRef* BonusTemplate(const Holder& holder, BonusType type) {
    switch (type) {
    case BonusType::COIN: return &holder.coinPrefab;
    case BonusType::HEALTH: return &holder.healthVitalPrefab;
    case BonusType::WEIGHT: return &holder.weightPrefab;
    case BonusType::SHIELD: return &holder.shieldPrefab;
    case BonusType::SPEEDS: return &holder.speedsPrefab;
    case BonusType::MAGNET: return &holder.magnetPrefab;
    default: return nullptr;
    }
}

} // namespace game
