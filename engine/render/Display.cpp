/*
 * Opens the process's one window and renderer, and turns its frames into pixels on screen or PNG
 * files. Open builds everything and only then publishes it through `instance`; Close takes it down
 * again. A frame starts with Clear, which decides whether it is rasterised, and ends with Present.
 * Draw calls in between only gather batches in the draw context, so whatever reads or shows pixels
 * flushes that context first.
 */
#include "engine/render/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/render/DrawContext.hpp"

namespace engine {

namespace {
// A plain pointer, not a static object: atlas pages and fonts freed during exit still ask for it,
// whatever the order in which statics are destroyed.
Display* instance = nullptr;
// Counts successful opens. Close leaves it alone, so a texture's owner can compare numbers even
// after the display has gone.
uint64_t generation = 0;
} // namespace

bool Display::Available() {
    // A variable that is set but empty counts as absent. Only the environment is looked at, so
    // Open can still fail after a true.
    for (const char* var : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

Display& Display::Open(const DisplayOptions& options) {
    // Checked before SDL is touched, so a refused second call leaves the open display undisturbed.
    if (instance) throw std::runtime_error("a display is already open");
    if (options.headless) {
        // The app chooses the offscreen driver for --headless; tests and tools may not have.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Keep the window's pixels in plain memory: no GL context (and no GL driver) behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = SDL_GetError();
        if (!options.headless) throw std::runtime_error("no display; run with --headless");
        throw std::runtime_error("cannot start video: " + why);
    }
    // SDL falls back to its offscreen driver when no desktop answers: a window nobody sees.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (!options.headless && invisible && !std::getenv("SDL_VIDEODRIVER")) {
        // SDL counts subsystem starts, so the one made above is paired with a quit before
        // throwing.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display; run with --headless");
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(options.headless ? "cannot start video: no offscreen display"
                                                  : "no display; run with --headless");
    }
    std::unique_ptr<Display> d(new Display());
    d->options_ = options;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    const int x = options.placed ? options.x : int(SDL_WINDOWPOS_CENTERED);
    const int y = options.placed ? options.y : int(SDL_WINDOWPOS_CENTERED);
    // A zero or negative size becomes 1.
    d->window_ = SDL_CreateWindow(options.title.c_str(), x, y,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!d->window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(options.headless ? "cannot open a window: " + why
                                                  : "no display; run with --headless");
    }
    if (!options.headless) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, rf);
    }
    // Reached headless, or when no accelerated renderer could be made.
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(d->window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create a renderer: " + why);
    }
    // Untextured geometry (rectangles, lines, circles) takes its blending from the renderer;
    // without this, translucent colours would overwrite what lies beneath.
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG))
        Log(std::string("render: PNG support missing: ") + IMG_GetError());
    // TTF_Init counts its calls, so reopening a display must not start it again. A failure here is
    // only logged and the display still opens.
    if (!TTF_WasInit() && TTF_Init() != 0) Log(std::string("render: fonts unavailable: ") + TTF_GetError());
    d->context_ = new DrawContext(d->renderer_);
    ++generation;
    instance = d.release();
    return *instance;
}

Display* Display::Get() {
    return instance;
}

void Display::Close() {
    Display* d = instance;
    // Cleared before the delete, so code that calls Get during the teardown sees null rather than
    // a half-destroyed display. Closing twice is harmless.
    instance = nullptr;
    delete d;
}

uint64_t Display::Generation() {
    return generation;
}

Display::~Display() {
    // Teardown runs in reverse order of creation: the context holds the renderer, and the renderer
    // belongs to the window.
    delete context_;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Display::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 Display::PixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

float Display::PixelScale() const {
    Vec2 win = WindowSize(), px = PixelSize();
    // A window 720 points high with 1440 drawable pixels gives 2; one of zero height gives 1.
    return win.y > 0 ? px.y / win.y : 1.0f;
}

bool Display::SoftwareRenderer() const {
    SDL_RendererInfo info{};
    // A missing renderer or a failed query counts as software.
    return !renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Display::Rasterizing() const {
    return context_->Submits();
}

void Display::Clear() {
    // Flushes leftovers under the old submit setting, so it comes before SetSubmit. A screenshot
    // requested after this point does not turn rasterising on for the current frame.
    context_->BeginFrame();
    context_->SetSubmit(rasterize_ || !pendingShots_.empty());
    if (!context_->Submits()) return;
    // Out-of-range channels are clamped; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawColor(renderer_, byte(clear_.r), byte(clear_.g), byte(clear_.b), byte(clear_.a));
    SDL_RenderClear(renderer_);
}

void Display::Present() {
    context_->Flush();
    // Shots are read before SDL_RenderPresent, after which the back buffer's contents are
    // undefined.
    for (auto& path : pendingShots_)
        SavePng(path);
    // Failed shots are dropped too, not retried next frame.
    pendingShots_.clear();
    if (context_->Submits()) SDL_RenderPresent(renderer_);
}

bool Display::SavePng(const std::string& path) {
    context_->Flush();
    Vec2 size = PixelSize();
    int w = int(size.x), h = int(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log("render: cannot save " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    // Copied at once, because later SDL calls may replace the message.
    std::string why = ok ? "" : SDL_GetError();
    if (ok) {
        // A screenshot shows what the player sees: make it opaque.
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
            auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
            for (int x = 0; x < w; ++x)
                row[x * 4 + 3] = 255;
        }
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        // An error here is ignored: if the folder is missing, the save below fails and reports it.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) why = IMG_GetError();
    }
    SDL_FreeSurface(shot);
    if (!ok) Log("render: cannot save " + path + ": " + why);
    return ok;
}

Color Display::ReadPixel(int x, int y) {
    context_->Flush();
    Uint8 p[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return Color::Clear();
    // Channels come back in steps of 1/255, so a 0.5 stored as 128 reads as about 0.502; compare
    // with a tolerance.
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace engine
