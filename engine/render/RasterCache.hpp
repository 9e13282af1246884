#pragma once
// Rasterised pictures kept between runs, so that a second start rasterises nothing. An entry is the
// RGBA pixels of one SVG at one size, in the cache folder ($XDG_CACHE_HOME/scrollbound, else
// ~/.cache/scrollbound) under "raster/", named by a key that hashes the SVG's bytes, the size asked
// for and the rasteriser's version. An entry carries its key, its size and a hash of its pixels: a
// missing, stale, cut-off or otherwise corrupt entry is never trusted; the picture is rasterised
// again and the entry rewritten. A cache that cannot be written costs only the time (one log line).
#include <cstdint>
#include <filesystem>
#include <string_view>

struct SDL_Surface;

namespace engine {

class RasterCache {
public:
    /// Bumped whenever the rasteriser's output or the entry layout changes (older entries go stale).
    static constexpr uint32_t FormatVersion = 1;

    /// The cache folder ("" when there is none: no XDG_CACHE_HOME and no HOME).
    static const std::filesystem::path& Dir();
    /// Points the cache elsewhere ("" turns it off); for tests and tools.
    static void SetDir(std::filesystem::path dir);

    /// The key of `source` rasterised at `width` x `height` pixels.
    static uint64_t Key(std::string_view source, int width, int height);
    /// The file of an entry.
    static std::filesystem::path EntryPath(uint64_t key);
    /// The cached pixels (a new RGBA32 surface the caller frees), or null when there is no sound
    /// entry for this key.
    static SDL_Surface* Find(uint64_t key);
    /// Keeps `pixels` under `key` (written whole to a temporary file, then renamed into place).
    /// False when it cannot be written.
    static bool Store(uint64_t key, SDL_Surface* pixels);

    /// `source` rasterised at `width` x `height` by SDL_image, through the cache.
    static SDL_Surface* RasterizeSvg(std::string_view source, int width, int height);

    /// Fills the cache in the background: every SVG under `folder` that has no entry yet is
    /// rasterised on a thread of low priority at the size a sprite load would ask for (`scale`
    /// pixels per 1x pixel, within the size caps and the renderer's `maxWidth` x `maxHeight` less
    /// `room`), so that scenes loaded later read their pictures from the cache. Broken files are
    /// left to the load that meets them. A warm-up already running is stopped first.
    static void WarmUp(std::filesystem::path folder, float scale, int maxWidth, int maxHeight, float room);
    /// Stops the warm-up after the picture in hand and waits for it (at exit).
    static void StopWarmUp();
    /// Waits until the warm-up has been through every file.
    static void FinishWarmUp();
};

} // namespace engine
