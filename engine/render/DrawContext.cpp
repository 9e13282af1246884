#include "engine/render/DrawContext.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/AtlasPage.hpp"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Affine Translate(Vec2 t) {
    return {1, 0, 0, 1, t.x, t.y};
}
Affine Scale(Vec2 s) {
    return {s.x, 0, 0, s.y, 0, 0};
}

// Tiles beyond this many per sprite draw are dropped: a runaway size must not stall the frame.
constexpr int MaxTilesPerDraw = 16384;
// Below half a step of 8-bit alpha nothing would show: skip the work.
constexpr float MinAlpha = 0.5f / 255;

} // namespace

DrawContext::DrawContext(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

DrawContext::~DrawContext() = default;

void DrawContext::BeginFrame() {
    Flush();
    // Pages may be freed between frames, and a new texture may take a freed one's address.
    current_ = nullptr;
    currentSize_ = {};
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    view_ = {};
    stats_ = {};
}

Vec2 DrawContext::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {float(w), float(h)};
}

void DrawContext::Flush() {
    if (!indices_.empty()) {
        if (submit_)
            SDL_RenderGeometry(renderer_, current_, vertices_.data(), int(vertices_.size()), indices_.data(),
                               int(indices_.size()));
        ++stats_.batches;
        stats_.triangles += int(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

void DrawContext::Use(SDL_Texture* texture) {
    if (texture != current_) {
        Flush();
        current_ = texture;
        int w = 0, h = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        currentSize_ = {float(w), float(h)};
    }
}

namespace {

// SDL's software renderer maps a texture onto a triangle in 32-bit integer arithmetic whose
// products grow with the triangle's screen area times the texels it spans: past about 2e8 they
// overflow and it reads outside the texture (a crash; seen with a slowly turned full-screen
// picture, whose two triangles span 1400 x 800 pixels and 1600 texels). Axis-aligned quads are
// blitted as rectangles and never meet this. A turned quad is cut into n x n smaller quads, the
// smallest n that keeps area x span (which falls as n cubed) under this, well below the overflow.
constexpr double MaxAreaTimesSpan = 1 << 25;
constexpr int MaxCuts = 32;

int CutsFor(const Vec2 q[4], const float uv[4], Vec2 texels) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
        y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
    }
    const double span = std::max(std::abs(uv[2] - uv[0]) * texels.x, std::abs(uv[3] - uv[1]) * texels.y);
    const double product = double(x1 - x0) * double(y1 - y0) * span;
    if (!(product > MaxAreaTimesSpan)) return 1; // also NaN: nothing sensible to cut
    const int n = int(std::ceil(std::cbrt(product / MaxAreaTimesSpan)));
    return std::clamp(n, 1, MaxCuts);
}

} // namespace

// corners: top-left, top-right, bottom-right, bottom-left of the picture; uv: u0, v0, u1, v1.
void DrawContext::PushQuad(const Vec2 corners[4], const float uv[4], Color color) {
    auto base = int(vertices_.size());
    SDL_Color c = ToSdl(color);
    // A mirrored axis-aligned quad is given in the usual corner order with its texture coordinates
    // swapped instead: the software renderer blits quads in that order as rectangles, far faster
    // than rasterising two triangles.
    int p[4] = {0, 1, 2, 3};
    float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
    bool axisAligned = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                       corners[2].y == corners[3].y && corners[3].x == corners[0].x;
    if (axisAligned && corners[0].x > corners[1].x)
        std::swap(p[0], p[1]), std::swap(p[2], p[3]), std::swap(u0, u1);
    if (axisAligned && corners[0].y > corners[3].y)
        std::swap(p[0], p[3]), std::swap(p[1], p[2]), std::swap(v0, v1);
    Vec2 q[4] = {corners[p[0]], corners[p[1]], corners[p[2]], corners[p[3]]};
    if (axisAligned) {
        // Whole pixels: neighbours that share an edge (tiles) round it alike, so no seam opens
        // between them, and the software renderer's rectangle blit cannot drop a column.
        for (Vec2& v : q)
            v = {std::round(v.x), std::round(v.y)};
        if (q[0].x == q[1].x || q[0].y == q[3].y) return; // less than half a pixel: nothing to show
    }
    const float cutUv[4] = {u0, v0, u1, v1};
    const int n = axisAligned || !current_ ? 1 : CutsFor(q, cutUv, currentSize_);
    if (n == 1) {
        vertices_.push_back({{q[0].x, q[0].y}, c, {u0, v0}});
        vertices_.push_back({{q[1].x, q[1].y}, c, {u1, v0}});
        vertices_.push_back({{q[2].x, q[2].y}, c, {u1, v1}});
        vertices_.push_back({{q[3].x, q[3].y}, c, {u0, v1}});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + i);
        ++stats_.quads;
        return;
    }
    // A grid of (n + 1)^2 points shared by neighbouring pieces, so their edges match exactly.
    for (int j = 0; j <= n; ++j) {
        const float t = float(j) / float(n);
        const Vec2 left = q[0] + (q[3] - q[0]) * t, right = q[1] + (q[2] - q[1]) * t;
        for (int i = 0; i <= n; ++i) {
            const float s = float(i) / float(n);
            const Vec2 p = left + (right - left) * s;
            vertices_.push_back({{p.x, p.y}, c, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}});
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = base + j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
            for (int k : {a, b, e, a, e, d})
                indices_.push_back(k);
        }
    ++stats_.quads;
}

// Draws `sprite` over `local` (a rectangle in a local frame mapped to pixels by `toPixels`). yUp: the
// local frame's y grows upwards (world), so the picture's top is at the rectangle's high y.
// `unit`: local units per 1x sprite pixel (border thickness and tile size).
void DrawContext::DrawSpriteIn(const Sprite& sprite, Rect local, bool yUp, const Affine& toPixels,
                               Color color, const SpriteDrawOptions& o, Vec2 unit) {
    AtlasPage* page = sprite.Page();
    if (!page || color.a < MinAlpha || local.w == 0 || local.h == 0) return;
    SDL_Texture* tex = page->Texture(renderer_, o.greyscale);
    if (!tex) return;
    Use(tex);
    const Rect& pr = sprite.PageRect();
    float pw = float(page->Width()), ph = float(page->Height());
    Vec2 sizePx = sprite.SizePixels();
    // Page pixels per 1x pixel (the raster scale).
    Vec2 k{sizePx.x > 0 ? pr.w / sizePx.x : 1, sizePx.y > 0 ? pr.h / sizePx.y : 1};

    // A cell: local x0..x1 along the picture's x, and "top" t0..t1 measured from the picture's top
    // edge downwards in local units; the matching page pixels px0..px1, py0..py1.
    auto cell = [&](float x0, float x1, float t0, float t1, float px0, float px1, float py0, float py1) {
        float yTop = yUp ? local.y + local.h - t0 : local.y + t0;
        float yBot = yUp ? local.y + local.h - t1 : local.y + t1;
        Vec2 c[4] = {toPixels.Apply({x0, yTop}), toPixels.Apply({x1, yTop}), toPixels.Apply({x1, yBot}),
                     toPixels.Apply({x0, yBot})};
        float uv[4] = {px0 / pw, py0 / ph, px1 / pw, py1 / ph};
        PushQuad(c, uv, color);
    };

    float lx0 = local.x, lx1 = local.x + local.w, lh = local.h;
    if (o.mode == SpriteDrawMode::Simple || (o.mode == SpriteDrawMode::Sliced && sprite.Border().IsZero())) {
        cell(lx0, lx1, 0, lh, pr.x, pr.x + pr.w, pr.y, pr.y + pr.h);
        return;
    }
    if (o.mode == SpriteDrawMode::Sliced) {
        const SpriteBorder& b = sprite.Border();
        // Border thickness in local units; shrunk evenly when the size is smaller than both borders.
        float l = b.left * unit.x, r = b.right * unit.x, t = b.top * unit.y, bo = b.bottom * unit.y;
        float aw = std::abs(local.w), ah = std::abs(lh);
        if (l + r > aw && l + r > 0) {
            float f = aw / (l + r);
            l *= f, r *= f;
        }
        if (t + bo > ah && t + bo > 0) {
            float f = ah / (t + bo);
            t *= f, bo *= f;
        }
        float xs[4] = {lx0, lx0 + l, lx1 - r, lx1};
        float ts[4] = {0, t, lh - bo, lh};
        float us[4] = {pr.x, pr.x + b.left * k.x, pr.x + pr.w - b.right * k.x, pr.x + pr.w};
        float vs[4] = {pr.y, pr.y + b.top * k.y, pr.y + pr.h - b.bottom * k.y, pr.y + pr.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ts[j + 1] > ts[j])
                    cell(xs[i], xs[i + 1], ts[j], ts[j + 1], us[i], us[i + 1], vs[j], vs[j + 1]);
        return;
    }
    // Tiled: whole tiles from the lower-left corner (world) or the top-left corner (screen); the
    // last column and row are cut.
    float tw = sizePx.x * unit.x, th = sizePx.y * unit.y;
    if (tw <= 0 || th <= 0) return;
    int cols = int(std::ceil(local.w / tw - 1e-4f)), rows = int(std::ceil(lh / th - 1e-4f));
    if (cols <= 0 || rows <= 0) return;
    if (int64_t(cols) * rows > MaxTilesPerDraw)
        rows = std::max(1, MaxTilesPerDraw / cols), cols = std::min(cols, MaxTilesPerDraw);
    for (int j = 0; j < rows; ++j) {
        float a0 = j * th, a1 = std::min(lh, a0 + th); // distance from the starting edge
        float frac = (a1 - a0) / th;
        float t0, t1, py0, py1;
        if (yUp) { // rows grow upwards from the bottom; a cut tile keeps its bottom part
            t0 = lh - a1, t1 = lh - a0;
            py0 = pr.y + pr.h * (1 - frac), py1 = pr.y + pr.h;
        } else { // rows grow downwards from the top; a cut tile keeps its top part
            t0 = a0, t1 = a1;
            py0 = pr.y, py1 = pr.y + pr.h * frac;
        }
        for (int i = 0; i < cols; ++i) {
            float x0 = lx0 + i * tw, x1 = std::min(lx1, x0 + tw);
            float fx = (x1 - x0) / tw;
            cell(x0, x1, t0, t1, pr.x, pr.x + pr.w * fx, py0, py1);
        }
    }
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine& localToWorld, Color color,
                             const SpriteDrawOptions& o) {
    Affine m = view_ * localToWorld;
    if (o.flipX || o.flipY) m = m * Scale({o.flipX ? -1.0f : 1.0f, o.flipY ? -1.0f : 1.0f});
    Rect local = sprite.LocalRect();
    if (o.mode != SpriteDrawMode::Simple) {
        Vec2 p = sprite.Pivot();
        local = {-p.x * o.size.x, -p.y * o.size.y, o.size.x, o.size.y};
    }
    float u = 1.0f / sprite.PixelsPerUnit();
    DrawSpriteIn(sprite, local, true, m, color, o, {u, u});
}

void DrawContext::DrawSpriteScreen(const Sprite& sprite, Rect rect, Color color, const SpriteDrawOptions& o,
                                   const Affine& transform) {
    Affine m = transform;
    if (o.flipX || o.flipY) {
        Vec2 c = rect.Center();
        m = m * Translate(c) * Scale({o.flipX ? -1.0f : 1.0f, o.flipY ? -1.0f : 1.0f}) * Translate(-c);
    }
    DrawSpriteIn(sprite, rect, false, m, color, o, {o.pixelScale, o.pixelScale});
}

void DrawContext::DrawQuad(const Affine& localToWorld, Rect local, Color color) {
    DrawRectScreen(local, color, true, 1, view_ * localToWorld);
}

void DrawContext::DrawRectScreen(Rect r, Color color, bool filled, float thickness, const Affine& m) {
    if (color.a < MinAlpha) return;
    if (!filled) {
        Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                     m.Apply({r.x, r.y + r.h})};
        for (int i = 0; i < 4; ++i)
            DrawLineScreen(p[i], p[(i + 1) % 4], color, thickness);
        return;
    }
    Use(nullptr);
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    float uv[4] = {0, 0, 1, 1};
    PushQuad(c, uv, color);
}

void DrawContext::DrawRect(Rect world, Color color, bool filled, float thicknessPx) {
    if (filled) {
        DrawRectScreen(world, color, true, 1, view_);
        return;
    }
    Vec2 p[4] = {{world.x, world.y},
                 {world.x + world.w, world.y},
                 {world.x + world.w, world.y + world.h},
                 {world.x, world.y + world.h}};
    for (int i = 0; i < 4; ++i)
        DrawLine(p[i], p[(i + 1) % 4], color, thicknessPx);
}

void DrawContext::DrawLineScreen(Vec2 a, Vec2 b, Color color, float thickness) {
    if (color.a < MinAlpha) return;
    Vec2 d = b - a;
    float len = d.Length();
    Vec2 n = len > 1e-6f ? Vec2{-d.y / len, d.x / len} * (std::max(thickness, 1.0f) * 0.5f)
                         : Vec2{std::max(thickness, 1.0f) * 0.5f, 0};
    // Extend by half the thickness so that joined lines meet at the corners.
    Vec2 e = len > 1e-6f ? d * (std::max(thickness, 1.0f) * 0.5f / len)
                         : Vec2{0, std::max(thickness, 1.0f) * 0.5f};
    Use(nullptr);
    Vec2 c[4] = {a - e + n, b + e + n, b + e - n, a - e - n};
    float uv[4] = {0, 0, 1, 1};
    PushQuad(c, uv, color);
}

void DrawContext::DrawLine(Vec2 a, Vec2 b, Color color, float thicknessPx) {
    DrawLineScreen(view_.Apply(a), view_.Apply(b), color, thicknessPx);
}

void DrawContext::DrawCircle(Vec2 center, float radius, Color color, bool filled, float thicknessPx,
                             int segments) {
    segments = std::clamp(segments, 3, 256);
    Vec2 c = view_.Apply(center);
    Vec2 prev;
    constexpr float tau = 6.2831853f;
    for (int i = 0; i <= segments; ++i) {
        float a = tau * float(i) / float(segments);
        Vec2 p = view_.Apply(center + Vec2{std::cos(a), std::sin(a)} * radius);
        if (i > 0) {
            if (filled) {
                Use(nullptr);
                auto base = int(vertices_.size());
                SDL_Color sc = ToSdl(color);
                vertices_.push_back({{c.x, c.y}, sc, {0, 0}});
                vertices_.push_back({{prev.x, prev.y}, sc, {0, 0}});
                vertices_.push_back({{p.x, p.y}, sc, {0, 0}});
                for (int k = 0; k < 3; ++k)
                    indices_.push_back(base + k);
            } else {
                DrawLineScreen(prev, p, color, thicknessPx);
            }
        }
        prev = p;
    }
}

void DrawContext::PushTriangleList(std::span<const Vertex2D> v, std::span<const int> idx, const Affine& m,
                                   const Sprite* texture, bool greyscale, Color tint) {
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    if (texture && texture->Page()) {
        tex = texture->Page()->Texture(renderer_, greyscale);
        const Rect& pr = texture->PageRect();
        float pw = float(texture->Page()->Width()), ph = float(texture->Page()->Height());
        u0 = pr.x / pw, v0 = pr.y / ph, du = pr.w / pw, dv = pr.h / ph;
    }
    Use(tex);
    auto n = int(v.size());
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        auto base = int(vertices_.size());
        for (int k : {a, b, c}) {
            const Vertex2D& s = v[size_t(k)];
            Vec2 p = m.Apply(s.position);
            vertices_.push_back(
                {{p.x, p.y}, ToSdl(Multiply(s.color, tint)), {u0 + s.uv.x * du, v0 + s.uv.y * dv}});
        }
        for (int k = 0; k < 3; ++k)
            indices_.push_back(base + k);
    }
}

void DrawContext::DrawGeometry(std::span<const Vertex2D> vertices, std::span<const int> indices,
                               const Affine& localToWorld, const Sprite* texture, bool greyscale) {
    PushTriangleList(vertices, indices, view_ * localToWorld, texture, greyscale, Color::White());
}

void DrawContext::DrawGeometryScreen(std::span<const Vertex2D> vertices, std::span<const int> indices,
                                     const Sprite* texture, const Affine& transform) {
    PushTriangleList(vertices, indices, transform, texture, false, Color::White());
}

// Draws a text laid out in `box` (local pixels, y down) mapped by toPixels.
void DrawContext::DrawTextAt(Font& font, std::string_view text, const Affine& toPixels, Rect box,
                             const TextStyle& style) {
    if (text.empty() || style.color.a < MinAlpha) return;
    TextStyle s = style;
    if (s.wrapWidth <= 0 && box.w > 0) s.wrapWidth = box.w;
    font.Layout(text, s, box.w, layout_);
    float fy = style.alignV == TextAlignV::Top ? 0 : style.alignV == TextAlignV::Middle ? 0.5f : 1.0f;
    float fx = style.alignH == TextAlignH::Left ? 0 : style.alignH == TextAlignH::Center ? 0.5f : 1.0f;
    // With a box width the layout aligned each line inside it; without one, the block hangs from
    // the anchor by its alignment.
    Vec2 origin{box.x - (box.w > 0 ? 0 : fx * layout_.size.x), box.y + (box.h - layout_.size.y) * fy};
    if (box.h == 0) origin.y = box.y - layout_.size.y * fy;
    origin = {std::round(origin.x), std::round(origin.y)};
    auto pass = [&](bool outline, Vec2 offset, Color color) {
        for (const GlyphQuad& q : layout_.quads) {
            if (q.outline != outline || !q.page) continue;
            SDL_Texture* tex = q.page->Texture(renderer_, false);
            if (!tex) continue;
            Use(tex);
            Vec2 p0 = origin + offset + Vec2{q.dst.x, q.dst.y};
            Vec2 p1 = p0 + Vec2{q.dst.w, q.dst.h};
            Vec2 c[4] = {toPixels.Apply(p0), toPixels.Apply({p1.x, p0.y}), toPixels.Apply(p1),
                         toPixels.Apply({p0.x, p1.y})};
            float pw = float(q.page->Width()), ph = float(q.page->Height());
            float uv[4] = {q.src.x / pw, q.src.y / ph, (q.src.x + q.src.w) / pw, (q.src.y + q.src.h) / ph};
            PushQuad(c, uv, color);
        }
    };
    bool outlined = style.outlineWidth > 0;
    if (style.shadow)
        pass(outlined, style.shadowOffset, style.shadowColor.WithAlpha(style.shadowColor.a * style.color.a));
    if (outlined) pass(true, {}, style.outlineColor.WithAlpha(style.outlineColor.a * style.color.a));
    pass(false, {}, style.color);
}

void DrawContext::DrawText(Font& font, std::string_view text, Vec2 worldAnchor, const TextStyle& style) {
    Vec2 p = view_.Apply(worldAnchor);
    DrawTextAt(font, text, {}, {p.x, p.y, 0, 0}, style);
}

void DrawContext::DrawTextScreen(Font& font, std::string_view text, Rect rect, const TextStyle& style,
                                 const Affine& transform) {
    DrawTextAt(font, text, transform, rect, style);
}

void DrawContext::PushClip(Rect r) {
    Rect cur = CurrentClip();
    float x0 = std::max(cur.x, r.x), y0 = std::max(cur.y, r.y);
    float x1 = std::min(cur.x + cur.w, r.x + r.w), y1 = std::min(cur.y + cur.h, r.y + r.h);
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    ApplyClip();
}

void DrawContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

Rect DrawContext::CurrentClip() const {
    if (!clips_.empty()) return clips_.back();
    Vec2 s = ScreenSize();
    return {0, 0, s.x, s.y};
}

void DrawContext::ApplyClip() {
    Flush();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{int(std::lround(c.x)), int(std::lround(c.y)),
               int(std::lround(c.x + c.w)) - int(std::lround(c.x)),
               int(std::lround(c.y + c.h)) - int(std::lround(c.y))};
    SDL_RenderSetClipRect(renderer_, &r);
}

} // namespace engine
