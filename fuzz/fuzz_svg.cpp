// Feeds arbitrary bytes to the SVG sprite path: the size reader, the raster caps, then the
// rasteriser at a small size (a sprite's pixels, kept small so that each input is quick). Any
// exception, crash or sanitizer report is a finding.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/SvgGradients.hpp"
#include "engine/render/SvgSize.hpp"

// The system's rasteriser (SDL2_image) leaks a few bytes, allocated through SDL, on some malformed
// pictures; the game loads only its own, and the leak is not ours to mend (the quick unwinder stops
// inside SDL, so the suppression names its library). Every other report still counts.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:IMG_LoadSizedSVG_RW\nleak:libSDL2-2.0.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // SDL keeps its error text in a per-thread block made on first use: make it before any input,
    // or the sanitizer counts it as a leak of the first input that fails to decode.
    static const bool once = (SDL_SetError("start"), SDL_ClearError(), true);
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    float w = 0, h = 0;
    if (!engine::SvgSize(text, w, h).empty()) return 0;
    if (!(w > 0 && h > 0 && w <= engine::kSvgMaxSide && h <= engine::kSvgMaxSide)) std::abort();
    const float scale = engine::SvgRasterScale(w, h, 2.0f, 4096, 4096, 4);
    if (!(scale > 0) || w * scale > engine::kSvgMaxRasterSide * 1.001f || h * scale > engine::kSvgMaxRasterSide * 1.001f ||
        w * h * scale * scale > engine::kSvgMaxRasterArea * 1.01f)
        std::abort();
    if (text.find("</svg>") == std::string::npos) return 0;
    // What the game refuses never reaches the rasteriser.
    if (!engine::SvgGradientFault(text).empty()) return 0;
    // The game's caps bound the surface; here a far smaller one keeps the rasteriser fast.
    const float small = std::min(scale, 64.0f / std::max(w, h));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(std::lround(w * small))),
                                         std::max(1, static_cast<int>(std::lround(h * small))));
    SDL_RWclose(rw);
    if (s) SDL_FreeSurface(s);
    return 0;
}
