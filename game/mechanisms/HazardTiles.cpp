/*
 * Turns runs of hazard cells into child trigger objects, once, at Start. It scans the grid of each
 * tile map in the world row by row and stretches a run as far as the hazard property and the
 * vertical flip stay the same. Each run gets one object with a box and an ObstaclesCollide, which
 * does the hurting from then on.
 */
#include "game/mechanisms/HazardTiles.hpp"

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/tiled/Tilemap.hpp"
#include "game/core/Layers.hpp"
#include "game/mechanisms/ObstaclesCollide.hpp"

namespace game {

SB_COMPONENT(HazardTiles) {
    t.Field("height", &HazardTiles::height);
    t.Field("damage", &HazardTiles::damage);
}

namespace {
constexpr std::string_view kHazardProperty = "hazard";
constexpr std::string_view kHazardsLayer = "Hazards";
} // namespace

void HazardTiles::Start() {
    const int hazardsLayer = engine::Project::LayerIndex(kHazardsLayer);
    engine::LayerMask hero;
    // The mask keeps the shift between 0 and 31 whatever index the lookup returns; a shift by a
    // negative count would be undefined.
    hero.bits = 1u << (engine::Project::LayerIndex(Layers::Player) & 31);
    for (engine::Tilemap* map : world().FindObjectsOfType<engine::Tilemap>()) {
        const engine::TileGrid& grid = map->Grid();
        for (int row = 0; row < grid.Height(); ++row) {
            int column = 0;
            while (column < grid.Width()) {
                auto hazard = [&](int c) { return map->TileBool({c, row}, kHazardProperty); };
                if (!hazard(column)) {
                    ++column;
                    continue;
                }
                const bool upsideDown = map->GetTile({column, row}).flipV;
                int last = column;
                // A change of flip ends the run, because one box has a single offset. Hazard
                // columns 3, 4 and 5 with only 5 flipped give a box of width 2 at column 3 and one
                // of width 1 at column 5.
                while (last + 1 < grid.Width() && hazard(last + 1) &&
                       map->GetTile({last + 1, row}).flipV == upsideDown)
                    ++last;
                engine::Rect first = map->CellRect({column, row});
                const float width = static_cast<float>(last - column + 1);
                engine::Object* area = world().CreateObject("Spikes", &object());
                area->SetLayer(hazardsLayer);
                area->SetPosition(engine::Vec2{first.x, first.y});
                auto* box = area->AddComponent<engine::BoxCollider2D>();
                box->SetTrigger(true);
                box->SetSize({width, height});
                // The offset is the box's centre, with a cell counted as one unit high. At height
                // 0.5 an upright run is centred at 0.25 and covers 0 to 0.5; a flipped one is
                // centred at 0.75 and covers 0.5 to 1.
                box->SetOffset({width / 2, upsideDown ? 1 - height / 2 : height / 2});
                auto* hurt = area->AddComponent<ObstaclesCollide>();
                hurt->playerLayer = hero;
                hurt->damage = damage;
                ++areas_;
                column = last + 1;
            }
        }
    }
}

} // namespace game
