/*
 * Redraws a tile object from its world's sheet at Awake: the renderer's sprite and, on a crumbling
 * tile, each stage picture. SceneWorld settles the world number, also for WorldLook, and InWorld
 * replaces the sheet at the front of a path.
 */
#include "game/level/WorldTiles.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/Resources.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "game/level/DecrepitTile.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(WorldTiles) { t.Field("from", &WorldTiles::from); }

int WorldTiles::LevelWorld() const {
    return SceneWorld(world());
}

int WorldTiles::SceneWorld(engine::World& scene) {
    int w = 0, level = 0;
    GameMaster::IdentifyLevel(scene.ActiveSceneName(), w, level);
    engine::SceneProperties* props = engine::SceneProperties::Current();
    if (!props) props = scene.FindObjectOfType<engine::SceneProperties>(true);
    // The property wins over the number read from the scene name, which serves as its default. The
    // last line lifts 0 to 1.
    if (props) w = props->GetInt("backdropWorld", w);
    return std::max(w, 1);
}

std::string WorldTiles::InWorld(const std::string& path, int w) const {
    const std::string sheet = "sprites/tiles/world" + std::to_string(w) + ".svg";
    // An empty `from` would match every path and put the sheet's name in front of it, so it
    // changes nothing.
    if (from.empty() || path.compare(0, from.size(), from) != 0 || !engine::Resources::Find(sheet)) return path;
    return sheet + path.substr(from.size());
}

void WorldTiles::Awake() {
    const int w = LevelWorld();
    if (w == 1) return;
    if (auto* r = GetComponent<engine::SpriteRenderer>()) {
        const std::string path = InWorld(r->sprite.path, w);
        if (path != r->sprite.path) r->SetSprite(engine::AssetRef<engine::Sprite>(path));
    }
    if (auto* tile = GetComponent<DecrepitTile>())
        for (auto& stage : tile->spites) stage = engine::AssetRef<engine::Sprite>(InWorld(stage.path, w));
}

} // namespace game
