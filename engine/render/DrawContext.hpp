#pragma once
// Everything that draws goes through the DrawContext of the display: world-space calls (through the
// view the render system sets from the main camera: world units, y up) and screen-space calls
// (pixels of the window's drawable, origin top-left, y down) for UI and overlays.
//
// Calls are batched by texture into reused vertex buffers and submitted with SDL_RenderGeometry;
// in steady state no call allocates. Later calls draw over earlier ones. Colours multiply the
// picture (white keeps it as it is); alpha blends. Axis-aligned quads land on whole pixels, so
// neighbouring tiles never open a seam; rotated ones are drawn as they fall, a large one cut into
// smaller quads (see PushQuad).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

/// A vertex of a coloured (optionally textured) triangle mesh. uv: 0..1 across the sprite given to
/// DrawGeometry (u right, v down), ignored without one.
struct Vertex2D {
    Vec2 position;
    Color color = Color::White();
    Vec2 uv;
};

/// How DrawSprite fills its area.
struct SpriteDrawOptions {
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    /// Sliced and Tiled: the drawn size (world units for world draws, local pixels for screen draws).
    Vec2 size{};
    /// Mirrors the picture about the pivot.
    bool flipX = false, flipY = false;
    /// Draws a greyscale copy (luminance) of the picture.
    bool greyscale = false;
    /// Screen draws: pixels per 1x sprite pixel for the nine-slice border and tile size (a UI
    /// canvas's scale). World draws use the sprite's pixels per unit.
    float pixelScale = 1;
};

/// Counters since the last BeginFrame (for benchmarks and the debug overlay).
struct DrawStats {
    int batches = 0;   ///< SDL_RenderGeometry calls
    int quads = 0;     ///< sprite, glyph and rectangle quads
    int triangles = 0; ///< all triangles submitted
};

class DrawContext {
public:
    explicit DrawContext(SDL_Renderer* renderer);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // --- frame and view
    /// Starts a frame: resets the clip stack and the counters, the view to identity.
    void BeginFrame();
    /// Submits what is batched (done before clip changes, reading pixels and presenting).
    void Flush();
    /// The world-to-pixel transform of world-space calls (the render system sets the main camera's).
    void SetView(const Affine& worldToPixels) { view_ = worldToPixels; }
    const Affine& View() const { return view_; }
    /// Drawable size in pixels.
    Vec2 ScreenSize() const;
    const DrawStats& Stats() const { return stats_; }
    /// Whether Flush hands the batches to the renderer (on by default). Off, every call still does
    /// its work (layout, texture uploads, counters) but no pixel is touched: a headless run that
    /// nobody looks at skips the cost of rasterising.
    void SetSubmit(bool submit) { submit_ = submit; }
    bool Submits() const { return submit_; }

    // --- world space
    /// A sprite placed by `localToWorld` (an object's WorldMatrix: position, rotation, scale; a
    /// negative scale mirrors), its pivot at the local origin, in local world units.
    void DrawSprite(const Sprite& sprite, const Affine& localToWorld, Color color = Color::White(),
                    const SpriteDrawOptions& options = {});
    /// A filled rectangle given in local units, placed by `localToWorld`.
    void DrawQuad(const Affine& localToWorld, Rect local, Color color);
    /// A world rectangle, filled or as an outline `thicknessPx` pixels wide.
    void DrawRect(Rect world, Color color, bool filled = true, float thicknessPx = 1);
    void DrawLine(Vec2 a, Vec2 b, Color color, float thicknessPx = 1);
    /// A circle outline (or disc) of `segments` sides.
    void DrawCircle(Vec2 center, float radius, Color color, bool filled = false, float thicknessPx = 1,
                    int segments = 32);
    /// Triangles (`indices` three per triangle into `vertices`, given in local units placed by
    /// `localToWorld`), textured by `texture` if given.
    void DrawGeometry(std::span<const Vertex2D> vertices, std::span<const int> indices,
                      const Affine& localToWorld = {}, const Sprite* texture = nullptr,
                      bool greyscale = false);
    /// A text anchored at a world point; the style's alignment says which point of the text block
    /// sits there (left/top: its top-left corner). Sizes stay in screen pixels.
    void DrawText(Font& font, std::string_view text, Vec2 worldAnchor, const TextStyle& style);

    // --- screen space (pixels, y down). `transform` maps the local pixel frame to the screen
    /// (a UI rect's rotation and scale); identity by default.
    /// A sprite filling `rect` (Simple stretches it to the rect; Sliced keeps the border at
    /// `options.pixelScale` pixels per 1x pixel; Tiled repeats it at that scale from the top-left).
    void DrawSpriteScreen(const Sprite& sprite, Rect rect, Color color = Color::White(),
                          const SpriteDrawOptions& options = {}, const Affine& transform = {});
    void DrawRectScreen(Rect rect, Color color, bool filled = true, float thickness = 1,
                        const Affine& transform = {});
    void DrawLineScreen(Vec2 a, Vec2 b, Color color, float thickness = 1);
    void DrawGeometryScreen(std::span<const Vertex2D> vertices, std::span<const int> indices,
                            const Sprite* texture = nullptr, const Affine& transform = {});
    /// A text laid out in a box: horizontal alignment within rect.w (wrapping at style.wrapWidth, or
    /// at rect.w when wrapWidth is 0 and rect.w > 0), vertical alignment within rect.h.
    void DrawTextScreen(Font& font, std::string_view text, Rect rect, const TextStyle& style,
                        const Affine& transform = {});

    // --- clipping (screen pixels; nested rectangles intersect)
    void PushClip(Rect screenRect);
    void PopClip();
    /// The current clip rectangle (the whole screen when the stack is empty).
    Rect CurrentClip() const;

    SDL_Renderer* Renderer() const { return renderer_; }

private:
    struct Batch;
    void Use(SDL_Texture* texture);
    void PushQuad(const Vec2 corners[4], const float uv[4], Color color);
    void PushTriangleList(std::span<const Vertex2D> vertices, std::span<const int> indices,
                          const Affine& toPixels, const Sprite* texture, bool greyscale, Color tint);
    void DrawSpriteIn(const Sprite& sprite, Rect local, bool yUp, const Affine& toPixels, Color color,
                      const SpriteDrawOptions& options, Vec2 unitPerSpritePixel);
    void DrawTextAt(Font& font, std::string_view text, const Affine& toPixels, Rect box,
                    const TextStyle& style);
    void ApplyClip();

    SDL_Renderer* renderer_;
    Affine view_;
    SDL_Texture* current_ = nullptr;
    Vec2 currentSize_{}; // its size in texels
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    TextLayout layout_;
    DrawStats stats_;
    bool submit_ = true;
};

} // namespace engine
