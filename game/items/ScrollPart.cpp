/*
 * Completes the level when collected, and switches a hidden scroll off at its start.
 */
#include "game/items/ScrollPart.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "game/items/LevelCounters.hpp"
#include "game/level/GameMaster.hpp"

namespace game {

SB_COMPONENT(ScrollPart) {
    t.Base<Item>();
    t.Field("hidden", &ScrollPart::hidden);
}

void ScrollPart::Start() {
    // Runs first so that the relay is bound before the object may go inactive.
    Item::Start();
    if (hidden) object().SetActive(false);
}

void ScrollPart::OnCollect(engine::Collider2D&) {
    LevelCounters::LevelComplete();
}

} // namespace game
