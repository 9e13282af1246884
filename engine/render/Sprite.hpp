#pragma once
// Sprites: a rectangle of pixels in a texture atlas page, with its size in world units, pivot and
// nine-slice border. Loaded through AssetCache<Sprite> (AssetRef<Sprite> in authored fields):
//
//   "sprites/items/coin.svg"            an SVG, rasterised at 64 px per unit x the display's pixel scale
//   "sprites/ui/panel.png"              a PNG (its pixels are taken as 1x pixels)
//   "tiles/world1.svg#64,0,64,64"       a region x,y,w,h in 1x pixels (origin top-left) of an image
//
// A sidecar "NAME.svg.json" (or "NAME.png.json") next to the image sets, all optional:
//   {"pivot": [0.5, 0], "border": [left, bottom, right, top], "pixelsPerUnit": 64}
// pivot is a fraction of the size from the bottom-left corner (default bottom centre, as the art is
// drawn); border is in 1x pixels for sliced drawing. A region "#x,y,w,h" reads its own sidecar
// "NAME.svg#x,y,w,h.json" if present, else takes the image's pixelsPerUnit and the default pivot.
//
// A missing or broken file logs one line naming it and gives a magenta marker sprite: never null.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Assets.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class AtlasPage;

/// A nine-slice border in 1x pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

/// How a picture fills the size it is drawn at.
enum class SpriteDrawMode {
    Simple, ///< the sprite at its own size (the size field is ignored)
    Sliced, ///< stretched to a size; the nine-slice border keeps its thickness
    Tiled,  ///< repeated at its own size over a size, from the lower-left corner; the last tiles cut
};

class Sprite {
public:
    /// Default pixels per unit: 1 world unit = 64 px at 1x.
    static constexpr float DefaultPixelsPerUnit = 64;

    /// The shared sprite for an asset path (see the top of this file); same as AssetRef<Sprite>.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    /// A rectangle of an image in 1x pixels (origin top-left, y down): a tile of a tileset sheet.
    /// Shared like Load (it is Load(imagePath + "#x,y,w,h")).
    static std::shared_ptr<Sprite> Region(const std::string& imagePath, Rect pixels);
    /// A sprite from RGBA pixels (row-major, top row first, four bytes R, G, B, A per pixel), not
    /// cached under any path. For generated pictures and tests.
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                              float pixelsPerUnit = DefaultPixelsPerUnit,
                                              Vec2 pivot = {0.5f, 0}, SpriteBorder border = {});
    /// A filled rectangle of one colour (w x h 1x pixels).
    static std::shared_ptr<Sprite> Solid(std::string name, int width, int height, Color color,
                                         float pixelsPerUnit = DefaultPixelsPerUnit, Vec2 pivot = {0.5f, 0});
    /// The magenta stand-in for broken files (one shared copy).
    static std::shared_ptr<Sprite> Marker();
    /// Installs the AssetCache<Sprite> loader (done on first use of Load; harmless to repeat).
    static void RegisterLoader();
    /// Lets go of every picture nothing refers to any more: the cached sprites only the cache
    /// holds, the decoded sheets none of whose regions is left, and the atlas pages that held only
    /// those. Called when a scene has replaced another (a map's pictures do not stay for its
    /// levels); what is asked for again loads anew (from the raster cache). Returns the sprites
    /// that went.
    static size_t ForgetUnused();

    /// The path it was loaded from (or the name given to FromPixels).
    const std::string& Path() const { return path_; }
    /// True for the stand-in of a broken or missing file.
    bool IsMarker() const { return marker_; }
    /// True when it was loaded by path (Load, Region, AssetRef): Path() then finds this same sprite.
    bool FromAsset() const { return fromAsset_; }

    /// Size of the picture in 1x pixels (the "native size" and "texture size" of UI images).
    Vec2 SizePixels() const { return sizePx_; }
    /// Size in world units: SizePixels() / PixelsPerUnit().
    Vec2 Size() const { return sizePx_ / pixelsPerUnit_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Pivot as a fraction of the size from the bottom-left corner ((0.5, 0): bottom centre).
    Vec2 Pivot() const { return pivot_; }
    /// Pivot in 1x pixels from the bottom-left corner.
    Vec2 PivotPixels() const { return {pivot_.x * sizePx_.x, pivot_.y * sizePx_.y}; }
    /// Changes the pivot of this shared sprite (every renderer using it sees the change).
    void SetPivot(Vec2 fraction) { pivot_ = fraction; }
    const SpriteBorder& Border() const { return border_; }
    void SetBorder(SpriteBorder b) { border_ = b; }
    /// The sprite's own rectangle in world units around its pivot (the pivot at the origin).
    Rect LocalRect() const;

    // --- used by the drawing code
    AtlasPage* Page() const { return page_.get(); }
    /// The sprite's pixels in its page: x, y (top-left), w, h in page pixels.
    const Rect& PageRect() const { return pageRect_; }

    Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

private:
    friend class SpriteLoader;
    std::string path_;
    bool marker_ = false, fromAsset_ = false;
    Vec2 sizePx_{};
    float pixelsPerUnit_ = DefaultPixelsPerUnit;
    Vec2 pivot_{0.5f, 0};
    SpriteBorder border_;
    std::shared_ptr<AtlasPage> page_;
    Rect pageRect_{};
};

} // namespace engine
