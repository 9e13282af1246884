#pragma once
// The characters section of the information window: a card for each hero of the configuration
// whose portrait is in the assets (a hero whose art is not drawn yet has no card), in the
// configuration's order, one under another. A card shows the portrait, the hero's name (key: its
// id) and its description (key: id + "_desc"), both following a language change.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class Configuration;

class UIInfoHeroList : public engine::Component {
public:
    // --- authored
    engine::TemplateRef cardPrefab;
    int columns = 2;
    engine::Vec2 cell{520, 220}; ///< canvas units a card takes, gap included

    /// Cards made, by hero id, in order ("rufo,mira").
    const std::string& Shown() const { return shown; }

    void Awake() override;

private:
    void Fill(const Configuration& config);
    std::string shown;
};

} // namespace game
