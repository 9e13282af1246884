/*
 * Replaces the edge collider's points once, at start, with a flat line as wide as the sprite is
 * drawn; if either component is absent, nothing is changed.
 */
#include "game/mechanisms/Bridge.hpp"

#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace game {

SB_COMPONENT(Bridge) { t.Field("adjustColliderWhenStart", &Bridge::adjustColliderWhenStart); }

void Bridge::Start() {
    if (!adjustColliderWhenStart) return;
    auto* edge = GetComponent<engine::EdgeCollider2D>();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    if (!edge || !sprite) return;
    float w = sprite->DrawnSize().x;
    edge->SetPoints({{0, 0}, {w, 0}});
}

} // namespace game
