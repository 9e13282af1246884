#pragma once
// One texture atlas page: an RGBA surface that pictures are packed into (shelves, 2 px padding),
// uploaded to a texture on first draw and again after new pictures arrive. A greyscale copy is made
// on demand. Pages outlive a closed display: they keep their pixels and upload again when drawn
// through a new renderer.
#include <cstdint>
#include <memory>

#include "engine/core/Vector.hpp"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class AtlasPage {
public:
    static constexpr int DefaultSize = 2048;
    static constexpr int Padding = 2;

    AtlasPage(int width, int height);
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    /// Packs a picture into one of the shared sprite pages (a new page when none has room; a page
    /// of its own when it is larger than a page). `out` is its rectangle in the page.
    static std::shared_ptr<AtlasPage> PackShared(SDL_Surface* picture, Rect& out);
    /// Forgets the shared pages that are being packed (later pictures go to fresh pages).
    static void ResetShared();

    /// Copies `picture` in if it fits; `out` is its rectangle. False when the page is full.
    bool Insert(SDL_Surface* picture, Rect& out);
    /// The texture for `renderer` (uploaded now if new or changed); the greyscale copy on request.
    SDL_Texture* Texture(SDL_Renderer* renderer, bool greyscale);
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The page's pixels (RGBA32).
    SDL_Surface* Surface() const { return surface_; }

private:
    void DropTextures();
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    SDL_Texture* texture_[2] = {nullptr, nullptr};
    // Per texture, the page pixels changed since its last upload (x0 >= x1: none), so that adding a
    // picture uploads only that picture.
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        void Add(int ax0, int ay0, int ax1, int ay1);
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    } dirty_[2];
    void MarkAllDirty();
    uint64_t generation_ = 0;         // display generation the textures belong to
    bool failed_[2] = {false, false}; // the renderer refused the texture: do not ask every frame
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine
