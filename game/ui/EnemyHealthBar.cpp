/*
 * Scales a sprite's width by the share of hit points left, against the full width measured on
 * waking. Change sets only the width, so showing the bar is up to the caller.
 */
#include "game/ui/EnemyHealthBar.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/hero/Health.hpp"

namespace game {

SB_COMPONENT(EnemyHealthBar) {
    t.Field("sprite", &EnemyHealthBar::sprite);
}

void EnemyHealthBar::Awake() {
    if (auto* s = sprite.Get()) maxWidth = s->DrawnSize().x;
    object().SetActive(false);
}

void EnemyHealthBar::Change(const Health& health) {
    auto* s = sprite.Get();
    if (!s) return;
    // With 3 of 4 points left and a full width of 2, the bar is 1.5 wide; a maximum of 0 gives an
    // empty bar.
    const float share = health.MaxHitPoints() > 0 ? health.HitPoints() / health.MaxHitPoints() : 0;
    s->size.x = share * maxWidth;
}

void EnemyHealthBar::Update() {
    // A mirrored parent makes the world scale negative; flipping the bar's own x cancels that.
    if (object().LossyScale().x < 0) {
        engine::Vec2 s = object().LocalScale();
        object().SetLocalScale({-s.x, s.y});
    }
}

} // namespace game
