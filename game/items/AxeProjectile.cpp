/*
 * Guards each throw with the axes left and the time since the last one, and passes the new
 * quantity to LevelCounters whenever it changes here. Start builds the pool and takes the fire
 * rate and starting quantity from the profile, if there is one.
 */
#include "game/items/AxeProjectile.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Time.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/core/Pool.hpp"
#include "game/items/Axe.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(AxeProjectile) {
    t.Field("damage", &AxeProjectile::damage);
    t.Field("projectilePrefab", &AxeProjectile::projectilePrefab);
    t.Field("offsetShootPosition", &AxeProjectile::offsetShootPosition);
    t.Field("poolSize", &AxeProjectile::poolSize);
    t.Field("quantity", &AxeProjectile::quantity);
}

AxeProjectile::AxeProjectile() = default;
AxeProjectile::~AxeProjectile() = default;

void AxeProjectile::Start() {
    // With no template or no pool size there is no pool, and Launch then refuses to throw.
    if (!projectilePrefab.empty() && poolSize > 0) pool_ = std::make_unique<Pool<Axe>>(projectilePrefab, poolSize);
    if (const PlayerData* p = DataManager::PlayerData()) {
        float speed = p->attackSpeed();
        // An attack speed of 4 gives a delay of 0.25 seconds; 0 or less keeps the default and
        // avoids the division.
        if (speed > 0) shootDelay = 1 / speed;
        quantity = p->initialPprojectiles();
    }
    LevelCounters::ProjectilesSetQuantity(quantity);
}

void AxeProjectile::Update() { timeElapsed += engine::Time::Delta(); }

bool AxeProjectile::Launch() {
    if (quantity <= 0 || timeElapsed <= shootDelay || !pool_) return false;
    float sx = object().LocalScale().x < 0 ? -1.f : 1.f;
    Axe* axe = pool_->Get(true);
    // Leaving here, before the count and the timer change, means a failed throw costs the hero
    // nothing.
    if (!axe) return false;
    engine::Vec3 p = object().Position();
    // With the offset (3, -2), a hero at (10, 5) facing left throws from (7, 3), and from (13, 3)
    // facing right.
    axe->Launch({p.x + sx * offsetShootPosition.x, p.y + offsetShootPosition.y, 0}, sx, damage);
    --quantity;
    timeElapsed = 0;
    if (PlayerData* pd = DataManager::PlayerData()) ++pd->launchedProjectiles;
    LevelCounters::ProjectilesSetQuantity(quantity);
    if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->AxeThrow());
    return true;
}

void AxeProjectile::AddQuantity(int count) {
    quantity += count;
    LevelCounters::ProjectilesSetQuantity(quantity);
}

} // namespace game
