#pragma once
// Draws a hazard (a spinning blade, a fire drop) in the look of the level's own world, read as the
// crumbling tiles read it (WorldTiles): the sprite "DIR/NAME" of `look`'s renderer is drawn from
// "DIR/worldW/NAME" and its animator plays "anim/worldW/NAME" instead of "anim/NAME", each only
// where that file exists (a world without its own look keeps the first world's). The start colour of
// `particles` (the fire drop's trail) becomes particleColors[W - 1] when the list reaches that far.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Vector.hpp"

namespace engine {
class Object;
class ParticleSystem;
} // namespace engine

namespace game {

class WorldLook : public engine::Component {
public:
    // --- authored
    engine::Handle<engine::Object> look;            ///< the drawn object (empty: this one)
    engine::Handle<engine::ParticleSystem> particles; ///< optional
    std::vector<engine::Color> particleColors;      ///< by world, the first world's first

    /// `path` in world `w`'s look ("DIR/worldW/NAME" for "DIR/NAME"), or `path` itself when that
    /// file does not exist or `w` is the first world.
    static std::string InWorld(const std::string& path, int w);

    void Awake() override;
};

} // namespace game
