/*
 * Moves a cloud sideways each frame and wraps it against measures that Measure caches at start. A
 * later change of sprite, scale or camera goes unnoticed until Measure runs again.
 */
#include "game/map/MapCloud.hpp"

#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(MapCloud) {
    t.Field("speedX", &MapCloud::speedX);
}

void MapCloud::Measure() {
    const float scaleX = object().LocalScale().x;
    spriteWidth = 0;
    spriteAnchorX = 0.5f;
    if (auto* r = object().GetComponent<engine::SpriteRenderer>()) {
        const engine::Sprite* s = r->GetSprite();
        const float unscaled = r->DrawnSize().x;
        spriteWidth = unscaled * std::abs(scaleX);
        if (s && unscaled > 0) {
            // Pivot share from the left edge of the picture; a mirrored picture has it from the right.
            float anchor = s->PivotPixels().x / (unscaled * s->PixelsPerUnit());
            // Two mirrors cancel out, so the share is turned round only when exactly one of flipX
            // and a negative scale applies: 0.25 then becomes 0.75.
            if (r->flipX != (scaleX < 0)) anchor = 1 - anchor;
            spriteAnchorX = anchor;
        }
    }
    if (engine::Camera* cam = engine::Camera::Main()) {
        screenHalfWidth = cam->orthographicSize * cam->Aspect();
        screenCenterX = cam->object().Position().x;
    }
}

void MapCloud::Update() {
    engine::Vec3 p = object().Position();
    p.x += velocity.x * speedX * engine::Time::Delta();
    const float dx = velocity.x * speedX;
    const float left = screenCenterX - screenHalfWidth, right = screenCenterX + screenHalfWidth;
    // Only the edge ahead is tested, so a cloud just placed beyond the other one is not sent back.
    // With edges at -10 and 10, width 4 and anchor 0.5, passing -12 puts it at 12.
    if (dx < 0 && p.x + spriteWidth * (1 - spriteAnchorX) < left)
        p.x = right + spriteWidth * spriteAnchorX;
    else if (dx > 0 && p.x - spriteWidth * spriteAnchorX > right)
        p.x = left - spriteWidth * (1 - spriteAnchorX);
    object().SetPosition(p);
}

} // namespace game
