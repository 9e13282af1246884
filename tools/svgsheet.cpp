// svgsheet: contact sheet of SVG sprites, rasterised by the same nanosvg that the game uses.
//
// Build by hand:
//   g++ -std=c++20 tools/svgsheet.cpp -o /tmp/svgsheet $(pkg-config --cflags --libs sdl2 SDL2_image)
// Run:
//   SDL_VIDEODRIVER=offscreen /tmp/svgsheet [--cols N] [--zoom N] OUT.png FILE.svg...
// Every file gets one cell showing, from left to right, the picture at 1x, the picture scaled to
// 48 px high and its black silhouette at 48 px high. The grid is drawn twice, once on a neutral grey
// and once on the forest sky blue, so outlines and pale tones can be judged on both. The cell order
// is printed to stdout (the sheet carries no text); --zoom enlarges the whole sheet without smoothing
// so single pixels can be checked. Each listed file also shows its opaque bounds at 1x and a
// warning when the picture touches the top or a side of its canvas (a hint that it is cropped).
// Exit status is non-zero when a file cannot be read.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int SmallHeight = 48; // px, the height at which silhouettes must still read
constexpr int Gap = 8;          // px between pictures and cells

struct Entry {
    std::string path;
    SDL_Surface* full = nullptr;
    SDL_Surface* small = nullptr;
    SDL_Surface* silhouette = nullptr;
};

SDL_Surface* ToRgba(SDL_Surface* s) {
    if (s == nullptr) {
        return nullptr;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* LoadSized(const std::string& path, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToRgba(s);
}

// Every pixel that is at least half covered becomes opaque black: the shape a player reads at a glance.
SDL_Surface* Silhouette(const SDL_Surface* src) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < src->h; ++y) {
        const auto* in = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
        auto* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < src->w; ++x) {
            const Uint8 a = in[x * 4 + 3] >= 128 ? 255 : 0;
            o[x * 4 + 0] = 0;
            o[x * 4 + 1] = 0;
            o[x * 4 + 2] = 0;
            o[x * 4 + 3] = a;
        }
    }
    return out;
}

// Opaque bounds of a picture (alpha >= 128), so cropped art and floating feet show in the listing.
SDL_Rect Bounds(const SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* in = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (in[x * 4 + 3] >= 128) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void Blit(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect r{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &r);
}

int Usage() {
    std::fprintf(stderr, "usage: svgsheet [--cols N] [--zoom N] OUT.png FILE.svg...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int cols = 6;
    int zoom = 1;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--cols" || a == "--zoom") && i + 1 < argc) {
            const int v = std::atoi(argv[++i]);
            if (v < 1) {
                return Usage();
            }
            (a == "--cols" ? cols : zoom) = v;
        } else {
            args.push_back(a);
        }
    }
    if (args.size() < 2) {
        return Usage();
    }
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "svgsheet: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }

    std::vector<Entry> entries;
    int failures = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        Entry e{.path = args[i]};
        e.full = ToRgba(IMG_Load(e.path.c_str()));
        if (e.full == nullptr) {
            std::fprintf(stderr, "svgsheet: %s: %s\n", e.path.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        const int w = std::max(1, static_cast<int>(std::lround(SmallHeight * double(e.full->w) / e.full->h)));
        e.small = LoadSized(e.path, w, SmallHeight);
        if (e.small == nullptr) {
            std::fprintf(stderr, "svgsheet: %s at %d px: %s\n", e.path.c_str(), SmallHeight, IMG_GetError());
            ++failures;
            SDL_FreeSurface(e.full);
            continue;
        }
        e.silhouette = Silhouette(e.small);
        entries.push_back(e);
    }
    if (entries.empty()) {
        std::fprintf(stderr, "svgsheet: nothing to draw\n");
        return 1;
    }

    int cellW = 0;
    int cellH = SmallHeight;
    for (const Entry& e : entries) {
        cellW = std::max(cellW, e.full->w + e.small->w * 2 + Gap * 2);
        cellH = std::max(cellH, e.full->h);
    }
    cellW += Gap;
    cellH += Gap;
    cols = std::min<int>(cols, static_cast<int>(entries.size()));
    const int rows = (static_cast<int>(entries.size()) + cols - 1) / cols;
    const int panelH = rows * cellH + Gap;
    const int sheetW = cols * cellW + Gap;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, panelH * 2, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect grey{0, 0, sheetW, panelH};
    const SDL_Rect sky{0, panelH, sheetW, panelH};
    SDL_FillRect(sheet, &grey, SDL_MapRGBA(sheet->format, 0x80, 0x80, 0x80, 0xff));
    SDL_FillRect(sheet, &sky, SDL_MapRGBA(sheet->format, 0x8f, 0xd3, 0xff, 0xff));

    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int col = static_cast<int>(i) % cols;
        const int row = static_cast<int>(i) / cols;
        const SDL_Rect b = Bounds(e.full);
        const bool touches = b.x == 0 || b.y == 0 || b.x + b.w == e.full->w;
        std::printf("%zu: row %d col %d %s (%dx%d) opaque x %d..%d y %d..%d%s\n", i, row, col, e.path.c_str(),
                    e.full->w, e.full->h, b.x, b.x + b.w - 1, b.y, b.y + b.h - 1,
                    touches ? "  touches a side or the top edge" : "");
        for (int panel = 0; panel < 2; ++panel) {
            const int x = Gap + col * cellW;
            const int bottom = panel * panelH + Gap + row * cellH + (cellH - Gap);
            // Feet on a common baseline so frames of one animation compare at a glance.
            Blit(e.full, sheet, x, bottom - e.full->h);
            Blit(e.small, sheet, x + e.full->w + Gap, bottom - e.small->h);
            Blit(e.silhouette, sheet, x + e.full->w + e.small->w + Gap * 2, bottom - e.silhouette->h);
        }
    }

    SDL_Surface* out = sheet;
    if (zoom > 1) {
        out = SDL_CreateRGBSurfaceWithFormat(0, sheetW * zoom, panelH * 2 * zoom, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(sheet, nullptr, out, nullptr);
    }
    const std::string outPath = args[0];
    if (IMG_SavePNG(out, outPath.c_str()) != 0) {
        std::fprintf(stderr, "svgsheet: cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", outPath.c_str(), out->w, out->h);

    for (Entry& e : entries) {
        SDL_FreeSurface(e.full);
        SDL_FreeSurface(e.small);
        SDL_FreeSurface(e.silhouette);
    }
    if (out != sheet) {
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
