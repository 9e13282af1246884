#include "game/map/MapSeaSides.hpp"

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/map/MapManager.hpp"

namespace game {

SB_COMPONENT(MapSeaSides) {}

void MapSeaSides::Start() {
    const auto* map = GetComponent<engine::SpriteRenderer>();
    const auto* manager = GetComponent<MapManager>();
    if (!map || !manager) return;
    const engine::AssetRef<engine::Sprite> sea("sprites/maps/sea" + std::to_string(manager->world) + ".svg");
    for (const float side : {-1.0f, 1.0f}) {
        engine::Object* o = world().CreateObject(side < 0 ? "SeaLeft" : "SeaRight");
        o->SetParent(&object(), false);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(sea);
        r->sortingLayer = map->sortingLayer;
        r->sortingOrder = map->sortingOrder - 1;
        // Both pictures are as high as the map's and share its pivot, so only x moves; they overlap
        // the map's edge a little so no seam shows between them.
        const float x = (map->DrawnSize().x + r->DrawnSize().x) * 0.5f - 0.05f;
        o->SetLocalPosition(engine::Vec3{side * x, 0, 0});
    }
}

} // namespace game
