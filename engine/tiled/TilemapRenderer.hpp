#pragma once
// Draws the cells of the Tilemap on the same object that the main camera can see. A ground layer can
// also fill what the view shows below the grid and in its pits (tile ids of the first tileset, -1 for
// none): under every column whose bottom cell is set, `belowTile` down to the view's bottom; in a
// column whose bottom cell is empty (a pit), `pitTopTile` in the cell just under the lower of the
// pit's two rims and `pitTile` from there down. The cells are drawn over the fill.
#include <memory>
#include <vector>

#include "engine/render/Renderer2D.hpp"
#include "engine/render/Sprite.hpp"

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
    const Sprite* SpriteOf(uint32_t gid);
    const Sprite* TileSprite(int id);
    bool Fills() const { return belowTile >= 0 || pitTopTile >= 0 || pitTile >= 0; }
    void DrawFill(DrawContext& ctx, Rect view, int c0, int c1);
    std::vector<int> rims_; // by column: the height of a pit's lower rim in cells, -1 for no pit
    Tilemap* map_ = nullptr;
    std::vector<std::shared_ptr<Sprite>> sprites_; // by gid, made on first use
};

} // namespace engine
