#include "engine/render/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/render/AtlasPage.hpp"

namespace engine {

namespace {

// Glyph pages grow with the glyphs in use, up to this many pixels a side; a larger glyph gets a page
// of its own.
constexpr int GlyphPageSize = 1024;

// Next code point of UTF-8 text; a malformed byte reads as U+FFFD and is skipped alone.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    size_t n = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : 0;
    if (n == 0 || i + n >= s.size()) {
        ++i;
        return 0xfffd;
    }
    uint32_t cp = b & (0x3fu >> n);
    for (size_t k = 1; k <= n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            ++i;
            return 0xfffd;
        }
        cp = (cp << 6) | (c & 0x3fu);
    }
    i += n + 1;
    return cp;
}

} // namespace

struct Font::Face {
    int size = 0, outline = 0;
    TTF_Font* font = nullptr;
    struct Glyph {
        AtlasPage* page = nullptr;
        Rect src;
        float offsetX = 0; // where the glyph picture starts relative to the pen
        int advance = 0;
    };
    std::unordered_map<uint32_t, Glyph> glyphs;
    std::vector<std::unique_ptr<AtlasPage>> pages;

    ~Face() {
        // Fonts cached for the whole process can outlive TTF_Quit at exit; their faces are gone then.
        if (font && TTF_WasInit()) TTF_CloseFont(font);
    }

    const Glyph& Get(uint32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        if (font) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
            // A single glyph is rendered like a one-letter string, whose picture starts at the pen or
            // at the glyph's left bearing when that is negative; an outline widens it on both sides.
            g.offsetX = float(std::min(0, minx) - outline);
            SDL_Color white{255, 255, 255, 255};
            SDL_Surface* s = cp == ' ' ? nullptr : TTF_RenderGlyph32_Blended(font, cp, white);
            if (s) {
                Rect out;
                // The face outlives its pages, so a page rebuilding its pixels renders with it.
                auto redraw = [this, cp]() -> SDL_Surface* {
                    return font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
                };
                bool placed = !pages.empty() && pages.back()->Insert(s, out, redraw);
                if (!placed) {
                    int pad = 2 * AtlasPage::Padding;
                    pages.push_back(std::make_unique<AtlasPage>(std::max(GlyphPageSize, s->w + pad),
                                                                std::max(GlyphPageSize, s->h + pad)));
                    placed = pages.back()->Insert(s, out, redraw);
                }
                if (placed) g.page = pages.back().get(), g.src = out;
                SDL_FreeSurface(s);
            }
        }
        return glyphs.emplace(cp, g).first->second;
    }
};

namespace {
// Never destroyed: cached fonts go in static destruction, in no order relative to this list.
std::vector<Font*>& LiveFonts() {
    static auto* fonts = new std::vector<Font*>;
    return *fonts;
}
} // namespace

Font::Font(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {
    LiveFonts().push_back(this);
}

Font::~Font() {
    std::erase(LiveFonts(), this);
}

void Font::CloseAllFaces() {
    for (Font* f : LiveFonts())
        f->faces_.clear();
}

void Font::RegisterLoader() {
    if (AssetCache<Font>::HasLoader()) return;
    AssetCache<Font>::SetLoader([](const std::string& path) {
        auto file = AssetsDir() / path;
        if (!std::filesystem::exists(file)) {
            Log("font: " + path + ": no such file (using " + DefaultPath + ")");
            file = AssetsDir() / DefaultPath;
        }
        return std::make_shared<Font>(path, file.string());
    });
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    RegisterLoader();
    return AssetCache<Font>::Load(path);
}

Font& Font::Default() {
    static std::shared_ptr<Font> f = Load(DefaultPath);
    return *f;
}

Font::Face& Font::FaceFor(int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    outline = std::clamp(outline, 0, 64);
    for (auto& f : faces_)
        if (f->size == pixelSize && f->outline == outline) return *f;
    auto face = std::make_unique<Face>();
    face->size = pixelSize;
    face->outline = outline;
    if (!TTF_WasInit() && TTF_Init() != 0) Log(std::string("font: cannot start fonts: ") + TTF_GetError());
    face->font = TTF_OpenFont(file_.c_str(), pixelSize);
    if (!face->font) {
        // One line per face, not per frame: the face stays, glyph-less.
        Log("font: " + path_ + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(face->font, TTF_HINTING_NORMAL);
        if (outline > 0) TTF_SetFontOutline(face->font, outline);
    }
    faces_.push_back(std::move(face));
    return *faces_.back();
}

float Font::LineHeight(int pixelSize) {
    Face& f = FaceFor(pixelSize, 0);
    return f.font ? float(TTF_FontLineSkip(f.font)) : float(pixelSize);
}

void Font::Layout(std::string_view text, const TextStyle& style, float boxWidth, TextLayout& out) {
    out.quads.clear();
    out.lines.clear();
    out.size = {};
    out.lineCount = 0;
    if (text.empty()) return;
    Face& fill = FaceFor(style.size, 0);
    int outlinePx = int(std::lround(style.outlineWidth));
    Face* edge = outlinePx > 0 ? &FaceFor(style.size, outlinePx) : nullptr;
    float lineStep = (fill.font ? float(TTF_FontLineSkip(fill.font)) : float(style.size)) * style.lineSpacing;
    float fontHeight = fill.font ? float(TTF_FontHeight(fill.font)) : float(style.size);
    float wrap = style.wrapWidth;

    // Glyphs go into the current line at pen x; a line that overflows the wrap width breaks at its
    // last space (the words after it move down), or before the glyph when it has no space.
    float pen = 0;
    size_t lineStart = 0;
    size_t breakQuad = SIZE_MAX; // first quad after the last space of the line
    float breakPen = 0, widthAtBreak = 0;
    uint32_t prev = 0;
    auto endLine = [&](size_t endQuad, float width) {
        out.lines.push_back({lineStart, endQuad, width});
        lineStart = endQuad;
    };
    auto shiftQuads = [&](size_t from, float dx) {
        for (size_t q = from; q < out.quads.size(); ++q)
            out.quads[q].dst.x -= dx;
    };
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = NextCodePoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            endLine(out.quads.size(), pen);
            pen = 0, breakQuad = SIZE_MAX, prev = 0;
            continue;
        }
        const Face::Glyph& g = fill.Get(cp);
        if (prev && fill.font) pen += float(TTF_GetFontKerningSizeGlyphs32(fill.font, prev, cp));
        prev = cp;
        if (cp == ' ') {
            breakQuad = out.quads.size();
            widthAtBreak = pen;
            pen += float(g.advance);
            breakPen = pen;
            continue;
        }
        if (wrap > 0 && pen + float(g.advance) > wrap && pen > 0) {
            if (breakQuad != SIZE_MAX) { // move the last word down
                endLine(breakQuad, widthAtBreak);
                shiftQuads(breakQuad, breakPen);
                pen -= breakPen;
            } else {
                endLine(out.quads.size(), pen);
                pen = 0;
            }
            breakQuad = SIZE_MAX;
        }
        float lineY = float(out.lines.size()) * lineStep;
        if (edge) {
            const Face::Glyph& e = edge->Get(cp);
            if (e.page)
                out.quads.push_back(
                    {{pen + e.offsetX, lineY - float(outlinePx), e.src.w, e.src.h}, e.src, e.page, true});
        }
        if (g.page) out.quads.push_back({{pen + g.offsetX, lineY, g.src.w, g.src.h}, g.src, g.page, false});
        pen += float(g.advance);
    }
    endLine(out.quads.size(), pen);
    // Quads moved down with their word still carry the old line's y: set y from the line index.
    for (size_t l = 0; l < out.lines.size(); ++l) {
        float y = float(l) * lineStep;
        for (size_t q = out.lines[l].firstQuad; q < out.lines[l].endQuad; ++q) {
            GlyphQuad& g = out.quads[q];
            g.dst.y = y - (g.outline ? float(outlinePx) : 0);
        }
    }
    float widest = 0;
    for (auto& l : out.lines)
        widest = std::max(widest, l.width);
    out.lineCount = int(out.lines.size());
    out.size = {widest, float(out.lineCount - 1) * lineStep + fontHeight};
    float box = boxWidth > 0 ? boxWidth : widest;
    float f = style.alignH == TextAlignH::Left ? 0 : style.alignH == TextAlignH::Center ? 0.5f : 1.0f;
    if (f > 0)
        for (auto& l : out.lines) {
            float dx = std::round((box - l.width) * f);
            for (size_t q = l.firstQuad; q < l.endQuad; ++q)
                out.quads[q].dst.x += dx;
        }
}

Vec2 Font::MeasureText(std::string_view text, const TextStyle& style) {
    static TextLayout scratch; // measuring many texts reuses one buffer
    Layout(text, style, 0, scratch);
    return scratch.size;
}

} // namespace engine
