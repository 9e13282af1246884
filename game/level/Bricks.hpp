#pragma once
// Breaking blocks: cells of the level's brick tile maps (brick, bonus and crumbling cells) and
// breakable objects (BonusTile, DecrepitTile). One per level (Bricks::Instance, on the level
// controller's object); the level controller's BreakTile forwards here.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneInstance.hpp"
#include "engine/core/Vector.hpp"
#include "game/items/LevelCounters.hpp"

namespace engine {
class Object;
class Tilemap;
} // namespace engine

namespace game {

class Item;
class Scraps;
template <class T> class Pool;

/// A breakable object that is not a map cell.
class IBreakableTile {
public:
    virtual ~IBreakableTile() = default;
    /// Plays the debris and removes the object; false when it was already broken (a second hit
    /// before the removal took effect), so the caller credits nothing.
    virtual bool Bang(engine::Vec2 hitPoint, engine::Vec2 hitVelocity) = 0;
    /// Experience credited for the break.
    virtual int GetExpaForBreak() const = 0;
};

/// Something standing on a block that a hit from below strikes (walking enemies).
class IHitFromBelow {
public:
    virtual ~IHitFromBelow() = default;
    virtual bool IsAlive() const = 0;
    virtual void GetHitFromBrickBelow(float damage, float forceUp) = 0;
};

class Bricks : public engine::Component {
public:
    static inline engine::SceneInstance<Bricks> Instance;
    static constexpr float offsetRDEA = 0.2f;
    /// Most hits one probe of CheckHitEnemy deals (an enemy that heals part of each hit would
    /// otherwise be hit for ever).
    static constexpr int kMaxHitsPerProbe = 16;

    // --- authored
    /// The brick map used when the struck object has no map of its own.
    engine::Handle<engine::Tilemap> bricks;
    engine::TemplateRef scrapsPrefab;
    int poolSize = 10;
    float forceUpFromBreak = 6;
    float damageFromBreak = 2;
    engine::LayerMask enemyLayer;
    engine::Vec2 cellHalfSize{0.5f, 0.5f};
    /// What a bonus cell releases, and the chance (of 99) of a power-up for RANDOM.
    BonusType cellBonusType = BonusType::COIN;
    int chanceForBonus = 15;
    /// A bonus cell, once opened, shows the tile this many ids after its own.
    int usedBonusTileOffset = 1;

    /// Breaks the block at `hitPoint` (a map cell when `tile` carries a Tilemap, else the object's
    /// IBreakableTile), plays its debris and credits experience and the profile's broken bricks.
    /// False when nothing was broken (an empty or unbreakable cell, an object already broken).
    bool BreakTile(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy);
    /// Strikes what stands on the block centred at `tilePosition`; returns the hits dealt.
    int CheckHitEnemy(engine::Vec2 tilePosition);
    /// Debris at `pos` from the next physics step.
    void TileBang(engine::Vec3 pos, engine::Vec2 hitPoint, engine::Vec2 hitVelocity);
    /// Draws the type of a RANDOM bonus: a power-up other than the magnet with chance `chance` of 99.
    static BonusType DrawBonus(int chance);
    /// Launches `item` from a block at `tilePos`: from the block itself when a solid block lies right
    /// above (within 0.5), else 0.8 higher.
    static void LaunchFromBlock(Item& item, engine::Vec2 tilePos, engine::Vec2 hitPoint);
    Pool<Scraps>* ScrapsPool() const { return poolScraps_.get(); }

    Bricks();
    ~Bricks() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Bang(engine::Vec3 pos, engine::Vec2 hitPoint, engine::Vec2 hitVelocity);
    bool BreakCell(engine::Tilemap& map, engine::Vec2 hitPoint, engine::Vec2 hitVelocity, bool checkHitEnemy);
    std::unique_ptr<Pool<Scraps>> poolScraps_;
};

} // namespace game
