#pragma once
// Draws the cells of the Tilemap on the same object that the main camera can see. A ground layer can
// also fill what the view shows below the grid and in its pits (tile ids of the first tileset, -1 for
// none): under every column whose bottom cell is set, `belowTile` down to the view's bottom; in a
// column whose bottom cell is empty (a pit), `pitTopTile` in the cell just under the lower of the
// pit's two rims and `pitTile` from there down. The cells are drawn over the fill.
//
// A tile may name overlays of its own tileset (its properties `edgeLeft`, `edgeRight`, `edgeUnder`,
// `edgeOver`): each is laid over a cell of that tile whose side, underside or top is open, so a
// block's outline follows its shape however the cells are put together. A side is open towards an
// empty cell or one that does not fill its square (a plank, spikes, water, decoration); the grid's
// own border is closed. A flipped cell takes the overlays of the sides it shows.
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tiled/TileGrid.hpp"

namespace engine {

class Tilemap;

class TilemapRenderer : public Renderer2D {
public:
    // --- authored (a tile layer's properties of the same names)
    int belowTile = -1, pitTopTile = -1, pitTile = -1;

    Rect Bounds() const override;
    void Draw(DrawContext& ctx) override;
    void Awake() override;

private:
    struct Edges {
        bool known = false;
        bool closes = false; // a cell of this tile closes its neighbours' sides
        const Sprite *left = nullptr, *right = nullptr, *under = nullptr, *over = nullptr;
    };
    const Sprite* SpriteOf(uint32_t gid);
    const Edges& EdgesOf(uint32_t gid);
    bool Open(int c, int r);
    void DrawEdges(DrawContext& ctx, TiledCell cell, int c, int r, Vec2 bl);
    const Sprite* TileSprite(int id);
    bool Fills() const { return belowTile >= 0 || pitTopTile >= 0 || pitTile >= 0; }
    void DrawFill(DrawContext& ctx, Rect view, int c0, int c1);
    std::vector<int> rims_; // by column: the height of a pit's lower rim in cells, -1 for no pit
    Tilemap* map_ = nullptr;
    std::vector<std::shared_ptr<Sprite>> sprites_; // by gid, made on first use
    std::vector<Edges> edges_;                      // by gid, made on first use
};

} // namespace engine
