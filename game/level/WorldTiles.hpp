#pragma once
// Draws a tile object (a crumbling tile) from the level's own world's tileset: every picture of the
// object taken from the first world's sheet (`from`, "sprites/tiles/world1.svg") is taken from the
// same place of world W's sheet ("sprites/tiles/worldW.svg": the sheets share their layout), W read
// as the backdrop reads it (the scene name "4-7" is world 4, or the map property "backdropWorld").
// A world without a sheet keeps the first world's pictures.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"

namespace engine {
class World;
}

namespace game {

class WorldTiles : public engine::Component {
public:
    // --- authored
    std::string from = "sprites/tiles/world1.svg";

    /// The world of the running scene (1 when it names none).
    int LevelWorld() const;
    /// The world of the scene running in `w` (1 when it names none).
    static int SceneWorld(engine::World& w);
    /// `path` drawn from world `w`'s sheet when it is one of `from`'s pictures and that sheet exists.
    std::string InWorld(const std::string& path, int w) const;

    void Awake() override;
};

} // namespace game
