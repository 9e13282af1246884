#pragma once
// A section of the information window that shows enemy cards (UIInfoEnemy) for a range of the enemy
// database, laid out in rows, one card for each entry whose picture is in the assets (an enemy
// whose art is not drawn yet has no card).
#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class UIInfoEnemyList : public engine::Component {
public:
    // --- authored
    engine::TemplateRef cardPrefab;
    int first = 0;                ///< first database entry
    int count = 0;                ///< entries from there (0: to the end)
    int columns = 4;
    engine::Vec2 cell{240, 300};  ///< canvas units a card takes, gap included

    /// Cards made so far.
    int Cards() const { return cards; }

    void Awake() override;

private:
    int cards = 0;
};

} // namespace game
