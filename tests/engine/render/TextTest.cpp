// Text layout: measuring, wrapping, alignment and line spacing (no display needed).
#include <gtest/gtest.h>

#include "engine/render/Font.hpp"

namespace engine {
namespace {

// Measures and lays out strings with the default font and compares the results with each other,
// not with fixed pixel values, so the checks don't depend on exact glyph widths. MeasureText gives
// the extent of the whole text, while Layout fills a TextLayout with quads and a line count.
TEST(TextTest, MeasureGrowsWithTheStringAndTheSize) {
    Font& f = Font::Default();
    TextStyle st;
    st.size = 20;
    Vec2 a = f.MeasureText("Coins", st), b = f.MeasureText("Coins: 1200", st);
    EXPECT_GT(a.x, 0);
    EXPECT_GT(b.x, a.x);
    EXPECT_EQ(a.y, b.y) << "one line each";
    st.size = 40;
    Vec2 big = f.MeasureText("Coins", st);
    EXPECT_NEAR(big.x, 2 * a.x, 0.2 * a.x);
    EXPECT_GT(big.y, a.y);
    // Empty text has no height either, not even that of one line.
    EXPECT_EQ(f.MeasureText("", st), Vec2(0, 0));
    EXPECT_GT(f.MeasureText("Монеты", st).x, 0) << "Cyrillic has glyphs";
}

TEST(TextTest, WrappingBreaksAtSpacesAndAddsLines) {
    Font& f = Font::Default();
    TextStyle st;
    st.size = 20;
    const char* text = "The quick brown fox jumps over the lazy dog";
    Vec2 one = f.MeasureText(text, st);
    // A third of the one-line width forces at least three lines.
    st.wrapWidth = one.x / 3;
    Vec2 wrapped = f.MeasureText(text, st);
    EXPECT_LE(wrapped.x, st.wrapWidth);
    float line = f.LineHeight(20);
    EXPECT_GE(wrapped.y, one.y + 2 * line - 1) << "at least three lines";
    TextLayout layout;
    f.Layout(text, st, 0, layout);
    EXPECT_GE(layout.lineCount, 3);
    // A word longer than the width stays whole on its own line, broken only inside itself.
    st.wrapWidth = 10;
    f.Layout("Wide", st, 0, layout);
    EXPECT_GE(layout.lineCount, 2);
    // Explicit newlines and spacing.
    st.wrapWidth = 0;
    // A wrap width of 0 turns wrapping off, so only the newline breaks the text.
    Vec2 two = f.MeasureText("a\nb", st);
    EXPECT_NEAR(two.y, one.y + line, 0.5f);
    st.lineSpacing = 2;
    // Spacing scales the step between lines, not the first line: two lines at spacing 2 add two
    // line heights.
    EXPECT_NEAR(f.MeasureText("a\nb", st).y, one.y + 2 * line, 0.5f);
}

TEST(TextTest, AlignmentPlacesLinesInTheBox) {
    Font& f = Font::Default();
    TextStyle st;
    st.size = 20;
    TextLayout layout;
    auto firstX = [&](TextAlignH a) {
        st.alignH = a;
        f.Layout("Hi", st, 300, layout);
        return layout.quads.front().dst.x;
    };
    // Each call refills the same layout, so only the number is kept. If the text were 20 wide,
    // centring would move it by 140 and right alignment by 280.
    float l = firstX(TextAlignH::Left), c = firstX(TextAlignH::Center), r = firstX(TextAlignH::Right);
    float w = f.MeasureText("Hi", st).x;
    EXPECT_LT(l, 5);
    EXPECT_NEAR(c, l + (300 - w) / 2, 1);
    EXPECT_NEAR(r, l + 300 - w, 1);
}

TEST(TextTest, MalformedUtf8AndMissingFontsDoNotBreakLayout) {
    TextStyle st;
    // The byte ff never occurs in UTF-8, and c3 starts a two-byte character that the string's end
    // cuts off.
    Vec2 s = Font::Default().MeasureText("ok\xff\xc3", st);
    EXPECT_GT(s.x, Font::Default().MeasureText("ok", st).x) << "bad bytes show as replacement glyphs";
    auto missing = Font::Load("fonts/NoSuchFont.ttf");
    ASSERT_TRUE(missing);
    EXPECT_GT(missing->MeasureText("fallback", st).x, 0) << "falls back to the default font file";
}

} // namespace
} // namespace engine
