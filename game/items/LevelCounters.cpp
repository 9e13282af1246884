/*
 * Routes reports from pick-ups and bricks to GameMaster when there is one, and otherwise does a
 * simpler version on the player data and this component's own counters. Some calls stop once
 * GameMaster has taken them, while GainExpa, CountBrokenBrick and ProjectilesSetQuantity update
 * the component in both cases. Instance is set in Awake and cleared in OnDestroy, so the static
 * calls must cope with it being null.
 */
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

void LevelCounters::Awake() {
    Instance.Set(*this);
}

void LevelCounters::OnDestroy() {
    Instance.Clear(*this);
}

void LevelCounters::CoinGet(bool statistical) {
    // When GameMaster takes the coin, coinsCollected and onCoinsChanged here stay untouched.
    if (GameMaster* gm = GameMaster::Instance) return gm->CoinGet(statistical);
    PlayerData* p = DataManager::PlayerData();
    if (p) {
        ++p->coins;
        ++p->collectedCoins;
    }
    if (LevelCounters* c = Instance) {
        if (statistical) ++c->coinsCollected;
        // The listener hears of any coin, statistical or not: with 7 coins in the profile, a
        // popped-out one reports 8 and leaves coinsCollected as it was. Without player data it
        // reports 0.
        if (c->onCoinsChanged) c->onCoinsChanged(p ? p->coins : 0);
    }
}

void LevelCounters::HealPlayer(float value) {
    if (GameMaster* gm = GameMaster::Instance) return gm->HealPlayer(value);
    engine::World* w = engine::World::Current();
    engine::Object* hero = w ? w->FindWithTag("Player") : nullptr;
    Health* h = hero ? hero->GetComponent<Health>() : nullptr;
    if (h && !h->isCompletelyHealthy()) h->Heal(value);
}

void LevelCounters::ChestGet() {
    if (GameMaster* gm = GameMaster::Instance) return gm->ChestGet();
    if (LevelCounters* c = Instance) ++c->chestsCollected;
}

bool LevelCounters::IsChestOpenInThisLevel() {
    if (GameMaster* gm = GameMaster::Instance) return gm->IsChestOpenInThisLevel();
    LevelCounters* c = Instance;
    // Calling an empty std::function throws, so an unset isChestOpen is tested first and answers
    // false.
    return c && c->isChestOpen && c->isChestOpen();
}

void LevelCounters::GainExpa(int points) {
    // The component comes first because the GameMaster branch below returns. A credit of 5 thus
    // raises expaGained and fires onExpaGained either way, while expaPoints is raised here only
    // without GameMaster.
    if (LevelCounters* c = Instance) {
        c->expaGained += points;
        if (c->onExpaGained) c->onExpaGained(points);
    }
    if (GameMaster* gm = GameMaster::Instance) return gm->GainExpa(points);
    if (PlayerData* p = DataManager::PlayerData()) p->expaPoints += points;
}

void LevelCounters::CountBrokenBrick() {
    if (GameMaster* gm = GameMaster::Instance) gm->CountBrokenBrick();
    else if (PlayerData* p = DataManager::PlayerData()) ++p->brokenBricks;
    if (LevelCounters* c = Instance) ++c->bricksBroken;
}

void LevelCounters::ProjectilesSetQuantity(int quantity) {
    if (LevelCounters* c = Instance) {
        c->projectiles = quantity;
        if (c->onProjectilesChanged) c->onProjectilesChanged(quantity);
    }
    if (GameMaster* gm = GameMaster::Instance) gm->ProjectilesSetQuantity(quantity);
}

void LevelCounters::LevelComplete() {
    // There is no fallback: without GameMaster the call does nothing.
    if (GameMaster::Instance) GameMaster::Instance->LevelComplete();
}

PlayerController* LevelCounters::PlayerHero() {
    if (GameMaster* gm = GameMaster::Instance) return gm->PlayerHero();
    engine::World* w = engine::World::Current();
    return w ? w->FindObjectOfType<PlayerController>() : nullptr;
}

Item* LevelCounters::CreateBonusItem(BonusType type) {
    // If GameMaster creates no object, the templates of this component are tried next; an object
    // without an Item on it returns null at once.
    if (GameMaster* gm = GameMaster::Instance)
        if (engine::Object* o = gm->CreateBonusItem(type)) return o->GetComponent<Item>();
    LevelCounters* c = Instance;
    if (!c) return nullptr;
    const engine::TemplateRef* t = BonusTemplate(*c, type);
    if (!t || t->empty()) return nullptr;
    engine::Object* o = c->world().Instantiate(*t, engine::Vec3{}, 0);
    return o ? o->GetComponent<Item>() : nullptr;
}

} // namespace game
