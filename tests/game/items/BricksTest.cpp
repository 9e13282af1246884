// Bricks, bonus and crumbling cells of a brick map, breakable objects, and what a hit from below
// does to what stands on a block.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/tiled/TiledScene.hpp"
#include "engine/tiled/Tilemap.hpp"
#include "game/core/Pool.hpp"
#include "game/core/SharedPools.hpp"
#include "game/effects/Scraps.hpp"
#include "game/items/Coin.hpp"
#include "game/level/BonusTile.hpp"
#include "engine/core/Templates.hpp"
#include "game/effects/SingleScrap.hpp"
#include "game/level/DecrepitTile.hpp"
#include "tests/game/items/ItemsFixture.hpp"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Local tile ids of the first world's tileset (gid = id + 1).
constexpr int kGround = 0, kBrick = 9, kBonus = 10, kBonusUsed = 11, kCrumbling = 12;

// Stands on blocks: takes the brick's hits; `healing` undoes part of each hit, as some bosses do.
class Stander : public engine::Component, public IHitFromBelow {
public:
    // A hit takes damage - healing. At 2 damage and no healing hp goes 5, 3, 1, -1, so the third
    // hit kills; with healing 2 it never falls.
    float hp = 5, healing = 0;
    int hits = 0;
    bool IsAlive() const override { return hp > 0; }
    void GetHitFromBrickBelow(float damage, float) override {
        ++hits;
        hp -= damage - healing;
    }
};
SB_COMPONENT(Stander) {}

// Writes a small Tiled map to disk and builds the scene from it, so the tests hit cells that came
// through the real map loader. The breakables are at row index 3, counted from 0 at the top, and
// Break() strikes a cell at an offset from its centre.
class BricksTest : public ItemsFixture {
protected:
    static constexpr int kW = 12, kH = 8;
    // Row 2 from the top holds the breakables; a ground tile sits right above the bonus at (6, 2).
    void SetUp() override {
        ItemsFixture::SetUp();
        std::vector<int> ground(kW * kH, 0), blocks(kW * kH, 0);
        // Layer data is row by row, and gid 0 means an empty cell, hence id + 1. The brick at (2,
        // 3) goes to index 3 x 12 + 2 = 38 as gid 10.
        auto put = [](std::vector<int>& layer, int col, int row, int id) { layer[row * kW + col] = id + 1; };
        put(blocks, 2, 3, kBrick);
        put(blocks, 3, 3, kBrick);
        put(blocks, 4, 3, kBonus);
        put(blocks, 6, 3, kBonus);
        put(blocks, 8, 3, kCrumbling);
        put(ground, 6, 2, kGround);
        // The two properties give the layer its physics layer and its tag. They differ between the
        // ground and the bricks, so each tile kind has to be put in the right one.
        auto layer = [](const char* name, const std::vector<int>& data, const char* physics, const char* tag) {
            return nlohmann::json{{"type", "tilelayer"}, {"name", name}, {"width", kW}, {"height", kH},
                                  {"x", 0}, {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", data},
                                  {"properties",
                                   {{{"name", "physicsLayer"}, {"type", "string"}, {"value", physics}},
                                    {{"name", "tag"}, {"type", "string"}, {"value", tag}}}}};
        };
        // The tileset is named by its full source path because the map file lies in the build
        // directory, where a relative path would not find it.
        nlohmann::json map = {
            {"type", "map"}, {"version", "1.8"}, {"orientation", "orthogonal"}, {"renderorder", "right-down"},
            {"width", kW}, {"height", kH}, {"tilewidth", 64}, {"tileheight", 64}, {"infinite", false},
            {"tilesets", {{{"firstgid", 1}, {"source", std::string(SB_SOURCE_DIR) + "/assets/tilesets/world1.tsj"}}}},
            {"layers", {layer("Ground", ground, "Solid", "Terrain"), layer("Bricks", blocks, "Breakable", "Tiles")}}};
        // One file per test process: ctest runs these tests side by side.
        fs::path dir = fs::path(SB_BINARY_DIR) / "test-items" / std::to_string(::getpid());
        fs::create_directories(dir);
        fs::path file = dir / "bricks.tmj";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the scene builder reads it.
        std::ofstream(file) << map.dump();
        engine::BuildTiledScene(w, file);
        bricksObject = w.FindByName("Bricks");
        ASSERT_NE(bricksObject, nullptr);
        tiles = bricksObject->GetComponent<engine::Tilemap>();
        ASSERT_NE(tiles, nullptr);
        Frames(2);
    }
    engine::CellCoord Cell(int col, int row) const {
        return {col, row}; // rows counted from the top, as in the file
    }
    engine::Vec2 Centre(int col, int row) const { return tiles->CellCenter(Cell(col, row)); }
    // Undoes the + 1 of the map data: gid 10 gives back 9, the brick, and an empty cell gives -1.
    int LocalId(int col, int row) const {
        auto t = tiles->GetTile(Cell(col, row));
        return t.Empty() ? -1 : static_cast<int>(t.gid) - 1;
    }
    // Counts the bursts of debris that are awake. The pool's unused ones are objects too, but
    // asleep.
    int BusyDebris() const {
        int n = 0;
        for (auto* s : w.FindObjectsOfType<Scraps>()) n += s->sleep ? 0 : 1;
        return n;
    }
    // The offset is in world units with y upward and a cell is one unit wide, so {0, -0.5} is the
    // middle of the lower edge, where a head strikes. The head flag tells such a hit from an
    // axe's.
    bool Break(int col, int row, engine::Vec2 offset, engine::Vec2 velocity, bool head) {
        return bricks->BreakTile(Centre(col, row) + offset, velocity, bricksObject, head);
    }

    engine::Object* bricksObject = nullptr;
    engine::Tilemap* tiles = nullptr;
};

struct BrickHitCase {
    const char* name;
    int col, row;
    // The velocity also decides which cell is meant when the point lies on a border between two.
    engine::Vec2 offset, velocity; // hit point from the cell's centre, and the hit's velocity
    bool broken;
    int tileAfter;                 // local id left in the cell, -1 for none
    // What this one hit must add to the experience points, and the awake debris and coins it must
    // leave behind.
    int expa, debris, coins;
};
void PrintTo(const BrickHitCase& c, std::ostream* os) {
    *os << c.name;
}
class BrickHits : public BricksTest, public ::testing::WithParamInterface<BrickHitCase> {};

TEST_P(BrickHits, RemoveCreditAndReleaseOnlyWhatWasReallyBroken) {
    const auto& c = GetParam();
    int bricks0 = profile->brokenBricks, expa0 = profile->expaPoints;
    EXPECT_EQ(Break(c.col, c.row, c.offset, c.velocity, true), c.broken);
    // Breaking is decided at once by the return value, but the cell shows it a little later, so
    // the map is read after a few frames.
    Frames(3);
    EXPECT_EQ(LocalId(c.col, c.row), c.tileAfter);
    EXPECT_EQ(profile->expaPoints - expa0, c.expa);
    // An opened bonus counts as a broken brick although its cell keeps a tile, so this follows the
    // return value and not the cell.
    EXPECT_EQ(profile->brokenBricks - bricks0, c.broken ? 1 : 0);
    EXPECT_EQ(counters->bricksBroken, c.broken ? 1 : 0);
    EXPECT_EQ(BusyDebris(), c.debris);
    EXPECT_EQ(static_cast<int>(w.FindObjectsOfType<Coin>().size()), c.coins);
}

// In axeOnRightEdge the point lies on the border between the brick at column 3 and the bonus at
// column 4. Moving left, the axe struck the brick, so one point and no coin are expected; picking
// the cell to the right would open the bonus for two points and a coin.
INSTANTIATE_TEST_SUITE_P(
    Cells, BrickHits,
    ::testing::Values(
        BrickHitCase{"headOnBrick", 2, 3, {0, -0.5f}, {0, 6}, true, -1, 1, 1, 0},
        // A point on a border belongs to the cell on its right: the hit from the right must still
        // find the brick it struck.
        BrickHitCase{"axeOnRightEdge", 3, 3, {0.5f, 0}, {-9, 0}, true, -1, 1, 1, 0},
        BrickHitCase{"axeOnLeftEdge", 2, 3, {-0.5f, 0.1f}, {9, 0}, true, -1, 1, 1, 0},
        BrickHitCase{"emptyCell", 5, 3, {0, -0.5f}, {0, 6}, false, -1, 0, 0, 0},
        BrickHitCase{"groundIsNoBrick", 5, 3, {0, 0.5f}, {0, -1}, false, -1, 0, 0, 0},
        BrickHitCase{"bonusReleasesACoin", 4, 3, {0, -0.5f}, {0, 6}, true, kBonusUsed, 2, 1, 1},
        BrickHitCase{"crumblingCell", 8, 3, {0, -0.5f}, {0, 6}, true, -1, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs between the hits, so the second one arrives while the map may still show the old
// tile. It must be refused all the same, or points, debris and coins would be given twice.
TEST_F(BricksTest, ABrickHitTwiceBeforeTheBreakShowsBreaksOnce) {
    int bricks0 = profile->brokenBricks, expa0 = profile->expaPoints;
    EXPECT_TRUE(Break(2, 3, {0, -0.5f}, {0, 6}, true));  // the head
    // 0.49 keeps the point inside this cell; at 0.5 it would lie on the border with the next
    // brick.
    EXPECT_FALSE(Break(2, 3, {0.49f, 0}, {-9, 0}, false)); // an axe in the same step
    EXPECT_TRUE(Break(4, 3, {0, -0.5f}, {0, 6}, true));
    EXPECT_FALSE(Break(4, 3, {-0.49f, 0}, {9, 0}, false)) << "an opened bonus is no bonus";
    Frames(3);
    EXPECT_EQ(profile->brokenBricks - bricks0, 2);
    // One point for the brick and two for the bonus.
    EXPECT_EQ(profile->expaPoints - expa0, 3);
    EXPECT_EQ(static_cast<int>(w.FindObjectsOfType<Coin>().size()), 1);
    EXPECT_EQ(BusyDebris(), 2);
}

TEST_F(BricksTest, ABonusUnderSolidGroundLaunchesFromItselfElseHigher) {
    Break(6, 3, {0, -0.5f}, {0, 6}, true);
    Break(4, 3, {0, -0.5f}, {0, 6}, true);
    // Read straight after the breaks with no frame in between, so the coins are still where they
    // started.
    auto coins = w.FindObjectsOfType<Coin>();
    ASSERT_EQ(coins.size(), 2u);
    for (Coin* c : coins) {
        // A marker and not a distance: 0 for the coin of the covered bonus at column 6, found by
        // its x, and 1 for the other. The covered one starts at its block's centre, the free one
        // 0.8 higher.
        float dx = std::fabs(c->object().Position().x - Centre(6, 3).x) < 0.5f ? 0 : 1;
        engine::Vec2 from = dx == 0 ? Centre(6, 3) : Centre(4, 3) + engine::Vec2{0, 0.8f};
        EXPECT_NEAR(c->object().Position().y, from.y, 1e-4f);
    }
}

TEST_F(BricksTest, MoreBreaksThanDebrisReuseTheOldest) {
    bricks->poolSize = 2;
    ASSERT_NE(bricks->ScrapsPool(), nullptr);
    EXPECT_TRUE(Break(2, 3, {0, -0.5f}, {0, 6}, true));
    EXPECT_TRUE(Break(3, 3, {0, -0.5f}, {0, 6}, true));
    EXPECT_TRUE(Break(8, 3, {0, -0.5f}, {0, 6}, true));
    Frames(3);
    EXPECT_EQ(BusyDebris(), 3) << "the level's pool holds 10";
}

// Adds something to stand on a brick. What counts as an enemy is a collider on the Enemies layer
// whose object has a parent, with the hit taken by the component on that parent.
class StandingOnBricks : public BricksTest {
protected:
    // An enemy whose collider (on the Enemies layer) stands on the brick's right half.
    Stander* PlaceEnemy(int col, int row, bool withParent, float healing = 0) {
        // With a parent, the collider sits on a child and the Stander on the root; without one,
        // both share a single object.
        auto* root = w.CreateObject("Enemy");
        engine::Object* body = withParent ? w.CreateObject("Body", root) : root;
        body->SetLayer(engine::Project::LayerIndex("Enemies"));
        // Up from the brick's centre: 0.5 to its top, a gap of 0.05, then 0.3, half the box's
        // height. Across, a 0.4 wide box centred at 0.3 covers 0.1 to 0.5, the right half, so a
        // probe at the brick's middle line alone would miss it.
        body->SetPosition(Centre(col, row) + engine::Vec2{0.3f, 0.5f + 0.05f + 0.3f});
        body->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.6f});
        auto* s = root->AddComponent<Stander>();
        s->healing = healing;
        // Lets the world take in the new collider before a test probes for it.
        Frames(1);
        return s;
    }
};

TEST_F(StandingOnBricks, AHeadHitStrikesTheEnemyOnTopUntilDeadAndAnAxeHitDoesNot) {
    Stander* onHead = PlaceEnemy(2, 3, true);
    Stander* onAxe = PlaceEnemy(3, 3, true);
    // The enemy takes its three hits inside this one call, as no frame runs before they are
    // counted.
    EXPECT_TRUE(Break(2, 3, {0, -0.5f}, {0, 6}, true));
    EXPECT_TRUE(Break(3, 3, {0.49f, 0}, {-9, 0}, false));
    EXPECT_FALSE(onHead->IsAlive());
    EXPECT_EQ(onHead->hits, 3) << "2 damage a hit from 5";
    EXPECT_EQ(onAxe->hits, 0);
}

TEST_F(StandingOnBricks, RepeatedHitsAreBoundedAndAColliderWithoutParentIsNoEnemy) {
    // 2 damage less 2 healing leaves hp at 5, so striking until dead would never end;
    // kMaxHitsPerProbe is what stops it.
    Stander* healer = PlaceEnemy(2, 3, true, 2); // undoes every hit
    EXPECT_EQ(bricks->CheckHitEnemy(Centre(2, 3)), Bricks::kMaxHitsPerProbe);
    EXPECT_TRUE(healer->IsAlive());
    Stander* loose = PlaceEnemy(3, 3, false);
    EXPECT_EQ(bricks->CheckHitEnemy(Centre(3, 3)), 0);
    EXPECT_EQ(loose->hits, 0);
}

// The draw is random, so it is repeated 300 times. The power-up check is a range over the enum's
// order, so moving the values of BonusType about changes what it accepts.
TEST(BonusDraw, RandomGivesCoinsOrPowerUpsButNeverTheMagnet) {
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(Bricks::DrawBonus(0), BonusType::COIN);
        BonusType t = Bricks::DrawBonus(99);
        EXPECT_GE(static_cast<int>(t), static_cast<int>(BonusType::HEALTH));
        EXPECT_LE(static_cast<int>(t), static_cast<int>(BonusType::SPEEDS));
    }
}

// Blocks that are objects of their own instead of cells in a map. BreakTile is given the struck
// object and so serves both kinds.
class BreakableObjects : public ItemsFixture {
protected:
    template <class T> T* Make(const char* name, engine::Vec2 at) {
        auto* o = w.CreateObject(name);
        o->SetPosition(at);
        o->SetLayer(engine::Project::LayerIndex("Breakable"));
        o->AddComponent<engine::BoxCollider2D>();
        auto* t = o->AddComponent<T>();
        // Set before a frame runs, so the tile has its debris template by the time it starts.
        t->scrapsPrefab = {"templates/effects/scraps.json"};
        return t;
    }
};

TEST_F(BreakableObjects, BonusTilesShareOnePoolPerTemplateWhileAnyLives) {
    // The count is static and shared by the whole program, so the test compares against the value
    // it began with.
    int live0 = BonusTile::LiveCount();
    auto* a = Make<BonusTile>("A", {0, 0});
    auto* b = Make<BonusTile>("B", {3, 0});
    Frames(1);
    // Added a frame after the others, when the pool is already there: it must join that pool and
    // raise its count to 3, not make a second one.
    auto* late = Make<BonusTile>("Late", {6, 0});
    Frames(1);
    EXPECT_EQ(BonusTile::LiveCount() - live0, 3);
    Pool<Scraps>* pool = a->ScrapsPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(b->ScrapsPool(), pool);
    EXPECT_EQ(late->ScrapsPool(), pool);
    EXPECT_EQ(SharedPools<Scraps>::RefsCount(pool), 3);
    a->bonusType = BonusType::COIN;
    EXPECT_TRUE(bricks->BreakTile({0, -0.5f}, {0, 6}, &a->object(), true));
    EXPECT_FALSE(a->Bang({0, -0.5f}, {0, 6})) << "broken once";
    // The broken tile is gone after these frames and gives up its share of the pool, taking both
    // counts from 3 to 2.
    Frames(2);
    EXPECT_EQ(BonusTile::LiveCount() - live0, 2);
    EXPECT_EQ(SharedPools<Scraps>::RefsCount(pool), 2) << "the others still use the pool";
    EXPECT_EQ(late->ScrapsPool()->Get(true) != nullptr, true);
    w.Destroy(&b->object());
    w.Destroy(&late->object());
    Frames(1);
    EXPECT_EQ(BonusTile::LiveCount(), live0);
    EXPECT_EQ(SharedPools<Scraps>::RefsCount(pool), 0);
}

TEST_F(BreakableObjects, CrumblingTileCracksByStandingAndItsLastStageAndAnAxeBreakOnce) {
    auto* t = Make<DecrepitTile>("Crumbling", {0, 0});
    // Three pictures make three stages, 0 to 2, with -1 for a whole tile. The break comes when the
    // last stage has run out.
    t->spites = {engine::AssetRef<engine::Sprite>{"sprites/effects/debris_0.svg"},
                 engine::AssetRef<engine::Sprite>{"sprites/effects/debris_1.svg"},
                 engine::AssetRef<engine::Sprite>{"sprites/effects/debris_2.svg"}};
    Frames(1);
    int bricks0 = profile->brokenBricks, expa0 = profile->expaPoints;
    // One call stands for one physics step of 0.02 s. No frames run in between, so the tile ages
    // by these calls alone.
    auto stand = [&](int steps) {
        for (int i = 0; i < steps; ++i) t->OnStayAbove();
    };
    // The timer starts at 0.45, so two steps reach 0.49 and the third, at 0.51, passes the first
    // stage's 0.5. Each later stage takes 25 steps, or 0.5 s.
    stand(2);
    EXPECT_EQ(t->currentSprite, -1);
    stand(1); // 0.45 + 3 x 0.02: a tenth of the stage time
    EXPECT_EQ(t->currentSprite, 0);
    stand(25);
    EXPECT_EQ(t->currentSprite, 1);
    stand(25);
    EXPECT_EQ(t->currentSprite, 2);
    // One step short of the last stage's 25, to show that the tile holds until the very end: 3 +
    // 25 + 25 + 25 = 78 steps, or 1.56 s.
    stand(24);
    EXPECT_FALSE(t->Broken());
    stand(1); // about 1.55 s of standing in all
    EXPECT_TRUE(t->Broken());
    // The tile has broken by itself but no frame has removed it yet. An axe arriving now is
    // refused, so it earns nothing for a tile that was already lost.
    EXPECT_FALSE(bricks->BreakTile({0, 0.49f}, {-9, 0}, &t->object(), false)) << "an axe in the same step";
    Frames(1);
    EXPECT_EQ(profile->brokenBricks, bricks0) << "crumbling by standing is no broken brick";
    EXPECT_EQ(profile->expaPoints, expa0);
}

// A hit skips the stages: an uncracked tile breaks on the first one. The second comes before any
// frame and must not be paid again.
TEST_F(BreakableObjects, AHitBreaksACrumblingTileAtOnceForOnePoint) {
    auto* t = Make<DecrepitTile>("Crumbling", {0, 0});
    Frames(1);
    int expa0 = profile->expaPoints;
    EXPECT_TRUE(bricks->BreakTile({0.49f, 0}, {-9, 0}, &t->object(), false));
    EXPECT_FALSE(bricks->BreakTile({0, -0.5f}, {0, 6}, &t->object(), true));
    Frames(2);
    EXPECT_EQ(profile->expaPoints - expa0, 1);
    EXPECT_EQ(counters->bricksBroken, 1);
}

// A scrap that falls while the tile still stands drops from under it: from its lower edge, for the
// level's crumbling tile whose origin is at its foot.
TEST_F(BreakableObjects, ACrackedTilesScrapFallsFromUnderIt) {
    engine::Object* o = w.Instantiate(engine::TemplateRef{"templates/level/crumbling_tile.json"}, {5, 2, 0});
    auto* t = o->GetComponent<DecrepitTile>();
    ASSERT_NE(t, nullptr);
    Frames(1);
    // The first crack comes at the third step, so three calls are enough. The loop stops at the
    // crack, and the bound keeps a tile that never cracks from hanging the test.
    for (int i = 0; i < 3 && t->currentSprite < 0; ++i)
        t->OnStayAbove();
    ASSERT_EQ(t->currentSprite, 0) << "the first crack";
    const auto scraps = w.FindObjectsOfType<SingleScrap>();
    ASSERT_EQ(scraps.size(), 1u);
    // No frame has run since the crack, so the scrap has not begun to fall and its height is the
    // starting one, at the tile's foot.
    EXPECT_NEAR(scraps[0]->object().Position().y, 2, 0.02f) << "the tile stands on y = 2";
    EXPECT_FALSE(t->Broken());
}

} // namespace
} // namespace game::testing
