#include "game/items/LevelCounters.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PlayerData.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/items/Item.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(LevelCounters) {
    t.Order(-190);
    t.Field("coinPrefab", &LevelCounters::coinPrefab);
    t.Field("healthVitalPrefab", &LevelCounters::healthVitalPrefab);
    t.Field("weightPrefab", &LevelCounters::weightPrefab);
    t.Field("shieldPrefab", &LevelCounters::shieldPrefab);
    t.Field("speedsPrefab", &LevelCounters::speedsPrefab);
    t.Field("magnetPrefab", &LevelCounters::magnetPrefab);
}

LevelCounters* LevelCounters::Instance = nullptr;

void LevelCounters::Awake() { Instance = this; }

void LevelCounters::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelCounters::CoinGet(bool statistical) {
    PlayerData* p = DataManager::PlayerData();
    if (p) {
        ++p->coins;
        ++p->collectedCoins;
    }
    if (statistical) ++coinsCollected;
    if (onCoinsChanged) onCoinsChanged(p ? p->coins : 0);
}

void LevelCounters::HealPlayer(float value) {
    PlayerController* hero = GameMaster::Instance ? GameMaster::Instance->PlayerHero() : nullptr;
    Health* h = hero ? hero->health() : nullptr;
    if (!h)
        if (engine::Object* o = world().FindWithTag("Player")) h = o->GetComponent<Health>();
    if (h && !h->isCompletelyHealthy()) h->Heal(value);
}

void LevelCounters::GainExpa(int points) {
    if (PlayerData* p = DataManager::PlayerData()) p->expaPoints += points;
    expaGained += points;
    if (onExpaGained) onExpaGained(points);
}

void LevelCounters::CountBrokenBrick() {
    if (PlayerData* p = DataManager::PlayerData()) ++p->brokenBricks;
    ++bricksBroken;
}

void LevelCounters::ProjectilesSetQuantity(int quantity) {
    projectiles = quantity;
    if (onProjectilesChanged) onProjectilesChanged(quantity);
}

void LevelCounters::LevelComplete() {
    if (GameMaster::Instance) GameMaster::Instance->LevelComplete();
}

Item* LevelCounters::CreateBonusItem(BonusType type) {
    const engine::TemplateRef* t = nullptr;
    switch (type) {
    case BonusType::COIN: t = &coinPrefab; break;
    case BonusType::HEALTH: t = &healthVitalPrefab; break;
    case BonusType::WEIGHT: t = &weightPrefab; break;
    case BonusType::SHIELD: t = &shieldPrefab; break;
    case BonusType::SPEEDS: t = &speedsPrefab; break;
    case BonusType::MAGNET: t = &magnetPrefab; break;
    default: return nullptr;
    }
    if (t->empty()) return nullptr;
    engine::Object* o = world().Instantiate(*t, engine::Vec3{}, 0);
    return o ? o->GetComponent<Item>() : nullptr;
}

} // namespace game
