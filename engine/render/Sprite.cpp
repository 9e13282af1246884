/*
 * Turns picture files, regions of sheets and raw pixels into sprites packed in shared atlas pages.
 * Load goes through AssetCache to SpriteLoader::LoadPath, which decodes the picture, reads the
 * JSON beside it and hands the pixels to Make; FromPixels, Solid and Marker reach Make without the
 * cache. A region is cut from a whole sheet kept in Sheets(). A picture that fails becomes a
 * marker sprite, or a LoadError when assets are strict. Each packed picture comes with a function
 * that can draw it again. ForgetUnused lets go in order: sprites, sheets, then pages.
 */
#include "engine/render/Sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/AtlasPage.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/SvgGradients.hpp"
#include "engine/render/SvgSize.hpp"

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Gives an empty string both for a file that cannot be opened and for an empty one; Decode tells
// them apart with exists().
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drawable pixels per 1x pixel for SVG rasterisation.
float RasterScale() {
    Display* d = Display::Get();
    float s = d ? d->PixelScale() : 1.0f;
    return s > 0 ? s : 1.0f;
}

// A picture decoded at the raster scale; `scale` is its pixels per 1x pixel.
struct Picture {
    SurfacePtr surface;
    float scale = 1;
    std::string error;
};

// On failure `surface` is null and `error` says why. A bitmap keeps scale 1; an SVG gets the scale
// it was really rasterised at.
Picture Decode(const std::string& path) {
    Picture p;
    auto file = AssetsDir() / path;
    std::string bytes = ReadFile(file);
    if (bytes.empty()) {
        p.error = std::filesystem::exists(file) ? "empty file" : "no such file";
        return p;
    }
    // The stream reads `bytes` in place without owning it, so `bytes` must outlive it, and every
    // return from here on has to close it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".svg") {
        float w = 0, h = 0;
        // The rasteriser draws whatever it could parse of a cut-off file; call that broken instead.
        if (bytes.find("</svg>") == std::string::npos) {
            SDL_RWclose(rw);
            p.error = "not a complete SVG (no </svg>)";
            return p;
        }
        if (std::string bad = SvgSize(bytes, w, h); !bad.empty()) {
            SDL_RWclose(rw);
            p.error = std::move(bad);
            return p;
        }
        if (std::string bad = SvgGradientFault(bytes); !bad.empty()) {
            SDL_RWclose(rw);
            p.error = std::move(bad);
            return p;
        }
        // A picture larger than the caps or the renderer's biggest texture is rasterised smaller
        // (and drawn at its size all the same) rather than not at all.
        int maxW = 0, maxH = 0;
        if (Display* d = Display::Get()) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(d->Renderer(), &info) == 0) maxW = info.max_texture_width, maxH = info.max_texture_height;
        }
        // The last argument keeps room for the atlas padding on both sides of the picture.
        p.scale = SvgRasterScale(w, h, RasterScale(), maxW, maxH, float(AtlasPage::Padding * 2));
        // Each side is at least 1 pixel, since a very thin picture could round to 0. For h = 25 at
        // scale 1.5, 37.5 rounds to 38 and the scale is then corrected to 38 / 25 = 1.52, so that
        // Make gets the height 25 back.
        p.surface.reset(RasterCache::RasterizeSvg(bytes, std::max(1, int(std::lround(w * p.scale))),
                                                  std::max(1, int(std::lround(h * p.scale)))));
        // The rasteriser may round the size; keep the scale true to what it made.
        if (p.surface) p.scale = float(p.surface->h) / h;
    } else {
        // The 0 leaves the stream open, so that the single close below serves both branches.
        p.surface.reset(IMG_Load_RW(rw, 0));
    }
    SDL_RWclose(rw);
    if (!p.surface)
        p.error = std::string("cannot decode: ") + IMG_GetError();
    else if (p.surface->w <= 0 || p.surface->h <= 0)
        p.error = "empty picture", p.surface.reset();
    return p;
}

// A copy of a rectangle of `sheet` (null when SDL cannot make one).
SDL_Surface* Cut(SDL_Surface& sheet, SDL_Rect src) {
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!cut) return nullptr;
    // With blending on, the blit would mix translucent pixels into the empty target and change
    // their colours; without it they are copied as they are, alpha included. The mode stays set on
    // the sheet.
    SDL_SetSurfaceBlendMode(&sheet, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&sheet, &src, cut, nullptr);
    return cut;
}

// A new surface holding a copy of RGBA pixels (row-major, four bytes a pixel).
SDL_Surface* FromRgba(const std::vector<uint8_t>& rgba, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied row by row because SDL may pad its rows: the pitch can be larger than w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + size_t(y) * size_t(w) * 4,
                    size_t(w) * 4);
    return s;
}

// Whole sheets kept once decoded, so that cutting many regions decodes the sheet once.
std::unordered_map<std::string, std::shared_ptr<Picture>>& Sheets() {
    // Keyed by image path without the region part. A failed decode is stored as well, with a null
    // surface and its error, so that the sheet's other regions do not read the file again.
    // ForgetUnused removes the entries no cached region names.
    static std::unordered_map<std::string, std::shared_ptr<Picture>> s;
    return s;
}

struct Sidecar {
    Vec2 pivot{0.5f, 0};
    SpriteBorder border;
    float pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
};

// Reads "NAME.json" beside a picture if there is one; a bad value is logged and left at its default.
void ReadSidecar(const std::string& name, Sidecar& out) {
    auto file = AssetsDir() / (name + ".json");
    if (!std::filesystem::exists(file)) return;
    std::string where = name + ".json";
    // The first bad value ends the reading: with a broken border, a pivot already read holds,
    // while the border and pixelsPerUnit stay as the caller set them.
    try {
        auto j = nlohmann::json::parse(ReadFile(file));
        if (!j.is_object()) throw LoadError(where, "", "expected an object");
        // A missing key leaves `dst` as it was. `dst` is a local array copied to `out` only after
        // all its numbers are read, so a half-read pivot never gets through.
        auto numbers = [&](const char* key, size_t n, float* dst) {
            if (!j.contains(key)) return;
            auto& v = j[key];
            if (!v.is_array() || v.size() != n)
                throw LoadError(where, std::string("/") + key, "expected " + std::to_string(n) + " numbers");
            for (size_t i = 0; i < n; ++i) {
                if (!v[i].is_number())
                    throw LoadError(where, "/" + std::string(key) + "/" + std::to_string(i),
                                    "expected a number");
                dst[i] = v[i].get<float>();
            }
        };
        float pivot[2] = {out.pivot.x, out.pivot.y};
        numbers("pivot", 2, pivot);
        out.pivot = {pivot[0], pivot[1]};
        float b[4] = {0, 0, 0, 0};
        numbers("border", 4, b);
        out.border = {b[0], b[1], b[2], b[3]};
        if (j.contains("pixelsPerUnit")) {
            if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
                throw LoadError(where, "/pixelsPerUnit", "expected a positive number");
            out.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
        }
    } catch (const LoadError& e) {
        AssetFailed(e);
    } catch (const std::exception& e) {
        AssetFailed(LoadError(where, "", e.what()));
    }
}

// "x,y,w,h" of a region path.
bool ParseRegion(std::string_view text, Rect& r) {
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space, so "0, 0,16,16" fails at the second number. The text
    // must be used up exactly and the size be positive; a negative x or y is left to LoadPath's
    // bounds check.
    for (int i = 0; i < 4; ++i) {
        auto res = std::from_chars(p, end, v[i]);
        if (res.ec != std::errc()) return false;
        p = res.ptr;
        if (i < 3) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end || v[2] <= 0 || v[3] <= 0) return false;
    r = {v[0], v[1], v[2], v[3]};
    return true;
}

} // namespace

// Path loads and sprites made from pixels both end here, in Make or MarkerFor, so they are packed
// and replaced by markers in the same way.
class SpriteLoader {
public:
    // Null with `error` set when packing fails. The caller still owns `surface` and frees it
    // afterwards. `redraw` may run long after this returns, so it must own what it captures. The
    // sprite's size is in 1x pixels: a surface 128 wide at scale 2 gives 64.
    static std::shared_ptr<Sprite> Make(std::string name, SDL_Surface* surface, float scale,
                                        const Sidecar& side, std::string& error, AtlasPage::Redraw redraw) {
        auto s = std::make_shared<Sprite>();
        s->path_ = std::move(name);
        s->sizePx_ = {float(surface->w) / scale, float(surface->h) / scale};
        s->pixelsPerUnit_ = side.pixelsPerUnit;
        s->pivot_ = side.pivot;
        s->border_ = side.border;
        s->page_ = AtlasPage::PackShared(surface, s->pageRect_, std::move(redraw));
        if (!s->page_) {
            error = "cannot pack the picture into an atlas page";
            return nullptr;
        }
        return s;
    }

    // A page whose live pictures fill less than a third of what it packed (the rest went with the
    // scene before) has them moved to the pages being packed, so that it can be freed: without this,
    // a few pictures every scene shares would keep a whole map's pages.
    static void Compact() {
        struct Use {
            size_t live = 0;
            std::vector<Sprite*> sprites;
        };
        std::unordered_map<const AtlasPage*, Use> pages;
        AssetCache<Sprite>::ForEach([&](const std::string&, Sprite& s) {
            // Markers share one page rectangle, so counting each of them would count the same
            // pixels several times.
            if (s.marker_ || !s.page_) return;
            Use& u = pages[s.page_.get()];
            u.live += size_t(s.pageRect_.w) * size_t(s.pageRect_.h);
            u.sprites.push_back(&s);
        });
        for (auto& [page, use] : pages) {
            // For a packed area of 9000, sprites covering 3000 leave the page alone (3000 * 3 =
            // 9000), while 2999 get it emptied.
            if (use.live * 3 >= page->PackedArea()) continue;
            // Stopped before the moves, so that the page is not offered as the target for its own
            // pictures. A sprite whose move fails keeps its old page. The last move may release
            // the page, so `page` must not be used after the loop.
            AtlasPage::StopPacking(page);
            for (Sprite* s : use.sprites)
                if (auto moved = s->page_->MoveToShared(s->pageRect_)) s->page_ = std::move(moved);
        }
    }

    // Never null: it throws under strict assets, else gives a sprite that borrows the page and
    // rectangle of Marker() and so takes no atlas space of its own.
    static std::shared_ptr<Sprite> MarkerFor(const std::string& path, const std::string& why,
                                             bool log = true) {
        if (StrictAssets()) throw LoadError(path, "", why);
        if (log) Log(LogLevel::Warning, "sprite: " + path + ": " + why + " (showing a marker)");
        auto base = Sprite::Marker();
        auto s = std::make_shared<Sprite>();
        s->path_ = path;
        s->marker_ = true;
        s->sizePx_ = base->sizePx_;
        s->page_ = base->page_;
        s->pageRect_ = base->pageRect_;
        return s;
    }

    // Never null, which the loader in RegisterLoader relies on. Only sheets cut by region are kept
    // in Sheets(); a whole picture's surface is freed once packed.
    static std::shared_ptr<Sprite> LoadPath(const std::string& path) {
        std::string error;
        auto hash = path.find('#');
        if (hash == std::string::npos) {
            Picture p = Decode(path);
            if (!p.surface) return MarkerFor(path, p.error);
            Sidecar side;
            ReadSidecar(path, side);
            // Decodes the file again when asked instead of holding the pixels; release() hands the
            // new surface to the caller.
            auto s = Make(path, p.surface.get(), p.scale, side, error, [path] { return Decode(path).surface.release(); });
            return s ? s : MarkerFor(path, error);
        }
        std::string image = path.substr(0, hash);
        Rect r;
        if (!ParseRegion(std::string_view(path).substr(hash + 1), r))
            return MarkerFor(path, "expected a region \"#x,y,w,h\" in pixels");
        auto& sheet = Sheets()[image];
        if (!sheet) {
            sheet = std::make_shared<Picture>(Decode(image));
            if (!sheet->surface) return MarkerFor(image, sheet->error);
        }
        // A broken sheet was reported once; its other regions are markers without a line each.
        if (!sheet->surface) return MarkerFor(path, sheet->error, false);
        float k = sheet->scale;
        // The region is given in 1x pixels and cut in raster pixels: "#16,0,16,16" at scale 2 cuts
        // 32,0,32,32. The bounds are checked after this rounding, against the surface really made.
        SDL_Rect src{int(std::lround(r.x * k)), int(std::lround(r.y * k)), int(std::lround(r.w * k)),
                     int(std::lround(r.h * k))};
        if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > sheet->surface->w ||
            src.y + src.h > sheet->surface->h)
            return MarkerFor(path, "region outside the image");
        SurfacePtr cut(Cut(*sheet->surface, src));
        if (!cut) return MarkerFor(path, SDL_GetError());
        Sidecar side;
        ReadSidecar(image, side); // the sheet's pixels per unit
        // Only the pixels per unit pass from the sheet to its regions. Pivot and border come from
        // the region's own JSON, named after the full path with its "#" part, or keep their
        // defaults.
        Sidecar own;
        own.pixelsPerUnit = side.pixelsPerUnit;
        ReadSidecar(path, own);
        // Looks the sheet up by name rather than holding it, so ForgetUnused can free it
        // meanwhile; a sheet that is gone or had failed is decoded again and put back.
        auto redraw = [image, src]() -> SDL_Surface* {
            auto& again = Sheets()[image];
            if (!again || !again->surface) again = std::make_shared<Picture>(Decode(image));
            return again->surface ? Cut(*again->surface, src) : nullptr;
        };
        auto s = Make(path, cut.get(), k, own, error, redraw);
        // For a width of 25 at scale 1.5 the cut is 38 pixels wide, which Make would turn into
        // 25.33.
        if (s) s->sizePx_ = {r.w, r.h}; // exact, whatever the rounding of the raster
        return s ? s : MarkerFor(path, error);
    }
};

void Sprite::RegisterLoader() {
    // Load calls this each time, so a loader already set is kept.
    if (!AssetCache<Sprite>::HasLoader())
        AssetCache<Sprite>::SetLoader([](const std::string& path) {
            auto s = SpriteLoader::LoadPath(path);
            s->fromAsset_ = true;
            return s;
        });
}

size_t Sprite::ForgetUnused() {
    // The order matters: dropping sprites first shows which sheets are still named and how much of
    // each page is live, and Compact must move pictures out before emptied pages can go.
    const size_t gone = AssetCache<Sprite>::ForgetUnused();
    // A sheet is kept while a region cut from it lives: its other regions are likely to follow (a
    // tile map cuts its tiles as they come into view).
    std::unordered_set<std::string_view> sheetsInUse;
    // The set holds views into the cache's own keys, so the cache must not change until the sheets
    // have been pruned.
    AssetCache<Sprite>::ForEach([&](const std::string& path, const Sprite&) {
        if (auto hash = path.find('#'); hash != std::string::npos) sheetsInUse.insert(std::string_view(path).substr(0, hash));
    });
    std::erase_if(Sheets(), [&](const auto& sheet) { return !sheetsInUse.contains(sheet.first); });
    SpriteLoader::Compact();
    AtlasPage::ForgetUnusedShared();
    return gone;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    RegisterLoader();
    return AssetCache<Sprite>::Load(path);
}

std::shared_ptr<Sprite> Sprite::Region(const std::string& imagePath, Rect px) {
    // Gives the shortest text that reads back as the same float, whatever the locale, so equal
    // rectangles make equal paths and share one cache entry: {16, 0, 8, 8} becomes "#16,0,8,8".
    auto num = [](float v) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, res.ptr);
    };
    return Load(imagePath + "#" + num(px.x) + "," + num(px.y) + "," + num(px.w) + "," + num(px.h));
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                           float pixelsPerUnit, Vec2 pivot, SpriteBorder border) {
    // The surface borrows `rgba`, which must hold width * height * 4 bytes and stay valid until
    // this function returns; the redraw function uses its own copy.
    SurfacePtr surf(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_RGBA32));
    std::string error = surf ? "" : SDL_GetError();
    std::shared_ptr<Sprite> s;
    if (surf) {
        Sidecar side{pivot, border, pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit};
        // Kept to draw it again should its page be rebuilt (generated pictures are small).
        auto copy = std::make_shared<std::vector<uint8_t>>(rgba, rgba + size_t(width) * size_t(height) * 4);
        s = SpriteLoader::Make(name, surf.get(), 1, side, error, [copy, width, height] { return FromRgba(*copy, width, height); });
    }
    return s ? s : SpriteLoader::MarkerFor(name, error);
}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int width, int height, Color c, float pixelsPerUnit,
                                      Vec2 pivot) {
    // Out-of-range channels are clamped before rounding: 0.5 gives 128, and 1.2 gives 255.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    // A width or height below 1 counts as 1, here and in the call below, so the buffer always
    // matches the size passed on.
    std::vector<uint8_t> px(size_t(std::max(width, 1)) * size_t(std::max(height, 1)) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = byte(c.r);
        px[i + 1] = byte(c.g);
        px[i + 2] = byte(c.b);
        px[i + 3] = byte(c.a);
    }
    return FromPixels(std::move(name), std::max(width, 1), std::max(height, 1), px.data(), pixelsPerUnit,
                      pivot);
}

std::shared_ptr<Sprite> Sprite::Marker() {
    // Built on first use and then shared by every marker sprite.
    static std::shared_ptr<Sprite> marker = [] {
        // Magenta with a darker cross, 1 unit square: impossible to miss.
        constexpr int n = 64;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Two diagonal bands, each pixel within 3 of its line: (10, 12) is on the first,
                // as 10 - 12 = -2, and (10, 53) on the second, as 10 + 53 - 63 = 0.
                bool cross = std::abs(x - y) < 4 || std::abs(x + y - (n - 1)) < 4;
                uint8_t* p = &px[size_t(y * n + x) * 4];
                p[0] = cross ? 128 : 255;
                p[1] = 0;
                p[2] = cross ? 128 : 255;
                p[3] = 255;
            }
        std::string error;
        SurfacePtr surf(
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), n, n, 32, n * 4, SDL_PIXELFORMAT_RGBA32));
        // The lambda copies `px`, since the local buffer is gone when the page asks for the
        // picture again.
        auto s = SpriteLoader::Make("(marker)", surf.get(), 1, Sidecar{}, error,
                                    [px] { return FromRgba(px, n, n); });
        s->marker_ = true;
        return s;
    }();
    return marker;
}

Rect Sprite::LocalRect() const {
    Vec2 size = Size();
    // The pivot is a fraction of the size and lies at the local origin: a size of 2 x 4 with pivot
    // 0.5, 0 gives x = -1, y = 0, width 2, height 4.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

} // namespace engine
