#pragma once
// Where pick-ups, bricks and axes report to. In a level the static calls go to the level controller
// (GameMaster::Instance); without one (tests, bare scenes) a LevelCounters component, if present,
// keeps the run's counters and does the profile's part itself.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneInstance.hpp"
#include "game/items/BonusType.hpp"

namespace game {

class Item;
class PlayerController;


class LevelCounters : public engine::Component {
public:
    static inline engine::SceneInstance<LevelCounters> Instance;

    // --- authored: the items bonus tiles release
    engine::TemplateRef coinPrefab, healthVitalPrefab, weightPrefab, shieldPrefab, speedsPrefab, magnetPrefab;

    // --- this run
    int coinsCollected = 0; ///< coins placed in the level and collected
    int chestsCollected = 0;
    int expaGained = 0;
    int bricksBroken = 0;
    int projectiles = 0; ///< the axe count last shown

    /// The player's coins changed (new total).
    std::function<void(int coins)> onCoinsChanged;
    /// The axe count to show.
    std::function<void(int quantity)> onProjectilesChanged;
    /// Experience was credited (points of this credit).
    std::function<void(int points)> onExpaGained;
    /// Whether the profile records this level's chest as opened (none: never).
    std::function<bool()> isChestOpen;

    /// Profile coins and collected coins +1; `statistical` (placed in the level) also counts for the level.
    static void CoinGet(bool statistical);
    /// Heals the hero when it is hurt.
    static void HealPlayer(float value);
    static void ChestGet();
    static bool IsChestOpenInThisLevel();
    /// Profile experience += points.
    static void GainExpa(int points);
    /// Profile brokenBricks += 1 (and the run's count).
    static void CountBrokenBrick();
    static void ProjectilesSetQuantity(int quantity);
    /// Ends the level through the level controller.
    static void LevelComplete();
    /// The level's hero (the level controller's, else the scene's), or null.
    static PlayerController* PlayerHero();
    /// A new item for the type (none for RANDOM or an unset template); the caller places and launches it.
    static Item* CreateBonusItem(BonusType type);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game

SB_ENUM_NAMES(game::BonusType, "RANDOM", "COIN", "HEALTH", "WEIGHT", "SHIELD", "SPEEDS", "MAGNET");
