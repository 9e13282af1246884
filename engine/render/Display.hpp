#pragma once
// The one window of the process and its SDL renderer. Headless (SDL's offscreen video driver) it
// uses the software renderer, so the same frames give the same pixels. Sprites are rasterised at
// the display's pixel scale (drawable pixels per window point, 2 on a high-density screen).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DrawContext;

struct DisplayOptions {
    int width = 1280, height = 720; ///< window size in points
    bool fullscreen = false;        ///< desktop fullscreen
    bool placed = false;            ///< open at x, y (points) rather than centred
    int x = 0, y = 0;
    bool headless = false;          ///< offscreen driver (if none is chosen already), software renderer
    bool vsync = true;              ///< ignored headless
    std::string title = "Scrollbound";
};

class Display {
public:
    /// Opens the window. Throws std::runtime_error: "no display; run with --headless" when there is
    /// no display to open a window on, else SDL's reason; also when a display is already open.
    static Display& Open(const DisplayOptions& options);
    /// Whether a window can be shown at all: a desktop session (DISPLAY or WAYLAND_DISPLAY) or a
    /// video driver chosen in SDL_VIDEODRIVER.
    static bool Available();
    /// The open display, or null.
    static Display* Get();
    /// Closes the window (sprites and fonts keep their pixels and upload again on a new display).
    static void Close();
    /// Bumped each time a display opens (textures of an older one are gone).
    static uint64_t Generation();

    /// Window size in points.
    Vec2 WindowSize() const;
    /// Drawable size in pixels.
    Vec2 PixelSize() const;
    /// Drawable pixels per window point.
    float PixelScale() const;
    /// A window point (mouse and touch positions) in drawable pixels (what cameras and the draw
    /// context use); they differ on high-density screens.
    Vec2 WindowToPixels(Vec2 point) const {
        Vec2 win = WindowSize(), px = PixelSize();
        return {win.x > 0 ? point.x * px.x / win.x : point.x, win.y > 0 ? point.y * px.y / win.y : point.y};
    }
    bool Headless() const { return options_.headless; }
    /// Whether pictures are drawn by SDL's software renderer (headless always; a window without a
    /// graphics driver). Its triangle fill in SDL 2.26 crashes on some large turned pictures.
    bool SoftwareRenderer() const;
    const DisplayOptions& Options() const { return options_; }

    void SetClearColor(Color c) { clear_ = c; }
    /// Clears to the clear colour and starts a new frame of the draw context.
    void Clear();
    /// Shows the frame (after writing any screenshot asked for with SavePngAtPresent).
    void Present();
    /// Writes what is drawn so far (the frame being drawn, or the last one headless) to a PNG.
    /// False (and one log line) when it cannot be written.
    bool SavePng(const std::string& path);
    /// Writes the frame to a PNG just before it is next presented (that frame is rasterised even
    /// when SetRasterize is off).
    void SavePngAtPresent(std::string path) { pendingShots_.push_back(std::move(path)); }
    /// Whether frames are turned into pixels (on by default). Off, Clear, the draw calls and Present
    /// run as ever but leave the pixels alone, except in a frame a screenshot was asked for
    /// (SavePngAtPresent before its Clear); SavePng and ReadPixel then see an older frame. For
    /// headless runs that nobody looks at: the software renderer is most of their time.
    void SetRasterize(bool on) { rasterize_ = on; }
    /// Whether the frame being drawn (since the last Clear) is turned into pixels.
    bool Rasterizing() const;
    /// Reads one pixel of what is drawn so far (drawable pixels, y down); for tests and tools.
    Color ReadPixel(int x, int y);

    DrawContext& Context() { return *context_; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

private:
    Display() = default;
    DisplayOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    DrawContext* context_ = nullptr;
    Color clear_ = Color::Black();
    std::vector<std::string> pendingShots_;
    bool rasterize_ = true;
};

} // namespace engine
