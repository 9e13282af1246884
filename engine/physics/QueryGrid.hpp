#pragma once
// A uniform grid over the fixtures of a physics world, for the engine's own queries (rays, overlaps,
// the trigger pass). Box2D's tree answers a query in time that grows with the depth of the tree, that
// is with the number of bodies in the level, and a long merged floor run makes every node on its path
// as wide as the level. The grid answers it from the cells the query covers (a ray: the cells it
// crosses, nearest first, stopping past the nearest hit), so the cost stays flat as the level fills.
//
// Each fixture sits in the cells under a box around its shape at its body's pose, padded by kMargin.
// Cells hold only boxes inside the core: the bounds of every shape placed, except that moving bodies
// may not stretch it beyond kMaxCoreCells (static shapes, the level itself, always may). A body
// outside it (one falling for ever below the level) or a shape over very many cells is on a short
// list that every query tests, so a ray never walks far through empty cells, and a falling body
// makes no new cells once it has left the core.
// The owner re-places a fixture whenever its body may have moved (Update is cheap when the pose is
// the same). The grid only finds candidates: the exact tests stay box2d's own, on the body's
// current pose, so a candidate set that holds every touching fixture gives box2d's exact answers.
//
// Cells live in an open-addressed table that keeps every cell once made, and cell links come from a
// pool with a free list, so steady play (bodies moving among cells already met) allocates nothing.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class QueryGrid {
public:
    static constexpr uint32_t kNone = 0xffffffffu;
    /// Room around each shape's box, so that small moves need no new cells and a shape touching a
    /// point on a cell border is found from either side.
    static constexpr float kMargin = 0.1f;
    /// A query over more cells than this scans every fixture instead (huge or unbounded boxes).
    static constexpr int64_t kMaxQueryCells = 4096;
    /// A fixture over more cells than this (a trigger over a whole room, a floor as long as the level)
    /// is kept on a short list that every query tests, so that moving it costs no relinking.
    static constexpr int64_t kMaxEntryCells = 128;
    /// How far moving bodies may stretch the core, in cells.
    static constexpr int64_t kMaxCoreCells = 8192;

    explicit QueryGrid(float cellSize = 2);

    /// Adds a fixture at its body's current pose; returns its slot.
    uint32_t Insert(b2Fixture* f);
    void Remove(uint32_t slot);
    /// Re-places a fixture whose body may have moved.
    void Update(uint32_t slot);
    size_t Count() const { return live_; }

    /// Runs `f(fixture) -> bool keepGoing` once for each fixture whose padded box touches `box`.
    template <class F> void Query(const b2AABB& box, F&& f);
    /// Casts the segment p1-p2 like b2World::RayCast: the callback's return value clips the ray (a
    /// fraction), ignores the fixture (-1), or stops (0). Cells are visited nearest first, and the walk
    /// ends at the first cell beyond the current clip.
    void RayCast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2);

private:
    struct Entry {
        b2Fixture* fixture = nullptr;
        b2AABB box{};           // padded
        int32 x0 = 0, y0 = 0, x1 = -1, y1 = -1; // cells, inclusive
        uint32_t firstNode = kNone;
        uint32_t stamp = 0;
        bool placed = false;
        uint32_t listed = kNone; // place in listed_, or kNone
        b2Vec2 position{0, 0};
        float angle = 0;
        uint32_t nextFree = kNone;
    };
    struct Node {
        uint32_t entry = kNone;
        uint32_t cell = kNone; // slot in cells_
        uint32_t prev = kNone, next = kNone; // in the cell's list
        uint32_t nextOfEntry = kNone;
    };
    struct Cell {
        uint64_t key = 0;
        uint32_t head = kNone;
        bool used = false;
    };

    int32 CellOf(float v) const;
    static uint64_t Key(int32 x, int32 y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    uint32_t FindCell(uint64_t key) const;
    uint32_t MakeCell(uint64_t key);
    void Link(uint32_t entry);
    void Unlink(uint32_t entry);
    b2AABB ShapeBox(const b2Fixture* f) const;
    void Place(uint32_t slot, const b2AABB& tight);
    uint32_t NextStamp();
    bool Visit(Entry& e, uint32_t stamp, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2,
               float& maxFraction);
    void Unplace(uint32_t slot); // out of its cells or off the list
    int64_t CellArea(const b2AABB& box) const;
    void GrowCore(const b2AABB& box, bool isStatic);

    float inverse_; // cells per metre
    std::vector<Entry> entries_;
    std::vector<Node> nodes_;
    std::vector<Cell> cells_;
    // Entries that every query tests itself: those over more than kMaxEntryCells, and those outside
    // the core, such as a body falling far below the level.
    std::vector<uint32_t> listed_;
    size_t cellsUsed_ = 0, live_ = 0;
    uint32_t freeEntry_ = kNone, freeNode_ = kNone;
    uint32_t stamp_ = 0;
    b2AABB core_{}; // see the top of the file (never shrinks)
    bool coreAny_ = false;
};

template <class F> void QueryGrid::Query(const b2AABB& box, F&& f) {
    uint32_t stamp = NextStamp();
    auto test = [&](Entry& e) {
        if (e.stamp == stamp) return true;
        e.stamp = stamp;
        if (!b2TestOverlap(e.box, box)) return true;
        return static_cast<bool>(f(e.fixture));
    };
    for (uint32_t slot : listed_)
        if (!test(entries_[slot])) return;
    if (!coreAny_) return;
    auto scan = [&] {
        for (Entry& e : entries_)
            if (e.fixture && !test(e)) return;
    };
    if (!std::isfinite(box.lowerBound.x) || !std::isfinite(box.lowerBound.y) || !std::isfinite(box.upperBound.x) ||
        !std::isfinite(box.upperBound.y))
        return scan();
    // Cells hold only boxes inside the core.
    b2Vec2 lo = b2Max(box.lowerBound, core_.lowerBound), hi = b2Min(box.upperBound, core_.upperBound);
    if (lo.x > hi.x || lo.y > hi.y) return;
    int32 x0 = CellOf(lo.x), x1 = CellOf(hi.x), y0 = CellOf(lo.y), y1 = CellOf(hi.y);
    int64_t cells = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1);
    if (cells > kMaxQueryCells || static_cast<size_t>(cells) > live_) return scan(); // cheaper shape by shape
    for (int32 x = x0; x <= x1; ++x)
        for (int32 y = y0; y <= y1; ++y) {
            uint32_t c = FindCell(Key(x, y));
            if (c == kNone) continue;
            for (uint32_t n = cells_[c].head; n != kNone;) {
                uint32_t next = nodes_[n].next; // (the callback never changes the grid)
                if (!test(entries_[nodes_[n].entry])) return;
                n = next;
            }
        }
}

} // namespace engine
