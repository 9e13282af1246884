/*
 * Draws the layer in two passes: first the fill under the ground and in the pits, then the visible
 * cells with their edge overlays on top. Draw works out the visible columns and rows from the main
 * camera and hands the columns to DrawFill. Sprites and edge data are worked out on first use and
 * kept by gid, so later frames mostly index into vectors. Grid rows count down from the top while
 * world y points up, which is why row numbers are turned over in several places.
 */
#include "engine/tiled/TilemapRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/tiled/Tilemap.hpp"

namespace engine {

void TilemapRenderer::Awake() { map_ = GetComponent<Tilemap>(); }

Rect TilemapRenderer::Bounds() const {
    if (!map_) return {};
    Vec2 o = object().Position2();
    const float w = static_cast<float>(map_->Grid().Width()), h = static_cast<float>(map_->Grid().Height());
    // The fill reaches as far below the grid as a view can look (a few cells; a screen's height is plenty).
    const float below = Fills() ? h : 0;
    return {o.x, o.y - below, w, h + below};
}

// Returns the cached sprite or makes it from the tileset. The pointer belongs to sprites_ and
// outlives a resize, since growing the vector moves the shared pointers and not the sprites. A
// failed look-up is not cached, so it is tried again on the next call.
const Sprite* TilemapRenderer::SpriteOf(uint32_t gid) {
    if (gid < sprites_.size() && sprites_[gid]) return sprites_[gid].get();
    const TiledTileset* set = nullptr;
    for (auto& s : map_->Tilesets())
        if (static_cast<uint32_t>(s.firstGid) <= gid) set = &s;
    if (!set) return nullptr;
    int id = static_cast<int>(gid) - set->firstGid;
    std::shared_ptr<Sprite> sprite;
    // Paths are made relative to the assets folder with forward slashes; if that fails, the path
    // is used as given.
    auto assetPath = [](const std::filesystem::path& p) {
        std::error_code ec;
        auto rel = std::filesystem::relative(p, AssetsDir(), ec);
        return (ec || rel.empty() ? p : rel).generic_string();
    };
    if (set->IsCollection()) {
        if (const TiledTile* t = set->FindTile(id); t && !t->image.empty()) sprite = Sprite::Load(assetPath(t->image));
    } else if (set->columns > 0) {
        // With 8 columns, 16 pixel tiles, margin 1 and spacing 2, id 10 is column 2, row 1, and
        // its region starts at x 1 + 2 * 18 = 37, y 1 + 18 = 19.
        int col = id % set->columns, row = id / set->columns;
        Rect px{static_cast<float>(set->margin + col * (set->tileWidth + set->spacing)),
                static_cast<float>(set->margin + row * (set->tileHeight + set->spacing)),
                static_cast<float>(set->tileWidth), static_cast<float>(set->tileHeight)};
        sprite = Sprite::Region(assetPath(set->image), px);
    }
    if (!sprite) return nullptr;
    if (gid >= sprites_.size()) sprites_.resize(gid + 1);
    sprites_[gid] = sprite;
    return sprite.get();
}

// The reference lasts until a larger gid makes edges_ grow, so a caller that goes on to query
// other tiles must copy it.
const TilemapRenderer::Edges& TilemapRenderer::EdgesOf(uint32_t gid) {
    if (gid >= edges_.size()) edges_.resize(gid + 1);
    Edges& e = edges_[gid];
    if (e.known) return e;
    // Marked before the look-ups, so a tile without a tileset or tile data is also settled after
    // one try: it keeps no overlays and counts as open.
    e.known = true;
    const TiledTileset* set = nullptr;
    for (auto& s : map_->Tilesets())
        if (static_cast<uint32_t>(s.firstGid) <= gid) set = &s;
    if (!set) return e;
    const TiledTile* tile = set->FindTile(static_cast<int>(gid) - set->firstGid);
    if (!tile) return e;
    const float tw = static_cast<float>(set->tileWidth), th = static_cast<float>(set->tileHeight);
    // One shape alone must close the square: a 16 by 16 box on a 16 pixel tile does, a 16 by 8
    // plank does not, and neither do two half boxes together. Any polygon counts, whatever its
    // size.
    e.closes = std::any_of(tile->shapes.begin(), tile->shapes.end(), [&](const TiledTileShape& s) {
        if (s.kind == TiledTileShape::Kind::Polygon) return true; // a slope meets the ground beside it
        return s.kind == TiledTileShape::Kind::Box && s.box.x <= 0 && s.box.y <= 0 && s.box.x + s.box.w >= tw &&
               s.box.y + s.box.h >= th;
    });
    const auto overlay = [&](const char* name) -> const Sprite* {
        const TiledProperty* p = tile->properties.Find(name);
        // The property holds a local id of the same tileset, so anything outside 0 to tileCount -
        // 1 gives no overlay.
        if (!p || p->type != TiledPropertyType::Int || p->AsInt() < 0 || p->AsInt() >= set->tileCount) return nullptr;
        return SpriteOf(static_cast<uint32_t>(set->firstGid + p->AsInt()));
    };
    // SpriteOf may grow sprites_, never edges_: `e` stays valid.
    e.left = overlay("edgeLeft");
    e.right = overlay("edgeRight");
    e.under = overlay("edgeUnder");
    e.over = overlay("edgeOver");
    return e;
}

bool TilemapRenderer::Open(int c, int r) {
    const TileGrid& grid = map_->Grid();
    if (c < 0 || r < 0 || c >= grid.Width() || r >= grid.Height()) return false;
    const TiledCell cell = grid.Get({c, r});
    return cell.Empty() || !EdgesOf(cell.gid).closes;
}

void TilemapRenderer::DrawEdges(DrawContext& ctx, TiledCell cell, int c, int r, Vec2 bl) {
    const Edges e = EdgesOf(cell.gid); // a copy: Open may grow edges_
    // A flip swaps which overlay is picked; the overlay sprite itself is drawn unflipped.
    const Sprite* left = cell.flipH ? e.right : e.left;
    const Sprite* right = cell.flipH ? e.left : e.right;
    const Sprite* under = cell.flipV ? e.over : e.under;
    const Sprite* over = cell.flipV ? e.under : e.over;
    if (!left && !right && !under && !over) return;
    const auto at = [&](const Sprite& s) {
        // DrawSprite places the pivot, so adding size times pivot puts the sprite's bottom-left
        // corner on the cell's.
        ctx.DrawSprite(s, Affine::TRS({bl.x + s.Size().x * s.Pivot().x, bl.y + s.Size().y * s.Pivot().y}, 0, {1, 1}),
                       color, {});
    };
    if (left && Open(c - 1, r)) at(*left);
    if (right && Open(c + 1, r)) at(*right);
    if (under && Open(c, r + 1)) at(*under); // rows count from the top
    if (over && Open(c, r - 1)) at(*over);
}

const Sprite* TilemapRenderer::TileSprite(int id) {
    if (id < 0 || map_->Tilesets().empty()) return nullptr;
    return SpriteOf(static_cast<uint32_t>(map_->Tilesets().front().firstGid + id));
}

// Expects c0 and c1 already clamped to the grid, because they index rims_ directly.
void TilemapRenderer::DrawFill(DrawContext& ctx, Rect view, int c0, int c1) {
    const TileGrid& grid = map_->Grid();
    const int W = grid.Width(), H = grid.Height();
    if (W <= 0 || H <= 0) return;
    const auto solidFrom = [&](int c) { // cells set from the bottom row up
        int n = 0;
        while (n < H && !grid.Get({c, H - 1 - n}).Empty()) ++n;
        return n;
    };
    if (static_cast<int>(rims_.size()) != W) {
        // Made once: the pits are the runs of empty bottom cells, their rims the ground beside them.
        rims_.assign(static_cast<size_t>(W), -1);
        for (int a = 0; a < W;) {
            if (!grid.Get({a, H - 1}).Empty()) {
                ++a;
                continue;
            }
            int b = a;
            while (b + 1 < W && grid.Get({b + 1, H - 1}).Empty()) ++b;
            // A side that ends at the grid's border counts as full height, so the other side
            // decides the rim. Ground 4 cells high on the left and 2 on the right gives 2; a
            // bottom row with no tiles gives the grid height.
            const int left = a > 0 ? solidFrom(a - 1) : H, right = b + 1 < W ? solidFrom(b + 1) : H;
            for (int c = a; c <= b; ++c) rims_[static_cast<size_t>(c)] = std::min(left, right);
            a = b + 1;
        }
    }
    const Sprite* below = TileSprite(belowTile);
    const Sprite* pitTop = TileSprite(pitTopTile);
    const Sprite* pit = TileSprite(pitTile);
    const Vec2 origin = object().Position2();
    const auto at = [&](const Sprite& s, float x, float y) {
        ctx.DrawSprite(s, Affine::TRS({x + s.Size().x * s.Pivot().x, y + s.Size().y * s.Pivot().y}, 0, {1, 1}), color, {});
    };
    // A view bottom 2.5 below the grid gives -3, so rows -1, -2 and -3 are filled. A view that
    // ends above the grid's bottom runs no row under solid ground.
    const float bottom = std::floor(view.y - origin.y); // the lowest cell row in view, from the grid's bottom
    for (int c = c0; c <= c1; ++c) {
        const float x = origin.x + static_cast<float>(c);
        const int rim = rims_[static_cast<size_t>(c)];
        if (rim < 0) {
            if (below)
                for (float y = -1; y >= bottom; --y) at(*below, x, origin.y + y);
            continue;
        }
        // Rows here count up from the grid's bottom: a rim of 2 puts the top tile in row 1 and the
        // pit tiles from row 0 down.
        if (pitTop && rim >= 1) at(*pitTop, x, origin.y + static_cast<float>(rim - 1));
        if (pit)
            for (float y = static_cast<float>(rim - 2); y >= bottom; --y) at(*pit, x, origin.y + y);
    }
}

void TilemapRenderer::Draw(DrawContext& ctx) {
    if (!map_) return;
    const TileGrid& grid = map_->Grid();
    Camera* cam = Camera::Main(world());
    Vec2 origin = object().Position2();
    int c0 = 0, c1 = grid.Width() - 1, r0 = 0, r1 = grid.Height() - 1;
    if (cam) {
        // Only the cells inside the view (rows count from the top of the grid).
        Rect view = cam->DrawnViewRect();
        // One spare cell on each side keeps a tile in view when it reaches up to a cell beyond its
        // own square. If the view misses the grid, the range comes out empty and the loops do
        // nothing.
        c0 = std::max(0, static_cast<int>(std::floor(view.x - origin.x)) - 1);
        c1 = std::min(grid.Width() - 1, static_cast<int>(std::floor(view.x + view.w - origin.x)) + 1);
        int H = grid.Height();
        // With 10 rows and a view from y 2 to 6.5 above the origin, the visible rows are 3 to 7,
        // and the spare row at each end makes it 2 to 8.
        r0 = std::max(0, H - 1 - static_cast<int>(std::floor(view.y + view.h - origin.y)) - 1);
        r1 = std::min(H - 1, H - 1 - static_cast<int>(std::floor(view.y - origin.y)) + 1);
        if (Fills()) DrawFill(ctx, view, c0, c1);
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            TiledCell cell = grid.Get({c, r});
            if (cell.Empty()) continue;
            const Sprite* s = SpriteOf(cell.gid);
            if (!s) continue;
            Vec2 bl = grid.CellBottomLeft({c, r}) + origin;
            // Tiles larger than a cell stand on the cell's bottom-left corner, as the editor draws them.
            Vec2 size = s->Size();
            // A flip mirrors about the pivot, so the pivot is mirrored too and the tile stays on
            // its corner. For width 2 and pivot 0.25, x moves from 0.5 to 1.5 past the corner.
            float px = cell.flipH ? bl.x + size.x * (1 - s->Pivot().x) : bl.x + size.x * s->Pivot().x;
            float py = cell.flipV ? bl.y + size.y * (1 - s->Pivot().y) : bl.y + size.y * s->Pivot().y;
            Affine at = Affine::TRS({px, py}, 0, {1, 1});
            SpriteDrawOptions opt;
            opt.flipX = cell.flipH;
            opt.flipY = cell.flipV;
            ctx.DrawSprite(*s, at, color, opt);
            DrawEdges(ctx, cell, c, r, bl);
        }
}

SB_COMPONENT(TilemapRenderer) { t.Base<Renderer2D>(); }

} // namespace engine
