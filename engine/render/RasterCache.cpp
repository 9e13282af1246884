/*
 * Keeps rasterised SVG pictures on disk, so that a picture already made at a given size is read
 * back as pixels. RasterizeSvg hashes the source and size into a key, tries Find, and on a miss
 * rasterises and hands the result to Store. WarmUp fills the same entries ahead of time for a
 * folder, on one low-priority thread that shares its results with loads only through the files. An
 * empty cache folder turns the disk part off, while RasterizeSvg still rasterises.
 */
#include "engine/render/RasterCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/SvgGradients.hpp"
#include "engine/render/SvgSize.hpp"

namespace engine {

namespace {

// An entry: this header, then width x height RGBA pixels, row by row from the top.
struct Header {
    char magic[8];
    // The header goes to disk as raw bytes, so a change to these fields needs a new FormatVersion,
    // which Find compares.
    uint32_t version, width, height, reserved;
    uint64_t key, pixelHash;
};
constexpr char Magic[8] = {'S', 'B', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr int MaxSide = 16384; // pixels; larger is no picture of ours

// A fast 64-bit hash (not for secrets): eight bytes a step, a final mix.
uint64_t Hash(const void* data, size_t n, uint64_t seed) {
    const auto* p = static_cast<const uint8_t*>(data);
    // The length goes into the start value because the tail is padded with zeros; otherwise inputs
    // that differ only in trailing zero bytes could hash alike. Of 20 bytes, the loop takes 16 in
    // two steps and the tail gets 4.
    uint64_t h = seed ^ (uint64_t(n) * 0x9e3779b97f4a7c15ull);
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, n);
    h = (h ^ tail) * 0x94d049bb133111ebull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 32);
}

// Unset means not decided yet, and Dir then fills in the default. A set but empty path stays as it
// is and keeps the cache off.
std::optional<std::filesystem::path>& DirOverride() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

std::filesystem::path DefaultDir() {
    // A relative XDG_CACHE_HOME is passed over and HOME is tried next; with neither, the empty
    // path returned turns the cache off.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return std::filesystem::path(x) / "scrollbound";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "scrollbound";
    return {};
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

const std::filesystem::path& RasterCache::Dir() {
    auto& dir = DirOverride();
    if (!dir) dir = DefaultDir();
    return *dir;
}

void RasterCache::SetDir(std::filesystem::path dir) { DirOverride() = std::move(dir); }

uint64_t RasterCache::Key(std::string_view source, int width, int height) {
    const SDL_version* v = IMG_Linked_Version();
    // Another entry format or SDL_image version gives other keys, so pictures made by the earlier
    // one are no longer found.
    uint64_t seed = (uint64_t(FormatVersion) << 48) ^ (uint64_t(v->major) << 40) ^ (uint64_t(v->minor) << 32) ^
                    (uint64_t(v->patch) << 24);
    // Width fills the high half and height the low, which keeps 64 x 32 apart from 32 x 64.
    seed = Hash(&seed, sizeof seed, uint64_t(uint32_t(width)) << 32 | uint32_t(height));
    return Hash(source.data(), source.size(), seed);
}

std::filesystem::path RasterCache::EntryPath(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(key));
    return Dir() / "raster" / name;
}

SDL_Surface* RasterCache::Find(uint64_t key) {
    if (Dir().empty()) return nullptr;
    File f(std::fopen(EntryPath(key).c_str(), "rb"));
    if (!f) return nullptr;
    Header h;
    if (std::fread(&h, sizeof h, 1, f.get()) != 1) return nullptr;
    if (std::memcmp(h.magic, Magic, sizeof Magic) != 0 || h.version != FormatVersion || h.key != key) return nullptr;
    // Checked before allocating, since the pixel hash can only be compared once the pixels are
    // read.
    if (h.width == 0 || h.height == 0 || h.width > MaxSide || h.height > MaxSide) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    size_t row = size_t(h.width) * 4, bytes = row * h.height;
    // The pixels are read straight into the surface, which works only when its rows have no
    // padding. The file must also end right after them: a 2 x 3 picture has exactly 24 bytes of
    // pixels.
    bool ok = s->pitch == int(row) && std::fread(s->pixels, 1, bytes, f.get()) == bytes &&
              std::fgetc(f.get()) == EOF && Hash(s->pixels, bytes, key) == h.pixelHash;
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool RasterCache::Store(uint64_t key, SDL_Surface* pixels) {
    if (Dir().empty() || !pixels) return false;
    SDL_Surface* rgba = pixels->format->format == SDL_PIXELFORMAT_RGBA32
                            ? pixels
                            : SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    size_t row = size_t(rgba->w) * 4;
    std::string body(row * size_t(rgba->h), '\0');
    // Copied row by row to drop any padding the surface has, as entries hold tightly packed rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(body.data() + size_t(y) * row, static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    if (rgba != pixels) SDL_FreeSurface(rgba);
    Header h{};
    std::memcpy(h.magic, Magic, sizeof Magic);
    h.version = FormatVersion;
    h.width = uint32_t(pixels->w), h.height = uint32_t(pixels->h);
    h.key = key;
    h.pixelHash = Hash(body.data(), body.size(), key);

    // Written beside the entry and renamed over it: a reader sees a whole entry or none. Not
    // synced to disk: an entry torn by a crash fails its hash and is rasterised again.
    auto path = EntryPath(key);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Unique to this thread: the warm-up may write the same entry as a load at the same time.
    auto tmp = path;
    tmp += ".tmp" + std::to_string(getpid()) + "-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    bool ok = false;
    {
        File f(std::fopen(tmp.c_str(), "wb"));
        ok = f && std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
             std::fwrite(body.data(), 1, body.size(), f.get()) == body.size();
        // Buffered bytes may be written only at fclose, so its result counts too. release() gives
        // up ownership first, or the File would close the stream a second time.
        if (f && std::fclose(f.release()) != 0) ok = false;
    }
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

namespace {

// SDL_image's rasterisation as RGBA32 (the same pixel layout whether rasterised or read back).
SDL_Surface* Rasterize(std::string_view source, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    SDL_Surface* made = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (made && made->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(made);
        made = rgba;
    }
    return made;
}

struct Warmer {
    std::thread thread;
    std::atomic<bool> stop{false};
};
Warmer& TheWarmer() {
    static Warmer w;
    return w;
}

} // namespace

void RasterCache::WarmUp(std::filesystem::path folder, float scale, int maxWidth, int maxHeight, float room) {
    // The earlier thread must be joined before w.thread is assigned, as assigning over a joinable
    // std::thread ends the program. Only then can stop be cleared.
    StopWarmUp();
    // This call also settles the default folder on the calling thread, before the new thread asks
    // for it.
    if (Dir().empty()) return;
    Warmer& w = TheWarmer();
    w.stop = false;
    w.thread = std::thread([folder = std::move(folder), scale, maxWidth, maxHeight, room, &stop = w.stop] {
        // Behind the game's own threads: the frames come first.
        setpriority(PRIO_PROCESS, 0, 19); // 0: this thread, on Linux
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".svg") files.push_back(it->path());
        // Directory order is unspecified; sorting makes the warm-up order repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // Looked at only between files, so StopWarmUp waits for the picture in hand to be
            // finished and stored.
            if (stop) return;
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            std::string bytes = text.str();
            float w = 0, h = 0;
            // A file without its closing tag, or for which either check returns a text, is skipped
            // without a log line.
            if (bytes.find("</svg>") == std::string::npos || !SvgSize(bytes, w, h).empty() ||
                !SvgGradientFault(bytes).empty())
                continue;
            float k = SvgRasterScale(w, h, scale, maxWidth, maxHeight, room);
            // A side that rounds to 0 becomes 1: 0.4 pixels gives 1. The entry serves a later load
            // only if that load asks for this same width and height, since both go into the key.
            int tw = std::max(1, int(std::lround(w * k))), th = std::max(1, int(std::lround(h * k)));
            uint64_t key = Key(bytes, tw, th);
            if (std::filesystem::exists(EntryPath(key), ec)) continue; // a damaged one is mended by its load
            if (SDL_Surface* made = Rasterize(bytes, tw, th)) {
                Store(key, made);
                SDL_FreeSurface(made);
            }
        }
    });
}

void RasterCache::StopWarmUp() {
    Warmer& w = TheWarmer();
    w.stop = true;
    if (w.thread.joinable()) w.thread.join();
}

// Unlike StopWarmUp, this leaves stop alone, so the thread works through its remaining files
// before the join returns.
void RasterCache::FinishWarmUp() {
    Warmer& w = TheWarmer();
    if (w.thread.joinable()) w.thread.join();
}

// The caller owns the surface returned, whether read back or newly made, and gets null when
// rasterising fails.
SDL_Surface* RasterCache::RasterizeSvg(std::string_view source, int width, int height) {
    uint64_t key = Key(source, width, height);
    if (SDL_Surface* cached = Find(key)) return cached;
    SDL_Surface* made = Rasterize(source, width, height);
    if (!made) return nullptr;
    // A failed Store costs only the saved entry; the picture is still returned. With the cache
    // turned off, Store fails by design, so nothing is logged.
    if (!Store(key, made) && !Dir().empty()) {
        static bool told = false; // once a run: the game works on, only slower to start
        if (!told) Log("render: cannot keep rasterised pictures in " + Dir().string() + " (each start rasterises again)");
        told = true;
    }
    return made;
}

} // namespace engine
