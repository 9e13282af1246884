#pragma once
// Fonts for text (SDL2_ttf): an asset by path under assets/ (AssetCache<Font>, AssetRef<Font> in
// authored fields); the default, the game's one face for every text, is fonts/Comfortaa-Bold.ttf
// (rounded, full Latin and Cyrillic; SIL Open Font License, from Debian's fonts-comfortaa).
//
// Text is UTF-8. Sizes are in pixels. A font keeps one TTF face per pixel size (and per outline
// width) and a glyph atlas per face, so unchanged text is never rendered again: drawing lays the
// glyphs out and draws them as quads from the atlas. A missing font file logs one line and falls
// back to the default font.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Vector.hpp"

namespace engine {

class AtlasPage;

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// How a text is laid out and drawn. Pixels are screen pixels.
struct TextStyle {
    int size = 24;                ///< font pixel size
    Color color = Color::White(); ///< fill colour with alpha
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    float wrapWidth = 0;    ///< pixels; 0: lines break only at '\n'
    float lineSpacing = 1;  ///< multiple of the font's line height
    float outlineWidth = 0; ///< pixels around each glyph; 0: none
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vec2 shadowOffset{2, 2}; ///< pixels, right and down
    Color shadowColor{0, 0, 0, 0.5f};
};

/// One glyph quad of a laid-out text: where it goes relative to the text's top-left corner.
struct GlyphQuad {
    Rect dst;                  ///< pixels, y down from the top of the block
    Rect src;                  ///< pixels in the glyph atlas page
    AtlasPage* page = nullptr; ///< glyph atlas page holding the glyph
    bool outline = false;
};

/// A laid-out text block (reused between calls, so laying out again does not allocate).
struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size; ///< width of the widest line, laid-out height
    int lineCount = 0;
    /// Per line: its quads [firstQuad, endQuad) and its width in pixels.
    struct Line {
        size_t firstQuad = 0, endQuad = 0;
        float width = 0;
    };
    std::vector<Line> lines;
};

class Font {
public:
    static constexpr const char* DefaultPath = "fonts/Comfortaa-Bold.ttf";
    /// The shared font for a path under assets/ (same as AssetRef<Font>).
    static std::shared_ptr<Font> Load(const std::string& path);
    /// The default font.
    static Font& Default();
    /// Installs the AssetCache<Font> loader (done on first use; harmless to repeat).
    static void RegisterLoader();
    /// Closes the faces of every live font (the program calls it before shutting the font library
    /// down at exit, as cached fonts live until the process ends); a later use opens them again.
    static void CloseAllFaces();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    /// Width of the widest line and the laid-out height (lines x line height x spacing, the last
    /// line counting the font height) with the style's size, wrapping and spacing.
    Vec2 MeasureText(std::string_view text, const TextStyle& style);
    /// The distance between baselines of consecutive lines at this pixel size (before lineSpacing).
    float LineHeight(int pixelSize);
    /// Lays a text out into `out` (cleared first). Alignment is applied inside a box `boxWidth` wide
    /// (0: the widest line's width); vertical alignment is left to the caller.
    void Layout(std::string_view text, const TextStyle& style, float boxWidth, TextLayout& out);

    /// A font from a TTF file (Load is the usual way in).
    Font(std::string path, std::string file);

private:
    struct Face;
    Face& FaceFor(int pixelSize, int outline);
    std::string path_, file_;
    std::vector<std::unique_ptr<Face>> faces_;
};

} // namespace engine
