#include "engine/render/AtlasPage.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Display.hpp"

namespace engine {

namespace {
struct SharedPages {
    std::vector<std::shared_ptr<AtlasPage>> open; // pages still taking pictures, newest last
};
SharedPages& Shared() {
    static SharedPages s;
    return s;
}
} // namespace

void AtlasPage::Dirty::Add(int ax0, int ay0, int ax1, int ay1) {
    if (Empty()) {
        x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
        return;
    }
    x0 = std::min(x0, ax0), y0 = std::min(y0, ay0), x1 = std::max(x1, ax1), y1 = std::max(y1, ay1);
}

void AtlasPage::MarkAllDirty() {
    for (auto& d : dirty_)
        d = {0, 0, width_, height_};
}

AtlasPage::AtlasPage(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    MarkAllDirty();
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    shelfX_ = Padding;
    shelfY_ = Padding;
}

AtlasPage::~AtlasPage() {
    DropTextures();
    if (surface_) SDL_FreeSurface(surface_);
}

void AtlasPage::DropTextures() {
    // Textures of a closed display died with its renderer; only ours on the live one are freed here.
    Display* d = Display::Get();
    bool live = d && d->Renderer() == renderer_ && generation_ == Display::Generation();
    for (auto& t : texture_) {
        if (t && live) SDL_DestroyTexture(t);
        t = nullptr;
    }
    MarkAllDirty();
}

bool AtlasPage::Insert(SDL_Surface* picture, Rect& out) {
    if (!surface_ || !picture) return false;
    int w = picture->w, h = picture->h;
    if (shelfX_ + w + Padding > width_) { // next shelf
        shelfY_ += shelfH_ + Padding;
        shelfX_ = Padding;
        shelfH_ = 0;
    }
    if (shelfX_ + w + Padding > width_ || shelfY_ + h + Padding > height_) return false;
    SDL_Surface* src = picture;
    if (picture->format->format != SDL_PIXELFORMAT_RGBA32)
        src = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return false;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    int x = shelfX_, y = shelfY_;
    SDL_Rect dst{x, y, w, h};
    SDL_BlitSurface(src, nullptr, surface_, &dst);
    // Repeat the edge pixels into the padding so that filtering at a picture's edge (tiles side by
    // side) samples the picture itself, not its neighbour.
    int pad = std::min(Padding, 1);
    SDL_Rect edges[8][2] = {
        {{0, 0, w, 1}, {x, y - pad, w, pad}},           {{0, h - 1, w, 1}, {x, y + h, w, pad}},
        {{0, 0, 1, h}, {x - pad, y, pad, h}},           {{w - 1, 0, 1, h}, {x + w, y, pad, h}},
        {{0, 0, 1, 1}, {x - pad, y - pad, pad, pad}},   {{w - 1, 0, 1, 1}, {x + w, y - pad, pad, pad}},
        {{0, h - 1, 1, 1}, {x - pad, y + h, pad, pad}}, {{w - 1, h - 1, 1, 1}, {x + w, y + h, pad, pad}},
    };
    for (auto& e : edges)
        SDL_BlitScaled(src, &e[0], surface_, &e[1]);
    if (src != picture) SDL_FreeSurface(src);
    shelfX_ += w + Padding;
    shelfH_ = std::max(shelfH_, h);
    out = {float(x), float(y), float(w), float(h)};
    for (auto& d : dirty_)
        d.Add(x - pad, y - pad, x + w + pad, y + h + pad);
    return true;
}

std::shared_ptr<AtlasPage> AtlasPage::PackShared(SDL_Surface* picture, Rect& out) {
    auto& open = Shared().open;
    if (picture->w + 2 * Padding > DefaultSize || picture->h + 2 * Padding > DefaultSize) {
        auto own = std::make_shared<AtlasPage>(picture->w + 2 * Padding, picture->h + 2 * Padding);
        if (!own->Insert(picture, out)) return nullptr;
        return own;
    }
    // Try the newest pages first; an almost full older page still takes small pictures.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if ((*it)->Insert(picture, out)) return *it;
    auto page = std::make_shared<AtlasPage>(DefaultSize, DefaultSize);
    if (!page->Insert(picture, out)) return nullptr;
    open.push_back(page);
    if (open.size() > 4)
        open.erase(open.begin()); // keep the search short; old pages live on in their sprites
    return page;
}

void AtlasPage::ResetShared() {
    Shared().open.clear();
}

SDL_Texture* AtlasPage::Texture(SDL_Renderer* renderer, bool greyscale) {
    if (!surface_ || !renderer) return nullptr;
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
    Dirty& d = dirty_[i];
    if (!d.Empty()) {
        d.x0 = std::max(d.x0, 0), d.y0 = std::max(d.y0, 0);
        d.x1 = std::min(d.x1, width_), d.y1 = std::min(d.y1, height_);
        SDL_Rect r{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
        const auto* base = static_cast<const uint8_t*>(surface_->pixels);
        if (!greyscale) {
            SDL_UpdateTexture(texture_[i], &r, base + r.y * surface_->pitch + r.x * 4, surface_->pitch);
        } else {
            // Luminance (Rec. 601 weights) with the alpha kept.
            static std::vector<uint8_t> grey;
            grey.resize(size_t(r.w) * size_t(r.h) * 4);
            for (int y = 0; y < r.h; ++y) {
                const uint8_t* s = base + (r.y + y) * surface_->pitch + r.x * 4;
                uint8_t* o = grey.data() + size_t(y) * size_t(r.w) * 4;
                for (int x = 0; x < r.w; ++x, s += 4, o += 4) {
                    auto l = uint8_t((299 * s[0] + 587 * s[1] + 114 * s[2] + 500) / 1000);
                    o[0] = o[1] = o[2] = l;
                    o[3] = s[3];
                }
            }
            SDL_UpdateTexture(texture_[i], &r, grey.data(), r.w * 4);
        }
        d = {};
    }
    return texture_[i];
}

} // namespace engine
