#pragma once
// One texture atlas page: pictures packed on shelves (2 px padding) into RGBA pixels that live in
// one place at a time. A page is as wide as its capacity (so that pictures loaded later still find
// room on its last shelf) and as tall as what it holds. Until its first draw it holds its pixels in
// a surface; the first draw uploads them to a texture of the page's size and frees the surface.
// Later pictures that fit go straight into the texture; others go to another page. Each picture
// comes with a way to draw it again, so a page whose texture is lost (a new display) or that is
// asked for its greyscale copy rebuilds its pixels from those, uploads them and frees them again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector.hpp"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AtlasPage {
public:
    /// The largest page, in pixels a side (pictures larger than that get a page of their own).
    static constexpr int DefaultSize = 2048;
    static constexpr int Padding = 2;
    /// A page grows in height in steps of this many pixels (until its first draw).
    static constexpr int GrowStep = 64;

    /// Draws one picture again (a new surface the page frees, or null when it cannot). A picture of
    /// another size than the first time is scaled to its place.
    using Redraw = std::function<SDL_Surface*()>;

    /// A page that takes pictures up to `maxWidth` x `maxHeight` pixels.
    AtlasPage(int maxWidth, int maxHeight);
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    /// Packs a picture into one of the shared sprite pages (a new page when none has room; a page
    /// of its own when it is larger than a page). `out` is its rectangle in the page.
    static std::shared_ptr<AtlasPage> PackShared(SDL_Surface* picture, Rect& out, Redraw redraw);
    /// Forgets the shared pages that are being packed (later pictures go to fresh pages).
    static void ResetShared();
    /// Forgets the shared pages being packed that hold no live picture, so that they are freed.
    static void ForgetUnusedShared();
    /// The pixels of every page alive, in bytes (four a pixel, in a surface or a texture).
    static size_t LiveBytes();
    /// Takes the page off the shared pages being packed: no later picture goes into it.
    static void StopPacking(const AtlasPage* page);
    /// Moves the picture at `at` of this page into the shared pages being packed (its pixels copied
    /// while this page holds them, else drawn again): its new page, `at` set to its place there;
    /// null (and `at` untouched) when it cannot.
    std::shared_ptr<AtlasPage> MoveToShared(Rect& at) const;
    /// Pixels of the pictures packed so far, whether or not anything still shows them.
    size_t PackedArea() const;

    /// Copies `picture` in if it fits; `out` is its rectangle. False when the page is full.
    /// `redraw` draws the same picture again when the page must rebuild its pixels.
    bool Insert(SDL_Surface* picture, Rect& out, Redraw redraw);
    /// The texture for `renderer` (uploaded now if new or changed); the greyscale copy on request.
    SDL_Texture* Texture(SDL_Renderer* renderer, bool greyscale);
    /// The page's size in pixels (what texture coordinates are relative to).
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Whether the page holds its pixels in memory of its own (not drawn yet); false once they
    /// live in the texture.
    bool HoldsPixels() const { return surface_ != nullptr; }
    /// The page's pixels (RGBA32) while it holds them, else null.
    SDL_Surface* Surface() const { return surface_; }

private:
    struct Entry {
        int x, y, w, h;
        Redraw redraw;
    };
    bool LiveTexture(int i) const;
    bool Fits(int w, int h, int& x, int& y) const;
    bool Grow(int needH);
    bool Rebuild();
    void Upload(int i, int x, int y, int w, int h, const SDL_Surface* from, int fromX, int fromY);
    void UploadDirty();
    void DropTextures();
    void FreeSurface();

    int maxWidth_, maxHeight_;
    int width_ = 0, height_ = 0;
    bool fixed_ = false; // uploaded: the size is that of its textures
    SDL_Surface* surface_ = nullptr;
    int shelfX_ = Padding, shelfY_ = Padding, shelfH_ = 0;
    std::vector<Entry> entries_;
    SDL_Texture* texture_[2] = {nullptr, nullptr};
    // Per texture, the page pixels changed since its last upload (x0 >= x1: none), so that adding a
    // picture uploads only that picture.
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        void Add(int ax0, int ay0, int ax1, int ay1);
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    } dirty_[2];
    uint64_t generation_ = 0;         // display generation the textures belong to
    bool failed_[2] = {false, false}; // the renderer refused the texture: do not ask every frame
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
