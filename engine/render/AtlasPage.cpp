#include "engine/render/AtlasPage.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/DrawContext.hpp"

namespace engine {

namespace {

struct SharedPages {
    std::vector<std::shared_ptr<AtlasPage>> open; // pages still taking pictures, newest last
};
SharedPages& Shared() {
    static SharedPages s;
    return s;
}

// Every page alive (never destroyed: pages freed at exit may still leave it).
std::vector<const AtlasPage*>& LivePages() {
    static auto* pages = new std::vector<const AtlasPage*>;
    return *pages;
}

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return s;
}

// Copies `src` (RGBA32) to (x, y) of `dst` and repeats its edge pixels into the padding around it,
// so that filtering at a picture's edge (tiles side by side) samples the picture, not its neighbour.
void BlitPadded(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    int w = src->w, h = src->h;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect to{x, y, w, h};
    SDL_BlitSurface(src, nullptr, dst, &to);
    int pad = std::min(AtlasPage::Padding, 1);
    SDL_Rect edges[8][2] = {
        {{0, 0, w, 1}, {x, y - pad, w, pad}},           {{0, h - 1, w, 1}, {x, y + h, w, pad}},
        {{0, 0, 1, h}, {x - pad, y, pad, h}},           {{w - 1, 0, 1, h}, {x + w, y, pad, h}},
        {{0, 0, 1, 1}, {x - pad, y - pad, pad, pad}},   {{w - 1, 0, 1, 1}, {x + w, y - pad, pad, pad}},
        {{0, h - 1, 1, 1}, {x - pad, y + h, pad, pad}}, {{w - 1, h - 1, 1, 1}, {x + w, y + h, pad, pad}},
    };
    for (auto& e : edges)
        SDL_BlitScaled(src, &e[0], dst, &e[1]);
}

// `picture` as RGBA32 of exactly w x h pixels: itself, or a new converted or scaled copy.
SDL_Surface* AsRgba(SDL_Surface* picture, int w, int h) {
    SDL_Surface* src = picture;
    if (src->format->format != SDL_PIXELFORMAT_RGBA32) src = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src || (src->w == w && src->h == h)) return src;
    SDL_Surface* scaled = NewSurface(w, h);
    if (scaled) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(src, nullptr, scaled, nullptr);
    }
    if (src != picture) SDL_FreeSurface(src);
    return scaled;
}

int RoundUp(int v, int step, int cap) { return std::min(cap, (v + step - 1) / step * step); }

} // namespace

void AtlasPage::Dirty::Add(int ax0, int ay0, int ax1, int ay1) {
    if (Empty()) {
        x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
        return;
    }
    x0 = std::min(x0, ax0), y0 = std::min(y0, ay0), x1 = std::max(x1, ax1), y1 = std::max(y1, ay1);
}

AtlasPage::AtlasPage(int maxWidth, int maxHeight) : maxWidth_(maxWidth), maxHeight_(maxHeight) {
    LivePages().push_back(this);
}

AtlasPage::~AtlasPage() {
    DropTextures();
    FreeSurface();
    std::erase(LivePages(), this);
}

size_t AtlasPage::LiveBytes() {
    size_t bytes = 0;
    for (const AtlasPage* p : LivePages()) bytes += size_t(p->width_) * size_t(p->height_) * 4;
    return bytes;
}

void AtlasPage::FreeSurface() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void AtlasPage::DropTextures() {
    // Textures of a closed display died with its renderer; only ours on the live one are freed here.
    Display* d = Display::Get();
    bool live = d && d->Renderer() == renderer_ && generation_ == Display::Generation();
    if (live && (texture_[0] || texture_[1])) d->Context().Flush(); // queued drawing may use them
    for (auto& t : texture_) {
        if (t && live) SDL_DestroyTexture(t);
        t = nullptr;
    }
}

bool AtlasPage::LiveTexture(int i) const {
    Display* d = Display::Get();
    return texture_[i] && d && d->Renderer() == renderer_ && generation_ == Display::Generation();
}

// Where the next w x h picture goes (the current shelf, else a new one below it); false when the
// page cannot take it. Once uploaded, a page keeps the size of its texture.
bool AtlasPage::Fits(int w, int h, int& x, int& y) const {
    int capW = fixed_ ? width_ : maxWidth_, capH = fixed_ ? height_ : maxHeight_;
    x = shelfX_, y = shelfY_;
    if (x + w + Padding > capW) x = Padding, y = shelfY_ + shelfH_ + Padding;
    return x + w + Padding <= capW && y + h + Padding <= capH;
}

// A page is as wide as its capacity (its shelves span it) and as tall as its pictures, in steps;
// the surface behind it grows by half again at a time, so packing many pictures copies little.
bool AtlasPage::Grow(int needH) {
    int h = std::max(height_, RoundUp(needH, GrowStep, maxHeight_));
    if (!surface_ || h > surface_->h) {
        int rows = surface_ ? std::min(maxHeight_, std::max(h, surface_->h + surface_->h / 2)) : h;
        SDL_Surface* bigger = NewSurface(maxWidth_, rows);
        if (!bigger) return false;
        if (surface_) SDL_BlitSurface(surface_, nullptr, bigger, nullptr);
        FreeSurface();
        surface_ = bigger;
    }
    width_ = maxWidth_, height_ = h;
    return true;
}

bool AtlasPage::Insert(SDL_Surface* picture, Rect& out, Redraw redraw) {
    if (!picture || picture->w <= 0 || picture->h <= 0) return false;
    int w = picture->w, h = picture->h, x = 0, y = 0;
    if (!Fits(w, h, x, y)) return false;
    if (!fixed_ && !Grow(y + h + Padding)) return false;
    SDL_Surface* src = AsRgba(picture, w, h);
    if (!src) return false;
    int pad = std::min(Padding, 1);
    if (surface_) {
        BlitPadded(src, surface_, x, y);
        for (auto& d : dirty_)
            d.Add(x - pad, y - pad, x + w + pad, y + h + pad);
    } else if (LiveTexture(0) || LiveTexture(1)) {
        // The pixels live in the textures: send just this picture with its padding.
        SDL_Surface* piece = NewSurface(w + 2 * pad, h + 2 * pad);
        if (piece) {
            BlitPadded(src, piece, pad, pad);
            for (int i = 0; i < 2; ++i)
                if (LiveTexture(i)) Upload(i, x - pad, y - pad, w + 2 * pad, h + 2 * pad, piece, 0, 0);
            SDL_FreeSurface(piece);
        }
    } else {
        // No pixels we can reach (the display went, or the textures are another renderer's): the
        // next texture rebuilds them, this picture included.
        texture_[0] = texture_[1] = nullptr;
    }
    if (src != picture) SDL_FreeSurface(src);
    if (y != shelfY_) shelfH_ = 0;
    shelfX_ = x + w + Padding, shelfY_ = y;
    shelfH_ = std::max(shelfH_, h);
    entries_.push_back({x, y, w, h, std::move(redraw)});
    out = {float(x), float(y), float(w), float(h)};
    return true;
}

bool AtlasPage::Rebuild() {
    SDL_Surface* rebuilt = NewSurface(width_, height_);
    if (!rebuilt) {
        Log("render: cannot rebuild a " + std::to_string(width_) + " x " + std::to_string(height_) +
            " atlas page: " + SDL_GetError());
        return false;
    }
    FreeSurface();
    surface_ = rebuilt;
    int lost = 0;
    for (const Entry& e : entries_) {
        SDL_Surface* drawn = e.redraw ? e.redraw() : nullptr;
        SDL_Surface* src = drawn ? AsRgba(drawn, e.w, e.h) : nullptr;
        if (src) {
            BlitPadded(src, surface_, e.x, e.y);
        } else {
            // Gone since it was first drawn (a file removed): magenta, as for any broken picture.
            SDL_Rect r{e.x, e.y, e.w, e.h};
            SDL_FillRect(surface_, &r, SDL_MapRGBA(surface_->format, 255, 0, 255, 255));
            ++lost;
        }
        if (src && src != drawn) SDL_FreeSurface(src);
        if (drawn) SDL_FreeSurface(drawn);
    }
    if (lost > 0) Log("render: " + std::to_string(lost) + " pictures could not be drawn again (showing magenta)");
    // Live textures already hold every picture; a new one is uploaded whole.
    dirty_[0] = dirty_[1] = {};
    return true;
}

void AtlasPage::Upload(int i, int x, int y, int w, int h, const SDL_Surface* from, int fromX, int fromY) {
    SDL_Rect r{x, y, w, h};
    const auto* base = static_cast<const uint8_t*>(from->pixels) + fromY * from->pitch + fromX * 4;
    if (i == 0) {
        SDL_UpdateTexture(texture_[0], &r, base, from->pitch);
        return;
    }
    // Luminance (Rec. 601 weights) with the alpha kept.
    static std::vector<uint8_t> grey;
    grey.resize(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row) {
        const uint8_t* s = base + row * from->pitch;
        uint8_t* o = grey.data() + size_t(row) * size_t(w) * 4;
        for (int col = 0; col < w; ++col, s += 4, o += 4) {
            auto l = uint8_t((299 * s[0] + 587 * s[1] + 114 * s[2] + 500) / 1000);
            o[0] = o[1] = o[2] = l;
            o[3] = s[3];
        }
    }
    SDL_UpdateTexture(texture_[1], &r, grey.data(), w * 4);
}

void AtlasPage::UploadDirty() {
    if (!surface_) return;
    for (int i = 0; i < 2; ++i) {
        Dirty& d = dirty_[i];
        if (!texture_[i] || d.Empty()) continue; // called from Texture: both belong to its renderer
        int x0 = std::max(d.x0, 0), y0 = std::max(d.y0, 0);
        int x1 = std::min(d.x1, width_), y1 = std::min(d.y1, height_);
        if (x1 > x0 && y1 > y0) Upload(i, x0, y0, x1 - x0, y1 - y0, surface_, x0, y0);
        d = {};
    }
}

std::shared_ptr<AtlasPage> AtlasPage::PackShared(SDL_Surface* picture, Rect& out, Redraw redraw) {
    auto& open = Shared().open;
    if (picture->w + 2 * Padding > DefaultSize || picture->h + 2 * Padding > DefaultSize) {
        auto own = std::make_shared<AtlasPage>(picture->w + 2 * Padding, picture->h + 2 * Padding);
        if (!own->Insert(picture, out, std::move(redraw))) return nullptr;
        return own;
    }
    // Try the newest pages first; an almost full older page still takes small pictures.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->Insert(picture, out, redraw)) return *it;
    auto page = std::make_shared<AtlasPage>(DefaultSize, DefaultSize);
    if (!page->Insert(picture, out, std::move(redraw))) return nullptr;
    open.push_back(page);
    if (open.size() > 4)
        open.erase(open.begin()); // keep the search short; old pages live on in their sprites
    return page;
}

void AtlasPage::ResetShared() {
    Shared().open.clear();
}

void AtlasPage::StopPacking(const AtlasPage* page) {
    std::erase_if(Shared().open, [page](const std::shared_ptr<AtlasPage>& p) { return p.get() == page; });
}

size_t AtlasPage::PackedArea() const {
    size_t area = 0;
    for (const Entry& e : entries_) area += size_t(e.w) * size_t(e.h);
    return area;
}

std::shared_ptr<AtlasPage> AtlasPage::MoveToShared(Rect& at) const {
    const auto e = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return float(e.x) == at.x && float(e.y) == at.y && float(e.w) == at.w && float(e.h) == at.h;
    });
    if (e == entries_.end()) return nullptr;
    SDL_Surface* picture = nullptr;
    if (surface_) {
        picture = NewSurface(e->w, e->h);
        SDL_Rect from{e->x, e->y, e->w, e->h};
        if (picture) SDL_BlitSurface(surface_, &from, picture, nullptr);
    } else if (e->redraw) {
        SDL_Surface* drawn = e->redraw();
        picture = drawn ? AsRgba(drawn, e->w, e->h) : nullptr;
        if (drawn && drawn != picture) SDL_FreeSurface(drawn);
    }
    if (!picture) return nullptr;
    Rect moved;
    auto page = PackShared(picture, moved, e->redraw);
    SDL_FreeSurface(picture);
    if (page) at = moved;
    return page;
}

void AtlasPage::ForgetUnusedShared() {
    std::erase_if(Shared().open, [](const std::shared_ptr<AtlasPage>& p) { return p.use_count() == 1; });
}

SDL_Texture* AtlasPage::Texture(SDL_Renderer* renderer, bool greyscale) {
    if (!renderer || width_ <= 0 || height_ <= 0) return nullptr;
    if (renderer != renderer_ || generation_ != Display::Generation()) {
        // A new display: the old textures went with the old renderer.
        texture_[0] = texture_[1] = nullptr;
        failed_[0] = failed_[1] = false;
        renderer_ = renderer;
        generation_ = Display::Generation();
    }
    int i = greyscale ? 1 : 0;
    if (!texture_[i]) {
        if (failed_[i]) return nullptr;
        fixed_ = true; // from now on the page keeps its size
        if (!surface_) Rebuild();
        if (surface_)
            texture_[i] =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!texture_[i]) {
            Log("render: cannot create a " + std::to_string(width_) + " x " + std::to_string(height_) +
                " texture: " + SDL_GetError());
            failed_[i] = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_[i], SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_[i], SDL_ScaleModeLinear);
        dirty_[i] = {0, 0, width_, height_};
    }
    if (surface_) {
        // Every texture up to date, then the pixels live in them alone.
        UploadDirty();
        FreeSurface();
    }
    return texture_[i];
}

} // namespace engine
