/*
 * Collecting the item makes one box query around the camera's view and calls GetDown on the coins
 * it finds.
 */
#include "game/items/Weight.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/items/Coin.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(Weight) {
    t.Base<Item>();
    t.Field("layerMask", &Weight::layerMask);
    t.Field("areaScale", &Weight::areaScale);
}

void Weight::OnCollect(engine::Collider2D&) {
    CameraFollow* camera = GameMaster::Instance ? GameMaster::Instance->Camera() : nullptr;
    if (!camera) camera = world().FindObjectOfType<CameraFollow>();
    // The item's own pick-up area is switched off even when no camera is found.
    if (Collectable* c = collectable.Get())
        if (auto* area = c->GetComponent<engine::Collider2D>()) area->SetEnabled(false);
    if (!camera) return;
    engine::Vec2 a, b;
    camera->GetScreenArea(a, b, areaScale);
    std::vector<engine::Collider2D*> found;
    // The corners may come in either order: (-6, 4) and (6, -4) give centre (0, 0) and size 12 by
    // 8.
    engine::Physics2D::OverlapBoxAll((a + b) * 0.5f, {std::fabs(b.x - a.x), std::fabs(a.y - b.y)}, 0, found,
                                     layerMask);
    for (engine::Collider2D* c : found) {
        // The Coin component is expected on the collider's parent; other colliders are passed
        // over.
        engine::Object* parent = c->object().Parent();
        if (Coin* coin = parent ? parent->GetComponent<Coin>() : nullptr) coin->GetDown();
    }
}

} // namespace game
