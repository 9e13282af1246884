#include "game/mechanisms/ObstaclesCollide.hpp"

#include "engine/core/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(ObstaclesCollide) {
    t.Field("playerLayer", &ObstaclesCollide::playerLayer);
    t.Field("damage", &ObstaclesCollide::damage);
}

void ObstaclesCollide::OnCollide() { HurtHero(); }

void ObstaclesCollide::HurtHero() const {
    if (GameMaster* gm = GameMaster::Instance) gm->HitPlayer(damage);
}

// Enter counts as the first step of staying: a body that touches for a single step is hurt too.
void ObstaclesCollide::OnTriggerEnter2D(engine::Collider2D& other) { OnTriggerStay2D(other); }

void ObstaclesCollide::OnTriggerStay2D(engine::Collider2D& other) {
    if (!playerLayer.Contains(other.object().layer())) return;
    OnCollide();
}

} // namespace game
