/*
 * Turns the collision shapes drawn on tiles into world colliders. The constructor does the work
 * that depends only on the tilesets: it validates each shape, trims polygons, resolves the tile
 * properties and sorts the sets by first gid. BuildRows then walks the cells of the requested
 * rows, looks each gid up with Find, applies the cell's flips and either extends the open run of
 * full-width boxes or appends a new shape. Shapes stay in tile pixels until that point, since the
 * flips belong to the cell and not to the tile. Each finished row is sorted so that two builds of
 * it can be compared.
 */
#include "engine/tiled/TileShapeLibrary.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/LoadError.hpp"

namespace engine {

namespace {

// Box2D's limits: 8 polygon vertices; it welds points closer than half its linear slop (0.005) and
// rejects chain links shorter than the slop, so every spacing must exceed 0.005 world units.
constexpr size_t kMaxPolygonVertices = 8;
constexpr float kMinSpacing = 0.005f;
constexpr float kMinArea = 0.0001f;      // square units
constexpr float kMergeTolerance = 1e-4f; // units; edges this close count as the same

// Positive when b points counter-clockwise from a, with y up.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace formula: positive for counter-clockwise vertices with y up, negative for clockwise. The
// points (0,0), (1,0), (1,1) give 0.5.
float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i)
        twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice / 2;
}

// Maps a point of a tile (its own pixels, y down) into the cell's world frame (units, y up, origin at
// the cell's bottom-left), applying the cell's flips. The editor flips anti-diagonally first, then
// horizontally, then vertically; in the tile's unit square the anti-diagonal flip swaps the axes.
struct CellTransform {
    // scale is the tile's size in cells, so a 64 x 128 tile on 64 px cells has scale (1, 2).
    Vec2 sizePx, scale;
    bool flipH, flipV, flipD;

    // Pixels are first reduced to the unit square, where the flips are plain swaps and mirrors,
    // and scaled to cells last. On a 64 px tile of scale 1, pixel (0,64) becomes (0,0), the
    // bottom-left corner, or (1,0) with flipH. With scale (1, 2), pixel (0,0) lands at (0,2), so a
    // tall tile reaches above its cell.
    Vec2 operator()(Vec2 px) const {
        float u = px.x / sizePx.x, v = px.y / sizePx.y;
        if (flipD) std::swap(u, v);
        if (flipH) u = 1 - u;
        if (flipV) v = 1 - v;
        return {u * scale.x, (1 - v) * scale.y};
    }
};

// Needs at least one point; the constructor's checks guarantee 3 for polygons and 2 for polylines.
Rect BoundsOf(const std::vector<Vec2>& pts) {
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Checks a polygon in the cell frame and drops collinear vertices (Box2D's hull would drop them too,
// so what we report is what the physics holds). Returns an error text, or empty when it is usable.
std::string CheckPolygon(std::vector<Vec2>& pts) {
    // Every pair is measured, not only neighbours, and the indices in the message are those of the
    // untrimmed polygon.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t k = i + 1; k < pts.size(); ++k)
            if (Vec2::Distance(pts[i], pts[k]) <= kMinSpacing)
                return "polygon has vertices " + std::to_string(i) + " and " + std::to_string(k) +
                       " closer than 0.005 units";
    if (pts.size() < 3) return "polygon needs at least 3 vertices";
    float area = SignedArea(pts);
    if (std::abs(area) <= kMinArea) return "polygon has no area";
    // Either winding is accepted: multiplying by the sign makes a convex corner turn positive in
    // both cases.
    const float sign = area > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> kept;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 prev = pts[(i + pts.size() - 1) % pts.size()], cur = pts[i], next = pts[(i + 1) % pts.size()];
        float turn = sign * Cross(cur - prev, next - cur);
        // Relative to the edge lengths, so the test does not depend on the tile's size.
        float scale = (cur - prev).Length() * (next - cur).Length();
        // turn divided by scale is the sine of the corner's angle. A clearly negative one is a
        // dent, a clearly positive one a real corner, and what lies between counts as straight and
        // is dropped. In a unit square with an extra point halfway along one side, that point
        // gives 0 and goes, while the corners give 1 and stay.
        if (turn < -1e-4f * scale) return "polygon is not convex at vertex " + std::to_string(i);
        if (turn > 1e-4f * scale) kept.push_back(cur);
    }
    // Counted after the trimming, so ten vertices of which two lie on straight sides still pass.
    if (kept.size() > kMaxPolygonVertices)
        return "polygon has " + std::to_string(kept.size()) + " vertices, at most 8 are allowed";
    if (kept.size() < 3) return "polygon has no area";
    pts = std::move(kept);
    return {};
}

} // namespace

// Throws LoadError at the first unusable shape, so a constructed library holds only shapes that
// passed the checks below.
TileShapeLibrary::TileShapeLibrary(const std::vector<TiledTileset>& tilesets, Vec2 tileSizePx,
                                   ColliderOptions options)
    : options_(std::move(options)), tileSizePx_(tileSizePx) {
    for (const TiledTileset& ts : tilesets) {
        Set set;
        set.firstGid = static_cast<uint32_t>(ts.firstGid);
        // Tiles are stored at the index of their local id, which lets Find index directly. A
        // negative span counts as empty.
        set.tiles.resize(static_cast<size_t>(std::max(ts.IdSpan(), 0)));
        const std::string display = ts.file.filename().string();
        for (const TiledTile& t : ts.tiles) {
            // An id outside the span has no slot; writing it would run past the vector.
            if (t.id < 0 || static_cast<size_t>(t.id) >= set.tiles.size()) continue;
            Tile& tile = set.tiles[static_cast<size_t>(t.id)];
            tile.oneWay = t.properties.GetBool(options_.oneWayProperty);
            // Stops at the first property that is set, so the order in separateProperties decides
            // when a tile has several. A negative value means the cell may merge.
            for (size_t i = 0; i < options_.separateProperties.size() && tile.separate < 0; ++i)
                if (t.properties.GetBool(options_.separateProperties[i])) tile.separate = static_cast<int>(i);
            tile.kind = t.properties.GetString(options_.kindProperty);
            // A collection tile has its own image size; a sheet tile the tileset's.
            bool ownSize = ts.IsCollection() && t.imageWidth > 0 && t.imageHeight > 0;
            tile.sizePx = ownSize ? Vec2{float(t.imageWidth), float(t.imageHeight)}
                                  : Vec2{float(ts.tileWidth), float(ts.tileHeight)};
            tile.scale = {tile.sizePx.x / tileSizePx.x, tile.sizePx.y / tileSizePx.y};
            // The checks see the tile without flips; BuildRows builds its own transform with the
            // flips of each cell.
            const CellTransform plain{tile.sizePx, tile.scale, false, false, false};
            for (const TiledTileShape& s : t.shapes) {
                auto fail = [&](const std::string& message) {
                    throw LoadError(display,
                                    "tile " + std::to_string(t.id) + " of " + display + ", object " +
                                        std::to_string(s.objectId),
                                    message);
                };
                TiledTileShape shape = s;
                switch (shape.kind) {
                case TiledTileShape::Kind::Box: {
                    // Subtracting two transformed points leaves only the size, and y comes out
                    // negative because the axis is turned over. A 32 x 16 px box on 64 px cells
                    // gives (0.5, -0.25), hence the absolute values.
                    Vec2 size = plain({shape.box.w, shape.box.h}) - plain({0, 0});
                    if (std::abs(size.x) <= kMinSpacing || std::abs(size.y) <= kMinSpacing)
                        fail("box is thinner than 0.005 units");
                    break;
                }
                case TiledTileShape::Kind::Polygon: {
                    std::vector<Vec2> world;
                    for (Vec2 p : shape.points)
                        world.push_back(plain(p));
                    // On success world is cut down to the vertices that survive.
                    std::string error = CheckPolygon(world);
                    if (!error.empty()) fail(error);
                    // Keep the surviving vertices, back in tile pixels.
                    std::vector<Vec2> kept;
                    // Exact comparison is enough here: plain(p) repeats the computation that
                    // produced the entries of world.
                    for (Vec2 p : shape.points)
                        if (std::find(world.begin(), world.end(), plain(p)) != world.end()) kept.push_back(p);
                    shape.points = std::move(kept);
                    break;
                }
                case TiledTileShape::Kind::Polyline: {
                    if (shape.points.size() < 2) fail("polyline needs at least 2 points");
                    // Only neighbouring points are measured, so a line may return to an earlier
                    // point.
                    for (size_t i = 1; i < shape.points.size(); ++i)
                        if (Vec2::Distance(plain(shape.points[i - 1]), plain(shape.points[i])) <= kMinSpacing)
                            fail("polyline points " + std::to_string(i - 1) + " and " + std::to_string(i) +
                                 " are closer than 0.005 units");
                    break;
                }
                case TiledTileShape::Kind::Circle:
                    // The radius is scaled by the map's cell width alone, as in BuildRows, so a
                    // circle stays a circle.
                    if (shape.radius / tileSizePx.x <= kMinSpacing)
                        fail("circle is smaller than 0.005 units");
                    break;
                }
                // The position in this list becomes ColliderShape::shapeIndex. A bad shape throws
                // instead of being skipped, so the indices follow the order of the tileset's
                // shapes.
                tile.shapes.push_back(std::move(shape));
            }
            tile.hasShapes = !tile.shapes.empty();
        }
        sets_.push_back(std::move(set));
    }
    // Find stops at the first set that begins beyond the gid and so depends on this order.
    std::sort(sets_.begin(), sets_.end(), [](const Set& a, const Set& b) { return a.firstGid < b.firstGid; });
}

// Takes the last set whose first gid is not above the gid. With sets starting at 1 and 101, gid 50
// is local tile 49 of the first and gid 150 local tile 49 of the second. A gid below the first set
// or past its set's span gives null. The pointer refers into sets_ and must not outlive the
// library.
const TileShapeLibrary::Tile* TileShapeLibrary::Find(uint32_t gid) const {
    const Set* found = nullptr;
    for (const Set& s : sets_) {
        if (s.firstGid > gid) break;
        found = &s;
    }
    if (!found) return nullptr;
    uint32_t local = gid - found->firstGid;
    return local < found->tiles.size() ? &found->tiles[local] : nullptr;
}

// Appends to out and leaves what was there untouched. Rows outside the grid are clipped off, so an
// oversized range is harmless.
void TileShapeLibrary::BuildRows(const TileGrid& grid, int firstRow, int lastRow,
                                 std::vector<ColliderShape>& out) const {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, grid.Height() - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const size_t rowStart = out.size();
        // The open run of full-width boxes: it extends while each next cell brings a box of the same
        // vertical extent, one-way flag and kind.
        bool runOpen = false;
        // An index and not a pointer, because appending to out may move its elements.
        size_t runIndex = 0;
        auto closeRun = [&] { runOpen = false; };

        for (int col = 0; col < grid.Width(); ++col) {
            const CellCoord cell{col, row};
            const TiledCell tc = grid.Get(cell);
            const Tile* tile = tc.Empty() ? nullptr : Find(tc.gid);
            // An empty cell, an unknown gid or a tile without shapes is a gap that no run may
            // cross.
            if (!tile || !tile->hasShapes) {
                closeRun();
                continue;
            }
            const Vec2 base = grid.CellBottomLeft(cell);
            const CellTransform xf{tile->sizePx, tile->scale, tc.flipH, tc.flipV, tc.flipD};
            const bool separate = tile->separate >= 0;
            // Set once this cell has given a box to a run, whether it continued one or began one.
            // It also limits each cell to one such box; a second full-width box becomes a collider
            // of its own.
            bool extendedRun = false;

            auto makeShape = [&](ColliderShape::Kind kind, int index) {
                ColliderShape s;
                s.kind = kind;
                s.oneWay = tile->oneWay;
                s.gid = tc.gid;
                s.tileKind = tile->kind;
                if (separate)
                    s.separateProperty = options_.separateProperties[static_cast<size_t>(tile->separate)];
                s.row = row;
                s.firstColumn = s.lastColumn = col;
                s.shapeIndex = index;
                return s;
            };

            for (size_t i = 0; i < tile->shapes.size(); ++i) {
                const TiledTileShape& shape = tile->shapes[i];
                const int index = static_cast<int>(i);
                switch (shape.kind) {
                case TiledTileShape::Kind::Box: {
                    // Flips can exchange the two corners, so the lower-left one is found with min
                    // and the size with abs.
                    Vec2 a = xf({shape.box.x, shape.box.y});
                    Vec2 b = xf({shape.box.x + shape.box.w, shape.box.y + shape.box.h});
                    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
                    // Judged after the flips. A 64 x 16 px box at the top of a 64 px tile becomes
                    // x 0, y 0.75, width 1, height 0.25 and can merge; under the anti-diagonal
                    // flip it is 0.25 wide and 1 high and cannot. A box two cells wide does not
                    // qualify either.
                    const bool fullWidth =
                        std::abs(r.x) < kMergeTolerance && std::abs(r.x + r.w - 1) < kMergeTolerance;
                    if (options_.mergeRuns && !separate && fullWidth && !extendedRun) {
                        extendedRun = true;
                        if (runOpen) {
                            ColliderShape& run = out[runIndex];
                            if (run.lastColumn == col - 1 && run.oneWay == tile->oneWay &&
                                run.tileKind == tile->kind &&
                                std::abs(run.rect.y - (base.y + r.y)) < kMergeTolerance &&
                                std::abs(run.rect.h - r.h) < kMergeTolerance) {
                                // The run grows in place and keeps the gid and shape index of its
                                // first cell. Its width is measured to this cell's right edge
                                // instead of being summed up: from column 2 to column 5 with the
                                // origin at 0 it is 5 + 1 - 2 = 4.
                                run.lastColumn = col;
                                run.rect.w = base.x + 1 - run.rect.x;
                                break;
                            }
                        }
                        ColliderShape s = makeShape(ColliderShape::Kind::Box, index);
                        // Snapped to exactly one cell wide, so the tolerance allowed above leaves
                        // no gaps. If a run was open but did not match, this box takes its place
                        // as the open one.
                        s.rect = {base.x, base.y + r.y, 1, r.h};
                        runIndex = out.size();
                        runOpen = true;
                        out.push_back(std::move(s));
                        break;
                    }
                    ColliderShape s = makeShape(ColliderShape::Kind::Box, index);
                    s.rect = {base.x + r.x, base.y + r.y, r.w, r.h};
                    out.push_back(std::move(s));
                    break;
                }
                case TiledTileShape::Kind::Polygon:
                case TiledTileShape::Kind::Polyline: {
                    const bool polygon = shape.kind == TiledTileShape::Kind::Polygon;
                    ColliderShape s =
                        makeShape(polygon ? ColliderShape::Kind::Polygon : ColliderShape::Kind::Edge, index);
                    s.points.reserve(shape.points.size());
                    for (Vec2 p : shape.points)
                        s.points.push_back(base + xf(p));
                    // Screen y runs down and flips mirror, so the winding is only known after the transform.
                    if (polygon && SignedArea(s.points) < 0) std::reverse(s.points.begin(), s.points.end());
                    s.rect = BoundsOf(s.points);
                    out.push_back(std::move(s));
                    break;
                }
                case TiledTileShape::Kind::Circle: {
                    ColliderShape s = makeShape(ColliderShape::Kind::Circle, index);
                    // Flips move the centre but leave the radius as it is.
                    s.center = base + xf(shape.center);
                    s.radius = shape.radius / tileSizePx_.x;
                    s.rect = {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
                    out.push_back(std::move(s));
                    break;
                }
                }
            }
            // A cell that gave no box to a run ends it: one with only partial or other shapes, or
            // one kept separate.
            if (!extendedRun) closeRun();
        }
        // Sorting waits until the row is complete because lastColumn grows while a run is open. A
        // run over columns 0 to 5 is appended before a second shape of cell 0, yet that shape,
        // with last column 0, sorts ahead of it. Only this row's part of out is sorted, and the
        // order must stay the same as Before in TileColliderSet.cpp, whose comparison of old and
        // new rows relies on it.
        std::sort(out.begin() + static_cast<long>(rowStart), out.end(),
                  [](const ColliderShape& a, const ColliderShape& b) {
                      if (a.firstColumn != b.firstColumn) return a.firstColumn < b.firstColumn;
                      if (a.lastColumn != b.lastColumn) return a.lastColumn < b.lastColumn;
                      return a.shapeIndex < b.shapeIndex;
                  });
    }
}

} // namespace engine
