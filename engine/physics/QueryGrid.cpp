/*
 * Files fixtures into hashed cells and walks rays through them. Insert and Update lead to Place,
 * which pads the shape's box, lets GrowCore stretch the core, then either links the entry into its
 * cells or puts it on listed_; Unplace undoes both. Entries, nodes and cells refer to one another
 * by index, because their vectors may reallocate. A ray takes a fresh stamp, tests listed_ first
 * and then the cells along its path, and the stamp keeps a fixture that spans several cells from
 * being tested twice.
 */
#include "engine/physics/QueryGrid.hpp"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// A power of two, so a float holds it exactly and the cast to int32 stays in range.
constexpr float kGridCellLimit = 1 << 30; // cells beyond this (absurd coordinates) share the edge cell
// The first table holds a core of the largest size bodies may stretch it to, at half load: only a
// level whose static shapes alone cover more cells makes it grow (while it loads).
constexpr size_t kGridFirstCells = 2 * QueryGrid::kMaxCoreCells; // a power of two

// A key has x in its high half and y in its low half, while the table index is taken from the low
// bits. Without the mixing, all cells with the same y would start probing at the same slot.
uint64_t GridKeyMix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}
} // namespace

QueryGrid::QueryGrid(float cellSize) : inverse_(1 / cellSize) {
    // Room for the few that leave the level, so the first to fall out allocates nothing in play.
    listed_.reserve(64);
}

int32 QueryGrid::CellOf(float v) const {
    // Floor rather than truncation: -0.5 belongs to cell -1 and must not share cell 0 with 0.5.
    float c = std::floor(v * inverse_);
    // Negated because every comparison with NaN is false: written as `c <= -limit`, the test would
    // let NaN through to the cast, which is undefined for it.
    if (!(c > -kGridCellLimit)) return static_cast<int32>(-kGridCellLimit); // NaN too
    if (c > kGridCellLimit) return static_cast<int32>(kGridCellLimit);
    return static_cast<int32>(c);
}

// Probes linearly from the key's hashed slot. Cells are never erased, so the first unused slot
// proves the key absent, and the table is at most half full, so the loop does meet one.
uint32_t QueryGrid::FindCell(uint64_t key) const {
    if (cells_.empty()) return kNone;
    // The table size is a power of two, which makes the mask work as a modulo.
    size_t mask = cells_.size() - 1;
    for (size_t i = GridKeyMix(key) & mask;; i = (i + 1) & mask) {
        const Cell& c = cells_[i];
        if (!c.used) return kNone;
        if (c.key == key) return static_cast<uint32_t>(i);
    }
}

// Returns the key's slot, adding an empty cell if needed. A slot number holds only until the table
// next grows, so callers must not keep one across calls, except in nodes, which are corrected
// below. With 16384 slots the 8193rd cell triggers the growth, as 8193 * 2 is more than 16384.
uint32_t QueryGrid::MakeCell(uint64_t key) {
    if (uint32_t found = FindCell(key); found != kNone) return found;
    if (cells_.empty() || (cellsUsed_ + 1) * 2 > cells_.size()) {
        // Grow at half full; every link learns its cell's new slot.
        std::vector<Cell> old;
        old.swap(cells_);
        cells_.assign(std::max(kGridFirstCells, old.size() * 2), Cell{});
        size_t mask = cells_.size() - 1;
        for (const Cell& c : old) {
            if (!c.used) continue;
            size_t i = GridKeyMix(c.key) & mask;
            while (cells_[i].used)
                i = (i + 1) & mask;
            cells_[i] = c;
            // Unlink writes a list head through node.cell; with a stale slot it would overwrite
            // another cell's list.
            for (uint32_t n = c.head; n != kNone; n = nodes_[n].next)
                nodes_[n].cell = static_cast<uint32_t>(i);
        }
    }
    // Probed afresh, since the table may just have been rebuilt with a different mask.
    size_t mask = cells_.size() - 1;
    size_t i = GridKeyMix(key) & mask;
    while (cells_[i].used)
        i = (i + 1) & mask;
    cells_[i].used = true;
    cells_[i].key = key;
    cells_[i].head = kNone;
    ++cellsUsed_;
    return static_cast<uint32_t>(i);
}

// Expects an entry without nodes and a final cell range. Each new node goes to the front of two
// lists: the cell's, which queries walk, and the entry's own, which Unlink walks.
void QueryGrid::Link(uint32_t entry) {
    Entry& e = entries_[entry];
    for (int32 x = e.x0; x <= e.x1; ++x)
        for (int32 y = e.y0; y <= e.y1; ++y) {
            uint32_t cell = MakeCell(Key(x, y));
            uint32_t n;
            if (freeNode_ != kNone) {
                n = freeNode_;
                // Free nodes are chained through `next`, the same field that links a cell's list.
                freeNode_ = nodes_[n].next;
            } else {
                n = static_cast<uint32_t>(nodes_.size());
                nodes_.emplace_back();
            }
            // Taken only after emplace_back, which may move all nodes.
            Node& node = nodes_[n];
            node.entry = entry;
            node.cell = cell;
            node.prev = kNone;
            node.next = cells_[cell].head;
            if (node.next != kNone) nodes_[node.next].prev = n;
            cells_[cell].head = n;
            node.nextOfEntry = entries_[entry].firstNode;
            entries_[entry].firstNode = n;
        }
}

// Follows the entry's own list, so no cell has to be looked up or searched, and `prev` lets each
// node leave its cell in constant time. Cells left empty stay in the table.
void QueryGrid::Unlink(uint32_t entry) {
    uint32_t n = entries_[entry].firstNode;
    while (n != kNone) {
        Node& node = nodes_[n];
        uint32_t following = node.nextOfEntry;
        if (node.prev != kNone) nodes_[node.prev].next = node.next;
        else cells_[node.cell].head = node.next;
        if (node.next != kNone) nodes_[node.next].prev = node.prev;
        node.entry = kNone;
        node.next = freeNode_;
        freeNode_ = n;
        n = following;
    }
    entries_[entry].firstNode = kNone;
}

b2AABB QueryGrid::ShapeBox(const b2Fixture* f) const {
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    b2AABB box;
    shape->ComputeAABB(&box, xf, 0);
    // A chain shape has one child per edge; joining their boxes gives the fixture a single entry.
    for (int32 i = 1; i < shape->GetChildCount(); ++i) {
        b2AABB more;
        shape->ComputeAABB(&more, xf, i);
        box.Combine(more);
    }
    return box;
}

// Files the entry under `tight` plus the margin, doing as little as the move allows: nothing while
// the old padded box still holds the shape, only new bounds while the cells stay the same, and a
// full relink otherwise.
void QueryGrid::Place(uint32_t slot, const b2AABB& tight) {
    Entry& e = entries_[slot];
    const b2Body* body = e.fixture->GetBody();
    // Stored before the early return, so that the next Update compares with the pose just handled.
    e.position = body->GetPosition();
    e.angle = body->GetAngle();
    // (The core only grows, so a box that still holds the shape keeps its place.)
    if (e.placed && e.box.Contains(tight)) return;
    b2Vec2 pad(kMargin, kMargin);
    e.box.lowerBound = tight.lowerBound - pad;
    e.box.upperBound = tight.upperBound + pad;
    // Must precede the core test below, or a shape that extends the core would be listed instead
    // of linked.
    GrowCore(e.box, body->GetType() == b2_staticBody);
    int32 x0 = CellOf(e.box.lowerBound.x), y0 = CellOf(e.box.lowerBound.y);
    int32 x1 = CellOf(e.box.upperBound.x), y1 = CellOf(e.box.upperBound.y);
    // Worked out in 64 bits, as clamped coordinates can lie 2^31 apart. A box of 8 by 16 cells
    // (128) is still linked, one of 11 by 12 (132) is listed.
    bool listed = (int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > kMaxEntryCells || !coreAny_ ||
                  !core_.Contains(e.box);
    bool sameCells = x0 == e.x0 && y0 == e.y0 && x1 == e.x1 && y1 == e.y1;
    e.x0 = x0, e.y0 = y0, e.x1 = x1, e.y1 = y1;
    // On the list the cell range does not matter, so a listed entry that stays listed needs no
    // work. A change between list and cells falls through.
    if (e.placed && listed == (e.listed != kNone) && (listed || sameCells)) return;
    // Works although the range above is already the new one, because Unlink follows nodes and not
    // coordinates. For a new entry it finds nothing to undo.
    Unplace(slot);
    e.placed = true;
    if (listed) {
        e.listed = static_cast<uint32_t>(listed_.size());
        listed_.push_back(slot);
    } else {
        Link(slot);
    }
}

int64_t QueryGrid::CellArea(const b2AABB& box) const {
    // Both ends count: cells 0 to 3 by 0 to 1 make 8.
    return (int64_t(CellOf(box.upperBound.x)) - CellOf(box.lowerBound.x) + 1) *
           (int64_t(CellOf(box.upperBound.y)) - CellOf(box.lowerBound.y) + 1);
}

void QueryGrid::GrowCore(const b2AABB& box, bool isStatic) {
    b2AABB grown = box;
    if (coreAny_) grown.Combine(core_);
    // Returning leaves the core as it was, and Place then lists the entry if it sticks out. Once
    // static shapes alone exceed the limit, moving bodies can no longer stretch the core at all,
    // but those inside it are still linked.
    if (!isStatic && CellArea(grown) > kMaxCoreCells) return;
    core_ = grown;
    coreAny_ = true;
}

void QueryGrid::Unplace(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.listed != kNone) {
        // The last listed entry fills the gap and learns its new place. If the entry is itself the
        // last, that write lands on its own field, so clearing `listed` has to come afterwards.
        uint32_t moved = listed_.back();
        listed_[e.listed] = moved;
        entries_[moved].listed = e.listed;
        listed_.pop_back();
        e.listed = kNone;
    }
    Unlink(slot);
    e.placed = false;
}

// The slot identifies the fixture until Remove; after that Insert may hand it to another fixture,
// so the owner must forget it.
uint32_t QueryGrid::Insert(b2Fixture* f) {
    uint32_t slot;
    if (freeEntry_ != kNone) {
        slot = freeEntry_;
        freeEntry_ = entries_[slot].nextFree;
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    // Clears what a recycled slot still holds; a leftover `placed` or `listed` would mislead
    // Place.
    e = Entry{};
    e.fixture = f;
    ++live_;
    Place(slot, ShapeBox(f));
    return slot;
}

void QueryGrid::Remove(uint32_t slot) {
    // A null fixture marks a free slot, so removing it again before it is reused does nothing.
    if (slot >= entries_.size() || !entries_[slot].fixture) return;
    Unplace(slot);
    Entry& e = entries_[slot];
    e.fixture = nullptr;
    e.nextFree = freeEntry_;
    freeEntry_ = slot;
    --live_;
}

void QueryGrid::Update(uint32_t slot) {
    if (slot >= entries_.size() || !entries_[slot].fixture) return;
    Entry& e = entries_[slot];
    const b2Body* body = e.fixture->GetBody();
    // Only the pose is compared: a shape altered in place is not noticed here.
    if (body->GetPosition() == e.position && body->GetAngle() == e.angle) return;
    Place(slot, ShapeBox(e.fixture));
}

// Stamp 0 is never handed out; it means "not visited by any query".
uint32_t QueryGrid::NextStamp() {
    if (++stamp_ == 0) {
        // Wrapped: no entry may keep a stamp that a coming query could take for its own.
        for (Entry& e : entries_)
            e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

// Returns false only when the callback ends the whole ray. `maxFraction` is shared by all visits
// of one ray: after a callback returns 0.4, later fixtures are tested over the first 0.4 of the
// segment only.
bool QueryGrid::Visit(Entry& e, uint32_t stamp, b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2,
                      float& maxFraction) {
    if (e.stamp == stamp) return true;
    // Marked before the test, so a miss is not repeated from the next cell either.
    e.stamp = stamp;
    b2Fixture* f = e.fixture;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p2;
        input.maxFraction = maxFraction;
        b2RayCastOutput output;
        if (!f->RayCast(&output, input, child)) continue;
        float fraction = output.fraction;
        b2Vec2 point = (1.0f - fraction) * p1 + fraction * p2;
        float value = callback->ReportFixture(f, point, output.normal, fraction);
        if (value == 0) return false;
        if (value > 0) maxFraction = value;
    }
    return true;
}

// Listed entries come first because they are in no cell. The rest of the work clips the segment to
// the core and steps from cell to cell, with t running from 0 at p1 to 1 at p2, the same scale as
// box2d's fractions.
void QueryGrid::RayCast(b2RayCastCallback* callback, const b2Vec2& p1, const b2Vec2& p2) {
    if (live_ == 0 || !p1.IsValid() || !p2.IsValid()) return;
    uint32_t stamp = NextStamp();
    float maxFraction = 1;
    for (uint32_t slot : listed_)
        if (!Visit(entries_[slot], stamp, callback, p1, p2, maxFraction)) return;
    if (!coreAny_) return;
    // In cell units and doubles, so that a long ray keeps its line.
    double ox = p1.x * double(inverse_), oy = p1.y * double(inverse_);
    double dx = (double(p2.x) - p1.x) * inverse_, dy = (double(p2.y) - p1.y) * inverse_;
    // The cells hold only shapes inside the core: the rest of the segment meets nothing there.
    double t0 = 0, t1 = 1;
    // Narrows [t0, t1] to the part of the segment between lo and hi on one axis: o = 0, d = 10, lo
    // = 2, hi = 5 gives 0.2 to 0.5. A segment parallel to the axis borders has d = 0 and is simply
    // inside or outside.
    auto clip = [&](double o, double d, double lo, double hi) {
        if (d == 0) return o >= lo && o <= hi;
        double a = (lo - o) / d, b = (hi - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(ox, dx, core_.lowerBound.x * double(inverse_), core_.upperBound.x * double(inverse_)) ||
        !clip(oy, dy, core_.lowerBound.y * double(inverse_), core_.upperBound.y * double(inverse_)))
        return;
    auto cellOf = [](double v) {
        double c = std::floor(v);
        return static_cast<int32>(std::clamp(c, double(-kGridCellLimit), double(kGridCellLimit)));
    };
    int32 cx = cellOf(ox + t0 * dx), cy = cellOf(oy + t0 * dy);
    int32 ex = cellOf(ox + t1 * dx), ey = cellOf(oy + t1 * dy);
    // One step crosses one cell border, so going from (0, 0) to (3, 2) takes 5 steps and looks
    // into 6 cells.
    int64_t steps = std::abs(int64_t(ex) - cx) + std::abs(int64_t(ey) - cy);
    // Listed entries already carry this stamp and are skipped in the full scan.
    if (steps > static_cast<int64_t>(live_)) {
        // A core stretched far (a static shape parked far away): fewer tests shape by shape.
        for (Entry& e : entries_)
            if (e.fixture && !Visit(e, stamp, callback, p1, p2, maxFraction)) return;
        return;
    }
    int stepX = dx > 0 ? 1 : dx < 0 ? -1 : 0, stepY = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double deltaX = stepX ? 1 / std::fabs(dx) : kNever, deltaY = stepY ? 1 / std::fabs(dy) : kNever;
    // The t at which the ray crosses the next border on this axis: ox = 0.5 and dx = 4 in cell 0
    // give 0.125, then one more every 0.25 (deltaX). Going left, the border is cx itself. An axis
    // without movement gets infinity and is never chosen.
    double nextX = stepX > 0 ? (cx + 1 - ox) / dx : stepX < 0 ? (cx - ox) / dx : kNever;
    double nextY = stepY > 0 ? (cy + 1 - oy) / dy : stepY < 0 ? (cy - oy) / dy : kNever;
    // The count ends the walk even if rounding makes it miss the cell (ex, ey).
    for (int64_t i = 0; i <= steps; ++i) {
        if (uint32_t c = FindCell(Key(cx, cy)); c != kNone)
            for (uint32_t n = cells_[c].head; n != kNone;) {
                uint32_t next = nodes_[n].next; // (the callback never changes the grid)
                if (!Visit(entries_[nodes_[n].entry], stamp, callback, p1, p2, maxFraction)) return;
                n = next;
            }
        double exit = std::min(nextX, nextY);
        // A hit exactly on the border may tie with one in the next cell: look there too.
        if (exit > maxFraction || (cx == ex && cy == ey)) return;
        // Steps over the nearer border; a tie at a corner goes through the y neighbour first.
        if (nextX < nextY) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cy += stepY;
            nextY += deltaY;
        }
    }
}

} // namespace engine
