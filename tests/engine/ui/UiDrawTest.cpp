// Canvases drawn over the world, read back from screenshots: placement at the canvas scale, sibling
// and canvas order, masks, group alpha, filled bars, texts and the pressed tint.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.hpp"
#include "engine/render/Display.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine::test {
namespace {

// Renders canvases to a small test display and checks single pixels or pixel counts in
// screenshots. The fixture opens one display for the whole suite and gives each test a fresh world
// and canvas. A test builds its boxes, steps a frame to draw them, then takes a Shot to read;
// after a change it must step again before the next Shot. Colours are compared as 0xRRGGBB against
// a black background.
constexpr uint32_t Bg = 0x000000, Red = 0xff0000, Blue = 0x0000ff, Green = 0x00ff00;
constexpr Color RedC{1, 0, 0, 1}, BlueC{0, 0, 1, 1}, GreenC{0, 1, 0, 1};

// The test display is 640 x 360: a 1280 x 720 canvas draws at half scale. A box centred at canvas
// (200, 200), 200 x 100, covers screen x 50..150, y 235..285.
constexpr Vec2 BoxAt{200, 200}, BoxSize{200, 100};
// The box's centre in screen pixels: 200 / 2 = 100 across and (720 - 200) / 2 = 260 down, as
// screen y runs downwards.
constexpr int Cx = 100, Cy = 260;

class UiDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestDisplay(); }
    // Later UI tests measure the screen from the input's window: leave no display behind.
    static void TearDownTestSuite() { Display::Close(); }
    UiDrawTest() { canvas = ui.MakeCanvas(); }
    // The position is relative to the parent's bottom-left corner, so the defaults match Cx and Cy
    // only for a direct child of the root canvas.
    Image* Box(Object* parent, const std::string& name, Color c, Vec2 at = BoxAt, Vec2 size = BoxSize) {
        Image* img = ui.MakeImage(parent, name, at, size);
        img->color = c;
        return img;
    }
    Object* Root() { return &canvas->object(); }
    UiWorld ui;
    Canvas* canvas = nullptr;
};

TEST_F(UiDrawTest, ImageFillsItsRectangleAtTheCanvasScale) {
    Box(Root(), "Red", RedC);
    ui.Step();
    Shot s("ui-place");
    EXPECT_EQ(s.At(Cx, Cy), Red);
    // The samples keep two or three pixels away from each edge, inside and outside, so rounding or
    // blending on the edge itself does not matter.
    EXPECT_EQ(s.At(52, 237), Red);
    EXPECT_EQ(s.At(147, 282), Red);
    EXPECT_EQ(s.At(47, Cy), Bg);
    EXPECT_EQ(s.At(153, Cy), Bg);
    EXPECT_EQ(s.At(Cx, 232), Bg);
    EXPECT_EQ(s.At(Cx, 288), Bg);
}

TEST_F(UiDrawTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    Box(Root(), "Red", RedC);
    // Blue covers screen x 100 to 200 and red 50 to 150, so x = 140 lies in both and shows which
    // was drawn last.
    Image* blue = Box(Root(), "Blue", BlueC, BoxAt + Vec2{100, 0});
    ui.Step();
    {
        Shot s("ui-siblings");
        EXPECT_EQ(s.At(Cx + 40, Cy), Blue);
        EXPECT_EQ(s.At(Cx - 40, Cy), Red);
    }
    blue->object().SetAsFirstSibling();
    Canvas* low = ui.MakeCanvas("Low", -1);
    // Green covers screen x 0 to 100: x = 60 is shared with red, while x = 10 is green alone and
    // proves that the lower canvas is drawn at all.
    Box(&low->object(), "Green", GreenC, BoxAt - Vec2{100, 0});
    ui.Step();
    Shot s("ui-canvases");
    EXPECT_EQ(s.At(Cx + 40, Cy), Red) << "first sibling below";
    EXPECT_EQ(s.At(Cx - 40, Cy), Red) << "lower canvas below";
    EXPECT_EQ(s.At(Cx - 90, Cy), Green);
}

TEST_F(UiDrawTest, MaskClipsChildren) {
    Image* frame = Box(Root(), "Frame", BlueC);
    frame->object().AddComponent<RectMask>();
    // A green child twice as large, centred on the frame.
    Image* inner = ui.MakeImage(&frame->object(), "Inner", {100, 50}, {400, 300});
    inner->color = GreenC;
    ui.Step();
    Shot s("ui-mask");
    EXPECT_EQ(s.At(Cx, Cy), Green);
    // Unclipped, the child would cover screen x 0 to 200 and y 185 to 335, so this point and the
    // next would both be green.
    EXPECT_EQ(s.At(40, Cy), Bg);
    EXPECT_EQ(s.At(Cx, 225), Bg);
}

TEST_F(UiDrawTest, GroupAlphaMultipliesDownAndDisabledCanvasesHide) {
    Image* red = Box(Root(), "Red", RedC);
    auto* g = red->object().AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    auto* inner = red->object().AddComponent<CanvasGroup>(); // a second group on one object counts once
    (void)inner;
    ui.Step();
    {
        Shot s("ui-alpha");
        uint32_t c = s.At(Cx, Cy);
        // Half of 255 over black is about 128. Had the second group counted with an alpha below
        // one, red would be darker.
        EXPECT_NEAR(double(c >> 16), 128, 3) << Hex(c);
        // Green and blue must stay zero: alpha only dims the red.
        EXPECT_EQ(c & 0xffff, 0u);
    }
    canvas->SetEnabled(false);
    ui.Step();
    Shot s("ui-hidden");
    EXPECT_EQ(s.At(Cx, Cy), Bg);
}

TEST_F(UiDrawTest, FilledImageShowsItsShare) {
    Image* bar = Box(Root(), "Bar", GreenC);
    bar->SetSprite(Sprite::Solid("white", 8, 8, Color::White()));
    bar->imageType = ImageType::Filled;
    bar->fillAmount = 0.25f;
    ui.Step();
    Shot s("ui-filled");
    // A quarter of the 100-pixel box is 25 pixels, filled from the left: x 50 to 75. The samples
    // at 70 and 80 lie on either side of that end.
    EXPECT_EQ(s.At(60, Cy), Green);
    EXPECT_EQ(s.At(70, Cy), Green);
    EXPECT_EQ(s.At(80, Cy), Bg);
    EXPECT_EQ(s.At(140, Cy), Bg);
}

TEST_F(UiDrawTest, TextDrawsInsideItsBoxWithItsOutline) {
    Object* o = ui.world.CreateObject("Label", Root());
    UiWorld::Place(o, BoxAt, BoxSize);
    auto* t = o->AddComponent<Text>();
    t->text = "HH";
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = RedC;
    ui.Step();
    int plain = 0;
    {
        Shot s("ui-text");
        // The region is the box itself. Each later stage is compared with the count before it, so
        // the outline and the shadow have to be added in this order.
        plain = s.CountNot(Bg, 50, 235, 150, 285);
        EXPECT_GT(plain, 100);
        EXPECT_EQ(s.CountNot(Bg, 0, 0, 45, 360), 0) << "nothing outside the box";
    }
    // Four canvas units are two screen pixels around the glyphs.
    t->outlineWidth = 4;
    t->outlineColor = BlueC;
    ui.Step();
    int outlined = 0;
    {
        Shot s("ui-text-outline");
        outlined = s.CountNot(Bg, 50, 235, 150, 285);
        EXPECT_GT(outlined, plain + 50);
    }
    t->shadow = true;
    t->shadowColor = GreenC;
    // Eight units move the shadow four screen pixels, beyond the two-pixel outline, so part of it
    // stays visible.
    t->shadowOffset = {8, -8};
    ui.Step();
    Shot s("ui-text-shadow");
    EXPECT_GT(s.CountNot(Bg, 50, 235, 150, 285), outlined + 20);
}

TEST_F(UiDrawTest, SlicedImageKeepsItsBorderThickness) {
    // 12 x 12: a 4 px red ring around blue; drawn 200 x 100 canvas units at half scale, the ring stays
    // 2 screen pixels thick where stretching would make it 33.
    std::vector<uint8_t> px(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool ring = x < 4 || y < 4 || x >= 8 || y >= 8;
            // Four bytes per pixel, in the order red, green, blue, alpha. The ring is symmetric,
            // so the row order of the image does not affect the result.
            uint8_t* p = &px[size_t((y * 12 + x) * 4)];
            p[0] = ring ? 255 : 0, p[1] = 0, p[2] = ring ? 0 : 255, p[3] = 255;
        }
    Image* img = Box(Root(), "Panel", Color::White());
    img->SetSprite(Sprite::FromPixels("ring", 12, 12, px.data(), 64, {0.5f, 0.5f}, {4, 4, 4, 4}));
    img->imageType = ImageType::Sliced;
    ui.Step();
    Shot s("ui-sliced");
    EXPECT_EQ(s.At(50, Cy), Red);
    // With a stretched border this pixel would still be red, as the ring would reach x = 83.
    EXPECT_EQ(s.At(55, Cy), Blue);
    EXPECT_EQ(s.At(Cx, 236), Red);
    EXPECT_EQ(s.At(Cx, 240), Blue);
}

TEST_F(UiDrawTest, NestedCanvasSwitchedOffHidesItsPart) {
    Image* panel = Box(Root(), "Panel", RedC);
    // Relative to the panel, whose bottom-left corner is canvas (100, 150): the centre is canvas
    // (150, 200), which is screen (75, 260).
    Image* inner = ui.MakeImage(&panel->object(), "Inner", {50, 50}, {60, 60});
    inner->color = BlueC;
    auto* nested = inner->object().AddComponent<Canvas>();
    ui.Step();
    {
        Shot s("ui-nested-on");
        EXPECT_EQ(s.At(75, 260), Blue);
    }
    nested->SetEnabled(false);
    ui.Step();
    Shot s("ui-nested-off");
    // The panel belongs to the outer canvas, so it stays and shows through where the nested part
    // was.
    EXPECT_EQ(s.At(75, 260), Red);
}

TEST_F(UiDrawTest, HeldButtonShowsItsPressedColour) {
    Image* img = Box(Root(), "Button", Color::White());
    auto* b = img->object().AddComponent<Button>();
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // Fingers are sent as fractions of the input's 1280 x 720 window, so canvas coordinates serve
    // here although the display is half that size.
    ui.Down(1, BoxAt);
    ui.Step();
    {
        Shot s("ui-pressed");
        uint32_t c = s.At(Cx, Cy);
        // White times 0.5 is about 128; one channel is enough for a grey.
        EXPECT_NEAR(double(c & 0xff), 128, 3) << Hex(c);
    }
    ui.Up(1, BoxAt);
    ui.Step();
    Shot s("ui-released");
    EXPECT_EQ(s.At(Cx, Cy), 0xffffffu);
}

} // namespace
} // namespace engine::test
