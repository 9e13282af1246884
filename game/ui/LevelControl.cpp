/*
 * Passes the in-level screen's requests on to whoever can answer them at that moment. A handler
 * stored in the current world's LevelControl takes precedence, and for most calls the GameMaster
 * comes next. What remains when neither is there differs by call: a plain answer, a change of the
 * time scale, or nothing. The handlers are looked up afresh on every call, so none of them has to
 * be set before the screen starts asking.
 */
#include "game/ui/LevelControl.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/hero/Health.hpp"
#include "game/hero/PlayerController.hpp"
#include "game/level/Checkpoint.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

LevelControl& LevelControl::Current() {
    // The handlers belong to the running world; without one nothing is set (and what is set is
    // dropped at once).
    if (engine::World* w = engine::World::Current()) return w->Service<LevelControl>();
    // Static, so the reference handed back stays valid after the function returns.
    static LevelControl none;
    none = LevelControl{};
    return none;
}

namespace {
GameMaster* Gm() { return GameMaster::Instance; }
// Null both without a controller and when the controller has no hero, so callers need only one
// test.
PlayerController* TheHero() { return Gm() ? Gm()->PlayerHero() : nullptr; }
} // namespace

void LevelControl::Paused(bool p) {
    // An empty std::function tests false; calling one would throw, hence the test before each
    // handler is used.
    if (auto& h = Current().paused) h(p);
    else if (Gm()) Gm()->Paused(p);
    else engine::Time::SetScale(p ? 0.f : 1.f);
}

void LevelControl::Restart() {
    if (auto& h = Current().restart) h();
    else if (Gm()) Gm()->Restart();
}

bool LevelControl::CheckpointExists() {
    if (auto& h = Current().checkpointExists) return h();
    // The tracker is asked directly, so this answer does not depend on a GameMaster.
    return CheckpointTracker::Exists();
}

void LevelControl::RebornAtCheckpoint() {
    if (auto& h = Current().rebornAtCheckpoint) h();
    else if (Gm()) Gm()->RebornAtCheckpoint();
}

void LevelControl::RebornAtTheNearestPoint() {
    if (auto& h = Current().rebornAtTheNearestPoint) h();
    else if (Gm()) Gm()->RebornAtTheNearestPoint();
}

void LevelControl::ReturnToMap(bool completed) {
    if (auto& h = Current().returnToMap) h(completed);
    else if (Gm()) Gm()->ReturnToMap(completed);
}

void LevelControl::LoadNextLevel() {
    if (auto& h = Current().loadNextLevel) h();
    else if (Gm()) Gm()->LoadNextLevel();
}

bool LevelControl::IsItNormalLevel() {
    if (auto& h = Current().isItNormalLevel) return h();
    return !Gm() || Gm()->isItNormalLevel();
}

bool LevelControl::HeroLevelUp() {
    // The handler returns nothing, so the comma operator supplies true once it has run, and the
    // caller does not raise the profile as well.
    if (auto& h = Current().heroLevelUp) return h(), true;
    if (!Gm()) return false;
    Gm()->HeroLevelUp();
    return true;
}

bool LevelControl::HeroAlive() {
    if (auto& h = Current().heroAlive) return h();
    PlayerController* hero = TheHero();
    return hero && hero->IsAlive();
}

bool LevelControl::HeroHealthy() {
    if (auto& h = Current().heroHealthy) return h();
    PlayerController* hero = TheHero();
    // A missing hero or missing Health gives false, the same answer as for a hurt hero.
    return hero && hero->health() && hero->health()->isCompletelyHealthy();
}

void LevelControl::HealPlayer(float amount) {
    if (auto& h = Current().healPlayer) h(amount);
    else if (Gm()) Gm()->HealPlayer(amount);
}

void LevelControl::CollectProjectiles(int count) {
    if (auto& h = Current().collectProjectiles) h(count);
    else if (Gm()) Gm()->ProjectileCollect(count);
}

bool LevelControl::PutCheckpoint() {
    if (auto& h = Current().putCheckpoint) return h();
    return Gm() && Gm()->PutCheckpoint();
}

} // namespace game
