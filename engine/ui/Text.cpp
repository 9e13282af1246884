/*
 * Measures a text in its rectangle, picks the size to show and draws it at the canvas scale. Draw
 * and the public size queries all go through Measure, which keeps its last result and works again
 * only when one of its inputs differs. Measuring is done in canvas units at scale 1; drawing turns
 * the chosen size into pixels.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
// A wrap width no line reaches: the layout then breaks only at '\n' even inside a box.
constexpr float NoWrap = 1e9f;

// Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so 5 % 3 =
// 2 (right) and 5 / 3 = 1 (middle).
void Align(TextAnchor a, TextStyle& s) {
    int i = static_cast<int>(a);
    s.alignH = static_cast<TextAlignH>(i % 3);
    s.alignV = static_cast<TextAlignV>(i / 3);
}
} // namespace

Font& Text::GetFont() const {
    if (!font.empty()) {
        Font::RegisterLoader();
        if (Font* f = font.Get()) return *f;
    }
    return Font::Default();
}

TextStyle Text::StyleAt(int size, float scale, float wrapWidth) const {
    TextStyle s;
    // Rounded to whole pixels but at least 1, so a small canvas scale never asks for size 0. An
    // outline likewise keeps at least one pixel once its width is above 0.
    s.size = std::max(1, int(std::lround(float(size) * scale)));
    s.wrapWidth = wrapWidth;
    s.lineSpacing = lineSpacing;
    s.outlineWidth = outlineWidth > 0 ? std::max(1.0f, std::round(outlineWidth * scale)) : 0;
    s.outlineColor = outlineColor;
    s.shadow = shadow;
    s.shadowColor = shadowColor;
    // The offset has y up and the screen y down, hence the sign: (2, -2) at scale 2 becomes (4,
    // 4).
    s.shadowOffset = {shadowOffset.x * scale, -shadowOffset.y * scale};
    Align(alignment, s);
    return s;
}

void Text::Measure() {
    RectTransform* rt = GetRect();
    float w = rt ? rt->LocalRect().w : 0, h = rt ? rt->LocalRect().h : 0;
    Font& f = GetFont();
    // The fields are public and can be written directly, so staleness is found by comparing them.
    // An input newly used in measuring must be added here and to the stored copies below.
    if (measuredSize_ == fontSize && measuredWidth_ == w && measuredHeight_ == h &&
        measuredSpacing_ == lineSpacing && measuredWrap_ == wrap && measuredBestFit_ == bestFit &&
        measuredMin_ == minSize && measuredFont_ == &f && measuredText_ == text)
        return;
    measuredText_ = text;
    measuredSize_ = fontSize, measuredWidth_ = w, measuredHeight_ = h, measuredSpacing_ = lineSpacing;
    measuredWrap_ = wrap, measuredBestFit_ = bestFit, measuredMin_ = minSize, measuredFont_ = &f;

    float wrapWidth = wrap && w > 0 ? w : 0;
    auto measure = [&](int size) { return f.MeasureText(text, StyleAt(size, 1, wrapWidth)); };
    int size = std::max(1, fontSize);
    if (bestFit && !text.empty()) {
        // Width counts only without wrapping, as wrapped lines are broken to it. The 0.01 absorbs
        // float rounding.
        auto fits = [&](int s) {
            Vec2 m = measure(s);
            return m.y <= h + 0.01f && (wrap || m.x <= w + 0.01f);
        };
        int lo = std::clamp(minSize, 1, size), hi = size;
        if (!fits(hi)) {
            // The largest size that fits (the smallest allowed when none does).
            while (lo < hi) {
                // Rounds up so the search ends: with lo 10 and hi 11, rounding down would try 10
                // again and again when it fits.
                int mid = (lo + hi + 1) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            size = lo;
        }
    }
    shownSize_ = size;
    preferred_ = text.empty() ? Vec2{} : measure(size);
}

float Text::PreferredHeight() {
    Measure();
    return preferred_.y;
}

float Text::PreferredWidth() {
    Measure();
    return preferred_.x;
}

int Text::ShownSize() {
    Measure();
    return shownSize_;
}

void Text::Draw(DrawContext& ctx, const UiDrawArgs& args) {
    Color c = DrawColor(args.alpha);
    if (text.empty() || c.a <= 0) return;
    // Must come before StyleAt, which takes the shownSize_ set here.
    Measure();
    TextStyle s = StyleAt(shownSize_, args.scale, wrap ? 0 : NoWrap);
    s.color = c; // the outline and the shadow take the fill's alpha too, so they fade with it
    ctx.DrawTextScreen(GetFont(), text, args.rect, s, args.frame);
}

SB_COMPONENT(Text) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wrap", &Text::wrap);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("outlineWidth", &Text::outlineWidth);
    t.Field("outlineColor", &Text::outlineColor);
    t.Field("shadow", &Text::shadow);
    t.Field("shadowColor", &Text::shadowColor);
    t.Field("shadowOffset", &Text::shadowOffset);
    t.Field("bestFit", &Text::bestFit);
    t.Field("minSize", &Text::minSize);
    t.Method("SetText", &Text::SetText);
}

} // namespace engine
