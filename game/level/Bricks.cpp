/*
 * Breaks blocks, pays out for them and strikes what stands on top. BreakTile is the entry: it
 * sends map cells to BreakCell and other objects to their IBreakableTile, and counts the brick
 * only if one of them reports success. Debris goes through TileBang, which defers it to a physics
 * step, while bonus items are drawn by DrawBonus and placed by LaunchFromBlock. Those two are
 * static, so BonusTile can use them without an instance.
 */
#include "game/level/Bricks.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/tiled/Tilemap.hpp"
#include "game/core/Layers.hpp"
#include "game/core/Pool.hpp"
#include "game/effects/Scraps.hpp"
#include "game/items/Item.hpp"
#include "game/sound/SoundPlayer.hpp"
#include "game/sound/Sounds.hpp"

namespace game {

SB_COMPONENT(Bricks) {
    t.Order(-190);
    t.Field("bricks", &Bricks::bricks);
    t.Field("scrapsPrefab", &Bricks::scrapsPrefab);
    t.Field("poolSize", &Bricks::poolSize);
    t.Field("forceUpFromBreak", &Bricks::forceUpFromBreak);
    t.Field("damageFromBreak", &Bricks::damageFromBreak);
    t.Field("enemyLayer", &Bricks::enemyLayer);
    t.Field("cellHalfSize", &Bricks::cellHalfSize);
    t.Field("cellBonusType", &Bricks::cellBonusType);
    t.Field("chanceForBonus", &Bricks::chanceForBonus);
    t.Field("usedBonusTileOffset", &Bricks::usedBonusTileOffset);
}

// Defined here because the header only declares Pool and Scraps, and the unique_ptr member needs
// the complete types to destroy its pool.
Bricks::Bricks() = default;
Bricks::~Bricks() = default;

void Bricks::Awake() { Instance.Set(*this); }

void Bricks::Start() {
    if (!scrapsPrefab.empty() && poolSize > 0) poolScraps_ = std::make_unique<Pool<Scraps>>(scrapsPrefab, poolSize);
}

void Bricks::OnDestroy() {
    Instance.Clear(*this);
}

namespace {

// Returns the first component that implements I, or null; the interfaces are not components
// themselves, hence the dynamic_cast.
template <class I> I* FindInterface(const engine::Object& o) {
    for (auto& c : o.Components())
        if (auto* i = dynamic_cast<I*>(c.get())) return i;
    return nullptr;
}

engine::LayerMask MaskOf(std::initializer_list<std::string_view> names) {
    engine::LayerMask m;
    // Each known layer sets the bit of its index, so index 3 adds 8. A name the project does not
    // know adds nothing.
    for (auto n : names)
        if (int i = engine::Project::LayerIndex(n); i >= 0) m.bits |= 1u << i;
    return m;
}

} // namespace

bool Bricks::BreakTile(engine::Vec2 hitPoint, engine::Vec2 hitVelocity, engine::Object* tile, bool checkHitEnemy) {
    if (!tile) return false;
    engine::Tilemap* map = tile->GetComponent<engine::Tilemap>();
    // An object tagged Tiles that has no map of its own stands for the authored brick map.
    if (!map && tile->CompareTag("Tiles")) map = bricks.Get();
    if (map) {
        if (!BreakCell(*map, hitPoint, hitVelocity, checkHitEnemy)) return false;
    } else {
        IBreakableTile* b = FindInterface<IBreakableTile>(*tile);
        if (!b) return false;
        // Read before Bang, which asks for the object's removal.
        engine::Vec2 at = tile->Position2();
        if (!b->Bang(hitPoint, hitVelocity)) return false;
        if (checkHitEnemy) CheckHitEnemy(at);
        // Experience for a map cell is credited inside BreakCell, so only this branch does it
        // here.
        LevelCounters::GainExpa(b->GetExpaForBreak());
    }
    LevelCounters::CountBrokenBrick();
    return true;
}

bool Bricks::BreakCell(engine::Tilemap& map, engine::Vec2 hitPoint, engine::Vec2 hitVelocity, bool checkHitEnemy) {
    // A hit lands on the face of the cell it struck, and a point on a border belongs to the cell on
    // its right or above: move it a little along the hit so it lies inside the struck cell.
    engine::Vec2 inside = hitPoint + hitVelocity.Normalized() * 0.05f;
    auto cell = map.CellAt(inside);
    if (!cell || !map.HasTile(*cell)) return false;
    bool bonus = map.TileBool(*cell, "bonus");
    bool breakable = bonus || map.TileBool(*cell, "brick") || map.TileBool(*cell, "crumbling");
    if (!breakable) return false;
    if (bonus) {
        engine::TiledCell used = map.GetTile(*cell);
        // The copied cell changes only its tile id: 12 with an offset of 1 becomes 13. The signed
        // arithmetic also lets the offset be negative.
        used.gid = static_cast<uint32_t>(static_cast<int>(used.gid) + usedBonusTileOffset);
        if (!map.SetTile(*cell, used)) return false;
    } else if (!map.ClearCell(*cell)) {
        return false;
    }
    engine::Vec2 centre = map.CellCenter(*cell);
    if (checkHitEnemy) CheckHitEnemy(centre);
    TileBang(engine::Vec3(centre, 0), hitPoint, hitVelocity);
    if (bonus) {
        if (Sounds::instance) SoundPlayer::PlaySound(Sounds::instance->bonusBlock);
        BonusType type = cellBonusType == BonusType::RANDOM ? DrawBonus(chanceForBonus) : cellBonusType;
        if (Item* item = LevelCounters::CreateBonusItem(type)) LaunchFromBlock(*item, centre, hitPoint);
    }
    LevelCounters::GainExpa(bonus ? 2 : 1);
    return true;
}

int Bricks::CheckHitEnemy(engine::Vec2 p) {
    // Two upward probes start level with the block's top, a little in from each side. With the
    // default half size, a block centred at (4, 2) is probed from (4.3, 2.5) and (3.7, 2.5), each
    // reaching 0.2 up.
    const engine::Vec2 origins[2] = {{p.x + cellHalfSize.x - offsetRDEA, p.y + cellHalfSize.y},
                                     {p.x - cellHalfSize.x + offsetRDEA, p.y + cellHalfSize.y}};
    int hits = 0;
    for (auto origin : origins) {
        // The same ray is cast again after each hit, so an enemy that stays in reach is struck
        // until it dies or the limit is met. The first collider that is not a living enemy ends
        // the probe, and a wide enemy can be struck by both.
        for (int i = 0; i < kMaxHitsPerProbe; ++i) {
            auto hit = engine::Physics2D::Raycast(origin, {0, 1}, offsetRDEA, enemyLayer);
            if (!hit) break;
            // The enemy's logic sits on the parent of its collider; a collider with no parent is no enemy.
            engine::Object* parent = hit.collider->object().Parent();
            IHitFromBelow* enemy = parent ? FindInterface<IHitFromBelow>(*parent) : nullptr;
            if (!enemy || !enemy->IsAlive()) break;
            enemy->GetHitFromBrickBelow(damageFromBreak, forceUpFromBreak);
            ++hits;
        }
    }
    return hits;
}

void Bricks::TileBang(engine::Vec3 pos, engine::Vec2 hitPoint, engine::Vec2 hitVelocity) {
    if (poolScraps_) StartRoutine(Bang(pos, hitPoint, hitVelocity));
}

engine::Routine Bricks::Bang(engine::Vec3 pos, engine::Vec2 hitPoint, engine::Vec2 hitVelocity) {
    co_await engine::NextFixedStep();
    // The pool is looked up only after the wait, and nothing is shown if it has no debris to give.
    if (Scraps* s = poolScraps_ ? poolScraps_->Get(true) : nullptr) s->Bang(pos, hitPoint, hitVelocity);
}

BonusType Bricks::DrawBonus(int chance) {
    // The number is cast straight to BonusType, so reordering that enum changes what blocks
    // release. A chance of 0 leaves only COIN.
    if (engine::Random::Range(0, 99) < chance) return static_cast<BonusType>(engine::Random::Range(2, 6));
    return BonusType::COIN;
}

void Bricks::LaunchFromBlock(Item& item, engine::Vec2 tilePos, engine::Vec2 hitPoint) {
    // From just above the block's own top: a cell's outline would otherwise stop the ray at once.
    engine::Vec2 top{tilePos.x, tilePos.y + 0.51f};
    // For a block centred at y = 2 the ray runs from 2.51 to 3.01. If it meets something solid or
    // breakable the item starts at y = 2, otherwise at 2.8.
    bool blocked = bool(engine::Physics2D::Raycast(top, {0, 1}, 0.5f, MaskOf({Layers::Solid, Layers::Breakable})));
    item.Launch(blocked ? tilePos : engine::Vec2{tilePos.x, tilePos.y + 0.8f}, hitPoint);
}

} // namespace game
