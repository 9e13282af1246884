#pragma once
// A text laid out in its rectangle: font (a path under assets/, the default font when empty), size
// in canvas units, alignment, wrapping at the rectangle's width, line spacing, an outline and a drop
// shadow. Best fit shrinks the size (down to minSize) until the text fits the rectangle.
//
// PreferredHeight() / PreferredWidth() are the laid-out size at the rectangle's current width; after
// a frame's layout they describe what the frame shows (a scroll view's content can be sized from them
// at the end of the frame).
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    AssetRef<Font> font;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at the rectangle's width (else only at '\n').
    bool wrap = true;
    float lineSpacing = 1;
    /// Canvas units around each glyph; 0: no outline.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    /// Canvas units, x right and y up ((2, -2): right and down).
    Vec2 shadowOffset{2, -2};
    bool bestFit = false;
    int minSize = 10;

    void SetText(std::string s) { text = std::move(s); }
    /// Laid-out height in canvas units at the rectangle's width (with the size best fit chose).
    float PreferredHeight();
    /// Width of the widest line in canvas units.
    float PreferredWidth();
    /// The size drawn (fontSize, or smaller with best fit).
    int ShownSize();
    /// The font used (the default font when none is set).
    Font& GetFont() const;

    void Draw(DrawContext& ctx, const UiDrawArgs& args) override;

private:
    TextStyle StyleAt(int size, float scale, float wrapWidth) const;
    void Measure();
    // What the cached measurement was made for; measured again when any of it changes.
    std::string measuredText_;
    int measuredSize_ = -1;
    float measuredWidth_ = -1, measuredHeight_ = -1, measuredSpacing_ = -1;
    bool measuredWrap_ = false, measuredBestFit_ = false;
    int measuredMin_ = -1;
    const Font* measuredFont_ = nullptr;
    int shownSize_ = 0;
    Vec2 preferred_{};
};

} // namespace engine

SB_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
