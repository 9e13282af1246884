// A world drawn through its main camera, read back from PNG screenshots: where sprites land, the
// draw order, sliced, tiled, greyscale and mirrored sprites, meshes, text, clipping and overlays.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/MeshRenderer2D.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

using test::Hex;
using test::Shot;

// Most tests here build a world, run one frame and compare single pixels of the screenshot with a
// colour worked out by hand; some also check bounds, visibility or draw counts. Shot::At gives
// 0xRRGGBB without alpha and is mostly compared exactly, so the sample points stay clear of
// blended edges. A frame has to run before its Shot is taken, since the Shot saves what the
// display holds at that moment. Bg and BgColor are the same grey, 0x20 = 32 of 255, and have to
// change together.
constexpr uint32_t Bg = 0x202020, Red = 0xff0000, Blue = 0x0000ff, Green = 0x00ff00, Yellow = 0xffff00;
constexpr Color BgColor{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1};

// World point to screenshot pixel with the test camera at the origin (64 px per unit).
int Px(float x) {
    // x 0 is the middle column: Px(1) = 384, Px(-2.5) = 160. Holds only for a camera at the origin
    // with OrthoFor64; a test that moves the camera has to subtract its position first.
    return int(320 + 64 * x);
}
// World y grows upwards and screen y downwards, hence the minus: Py(1) = 116 lies above Py(0) =
// 180.
int Py(float y) {
    return int(180 - 64 * y);
}

// Left half red, right half blue: shows which way a sprite faces.
std::shared_ptr<Sprite> TwoTone(int w, int h, Vec2 pivot) {
    // RGBA, four bytes a pixel, rows without padding. The buffer is gone when the function
    // returns, so the sprite cannot go on using it.
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[size_t((y * w + x) * 4)];
            bool left = x < w / 2;
            p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 255, p[3] = 255;
        }
    return Sprite::FromPixels("two-tone", w, h, px.data(), 64, pivot);
}

// Googletest builds a new fixture for each test, so no object or overlay carries over from one to
// the next; the display is the one thing they share.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::TestDisplay();
        Object* c = w.CreateObject("Main Camera");
        c->SetTag("MainCamera");
        cam = c->AddComponent<Camera>();
        // Half the view's height in units: 360 px / 64 / 2 = 2.8125. The view is then 10 units
        // wide, x -5..5, which the culling tests count on.
        cam->orthographicSize = test::OrthoFor64;
        cam->backgroundColor = BgColor;
    }
    // The position is set in all three axes because z takes part in the draw order. Among equals
    // the later created sprite is on top, so the order of Add calls matters. The renderer belongs
    // to its object: the returned pointer is good only while that object lives.
    SpriteRenderer* Add(const std::string& name, std::shared_ptr<Sprite> s, Vec3 pos, int order = 0) {
        Object* o = w.CreateObject(name);
        o->SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(s));
        r->sortingOrder = order;
        return r;
    }
    void Frame() { w.Frame(1 / 60.0f); }

    World w;
    Camera* cam = nullptr;
};

TEST_F(RenderSceneTest, SpriteCentreLandsWhereTheCameraPutsIt) {
    // With the pivot in the centre the sprite covers x 0.5..1.5, pixels 352..416. The background
    // sample at 384 - 40 = 344 is 8 px outside its left edge.
    Add("Red", Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}, 64, {0.5f, 0.5f}), {1, 1, 0});
    Frame();
    {
        Shot s("place-origin");
        ASSERT_EQ(s.Width(), test::ScreenW);
        EXPECT_EQ(s.At(Px(1), Py(1)), Red);
        EXPECT_EQ(s.At(Px(1) - 40, Py(1)), Bg) << "a 1-unit sprite covers 64 px";
        EXPECT_EQ(s.At(5, 5), Bg);
    }
    // Moving the camera right by one unit moves the picture left by 64 px.
    cam->object().SetPosition(Vec2{1, 0});
    Frame();
    Shot s("place-moved");
    EXPECT_EQ(s.At(Px(0), Py(1)), Red);
    // Pixel 404 was red in the first picture (352..416) and is clear now that the sprite covers
    // 288..352, so the old frame was wiped.
    EXPECT_EQ(s.At(Px(1) + 20, Py(1)), Bg);
}

// One pair of sprites at the same spot, differing only in layer, order and z. Lower z is nearer to
// the viewer.
struct OrderCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    uint32_t top; // A is red, B (created later) is blue
};

TEST(RenderOrderTest, SortingLayerThenOrderThenDepthThenCreationDecideWhatIsOnTop) {
    test::TestDisplay();
    // Each row lets a stronger rule win against a weaker one where it can: order 100 does not lift
    // "Default" over "Front", and z 5 does not push A below order -1. The rows also fix that
    // "Tiles" and "Front" lie above "Default".
    const OrderCase cases[] = {
        {"ties: the later one", "Default", 0, 0, "Default", 0, 0, Blue},
        {"higher order on top", "Default", 1, 0, "Default", 0, 0, Red},
        {"layer beats order", "Front", 0, 0, "Default", 100, 0, Red},
        {"lower layer below", "Default", 5, 0, "Tiles", 0, 0, Blue},
        {"nearer depth on top", "Default", 0, -1, "Default", 0, 0, Red},
        {"higher z behind", "Default", 0, 0, "Default", 0, 2, Red},
        {"order beats depth", "Default", 0, 5, "Default", -1, 0, Red},
    };
    auto red = Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1});
    auto blue = Sprite::Solid("blue", 64, 64, Color{0, 0, 1, 1});
    for (const auto& c : cases) {
        // A new world for each case, so only its own two sprites compete for the sampled pixel.
        World cw;
        Object* co = cw.CreateObject("Cam");
        auto* cc = co->AddComponent<Camera>();
        cc->orthographicSize = test::OrthoFor64;
        auto make = [&](const std::shared_ptr<Sprite>& s, const char* layer, int order, float z) {
            Object* o = cw.CreateObject("S");
            o->SetPosition(Vec3{0, 0, z});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(s);
            r->SetSortingLayerName(layer);
            r->sortingOrder = order;
        };
        // A has to be made before B: the tie case expects the later created sprite, blue, on top.
        make(red, c.layerA, c.orderA, c.zA);
        make(blue, c.layerB, c.orderB, c.zB);
        cw.Frame(1 / 60.0f);
        // The index comes from the address of c, which works only because the loop takes c by
        // reference into the array; a copy would have an unrelated address.
        Shot s(std::string("order-") + std::to_string(&c - cases));
        EXPECT_EQ(s.At(Px(0), Py(0.5f)), c.top) << c.name;
    }
}

TEST_F(RenderSceneTest, SlicedSpriteKeepsItsBorderAtTheEdgesAndStretchesTheMiddle) {
    // panel.svg: 32 px, an 8 px green border (from its sidecar) around a yellow middle; pivot centre.
    auto panel = Sprite::Load(test::Fixture("panel.svg"));
    ASSERT_FALSE(panel->IsMarker());
    auto* sliced = Add("Sliced", panel, {-2.5f, 0, 0});
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->size = {4, 2}; // 256 x 128 px: x from 320-160-128 to 320-160+128
    auto* simple = Add("Simple", panel, {2.5f, 0, 0});
    simple->drawMode = SpriteDrawMode::Simple;
    simple->size = {4, 2}; // ignored: drawn at 32 px
    Frame();
    Shot s("sliced");
    // The left edge is 320 - 64 * 4.5 = 32 and the top edge 180 - 64 = 116.
    int left = Px(-2.5f - 2), top = Py(1);
    EXPECT_EQ(s.At(left + 3, Py(0)), Green) << "left border";
    // Scaled with the picture, the border would be 8 * 256 / 32 = 64 px wide and this pixel, 20 px
    // in, would still be green.
    EXPECT_EQ(s.At(left + 20, Py(0)), Yellow) << "the 8 px border is not stretched";
    EXPECT_EQ(s.At(Px(-2.5f), top + 3), Green) << "top border";
    EXPECT_EQ(s.At(Px(-2.5f), top + 20), Yellow);
    EXPECT_EQ(s.At(Px(-2.5f + 2) - 3, Py(-1) - 3), Green) << "bottom-right corner";
    EXPECT_EQ(s.At(Px(-2.5f), Py(0)), Yellow);
    // Simple mode draws the picture at its own 32 px.
    EXPECT_EQ(s.At(Px(2.5f), Py(0)), Yellow);
    // At 32 px the picture covers 464..496 and 460 is background; had the size been obeyed it
    // would reach from 352 to 608.
    EXPECT_EQ(s.At(Px(2.5f) - 20, Py(0)), Bg);
    EXPECT_EQ(sliced->DrawnSize(), Vec2(4, 2));
    EXPECT_EQ(simple->DrawnSize(), Vec2(0.5f, 0.5f));
}

TEST_F(RenderSceneTest, TiledSpriteRepeatsAtItsOwnSizeAndCutsTheLastTile) {
    // The pivot at the bottom left makes the row grow to the right from x -1, one red and blue
    // pair for each unit.
    auto* r = Add("Bridge", TwoTone(64, 64, {0, 0}), {-1, -1, 0});
    r->drawMode = SpriteDrawMode::Tiled;
    // Two whole tiles, -1..0 and 0..1, then half a tile to 1.5. That half is cut and not squeezed,
    // so it shows red alone, and 1.75 is already background.
    r->size = {2.5f, 1};
    Frame();
    Shot s("tiled");
    int y = Py(-0.5f);
    const std::pair<float, uint32_t> samples[] = {{-0.75f, Red}, {-0.25f, Blue}, {0.25f, Red},
                                                  {0.75f, Blue}, {1.25f, Red},   {1.75f, Bg}};
    for (auto [x, colour] : samples)
        EXPECT_EQ(s.At(Px(x), y), colour) << "at x " << x;
    Rect b = r->Bounds();
    EXPECT_FLOAT_EQ(b.w, 2.5f);
    EXPECT_FLOAT_EQ(b.x, -1);
}

TEST_F(RenderSceneTest, AdjacentTilesLeaveNoGapsAtAnyCameraPositionOrZoom) {
    auto tile = Sprite::Solid("tile", 64, 64, Color{0, 1, 0, 1}, 64, {0, 0});
    // The field covers x -8..8, wider than any of the views below, so a pixel of another colour
    // inside the band can only be a gap.
    for (int x = -8; x < 8; ++x)
        for (int y = -3; y < 0; ++y)
            Add("Tile", tile, {float(x), float(y), 0});
    // Uneven positions and zooms put tile edges between whole pixels, where rounding each tile on
    // its own could open a seam. Size 3.33, for example, gives 180 / 3.33 = 54.05 px per unit.
    const std::pair<Vec2, float> views[] = {
        {{0.37f, 0.11f}, 2.9f}, {{-0.013f, 0.5f}, 3.33f}, {{0.5f, 0.25f}, 2.2f}};
    for (auto [pos, size] : views) {
        cam->object().SetPosition(pos);
        cam->orthographicSize = size;
        Frame();
        Shot s("tile-gaps");
        // Rows well inside the tiled band (y -3..0), across the whole width.
        int y0 = int(cam->WorldToScreenPoint({0, -0.2f}).y);
        // In the closest view the band runs off the bottom of the screen. Shot::At answers
        // 0xdeadbe outside the picture, which would count as gaps, hence the limit.
        int y1 = std::min(test::ScreenH - 1, int(cam->WorldToScreenPoint({0, -2.8f}).y));
        int gaps = 0;
        for (int y = y0; y <= y1; y += 3)
            for (int x = 0; x < test::ScreenW; ++x)
                gaps += s.At(x, y) != Green;
        EXPECT_EQ(gaps, 0) << "camera at " << pos.x << "," << pos.y << " size " << size;
    }
}

TEST_F(RenderSceneTest, GreyscaleMaterialDrawsTheLuminance) {
    // Both renderers share this sprite, so a greyscale that changed its pixels instead of the
    // drawing would turn the left one grey too.
    auto red = Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}, 64, {0.5f, 0.5f});
    Add("Normal", red, {-1, 0, 0});
    Add("Grey", red, {1, 0, 0})->material = SpriteMaterial::Greyscale;
    Frame();
    Shot s("greyscale");
    EXPECT_EQ(s.At(Px(-1), Py(0)), Red) << "the shared page keeps its colours";
    uint32_t g = s.At(Px(1), Py(0));
    uint32_t r = g >> 16, gg = (g >> 8) & 0xff, b = g & 0xff;
    EXPECT_EQ(r, gg);
    EXPECT_EQ(r, b);
    // Full red weighs 0.299 in the luminance: 0.299 * 255 = 76.2, with 2 levels left for rounding.
    EXPECT_NEAR(double(r), 0.299 * 255, 2) << Hex(g);
}

TEST_F(RenderSceneTest, NegativeScaleAndFlipMirrorAboutThePivot) {
    struct Case {
        float scaleX;
        bool flipX;
        uint32_t nearPivot, farFromPivot;
        // Scale and flip each mirror once, so both together cancel out and the picture is back on
        // the right.
        float sign; // which side of the pivot the picture lies on
    };
    const Case cases[] = {{1, false, Red, Blue, 1},
                          {-1, false, Red, Blue, -1},
                          {1, true, Red, Blue, -1},
                          {-1, true, Red, Blue, 1}};
    // The pivot sits on the picture's left edge, next to the red half. A mirror about the pivot
    // keeps red beside it and moves the picture across; a mirror about the picture's middle would
    // put blue there instead.
    auto pic = TwoTone(64, 32, {0, 0});
    for (const auto& c : cases) {
        SpriteRenderer* r = Add("Mirror", pic, {0, 0, 0});
        r->object().SetLocalScale({c.scaleX, 1});
        r->flipX = c.flipX;
        Frame();
        Shot s("mirror");
        int y = Py(0.25f);
        EXPECT_EQ(s.At(Px(c.sign * 0.1f), y), c.nearPivot) << "scale " << c.scaleX << " flip " << c.flipX;
        EXPECT_EQ(s.At(Px(c.sign * 0.9f), y), c.farFromPivot) << "scale " << c.scaleX << " flip " << c.flipX;
        EXPECT_EQ(s.At(Px(-c.sign * 0.5f), y), Bg);
        Rect b = r->Bounds();
        EXPECT_FLOAT_EQ(b.x, c.sign > 0 ? 0.0f : -1.0f);
        // The picture has to be gone before the next case: left in place, it would cover the spot
        // where that case expects background.
        w.Destroy(&r->object());
        Frame();
    }
}

TEST_F(RenderSceneTest, RotationTurnsTheSpriteAroundItsPivot) {
    // A 2 x 0.5 unit bar with its pivot at the left end, turned 90 degrees: it points up.
    auto* r = Add("Bar", Sprite::Solid("bar", 128, 32, Color{0, 1, 0, 1}, 64, {0, 0.5f}), {0, 0, 0});
    r->object().SetRotation(90);
    Frame();
    Shot s("rotated");
    EXPECT_EQ(s.At(Px(0), Py(1.5f)), Green);
    EXPECT_EQ(s.At(Px(1.5f), Py(0)), Bg);
    Rect b = r->Bounds();
    // The turn swaps the sides of the 2 x 0.5 box. Near and not equal, since the sine and cosine
    // of 90 degrees are not exact in floating point.
    EXPECT_NEAR(b.h, 2, 1e-4);
    EXPECT_NEAR(b.w, 0.5f, 1e-4);
}

TEST_F(RenderSceneTest, ColourTintsAndAlphaFades) {
    auto white = Sprite::Solid("white", 64, 64, Color::White(), 64, {0.5f, 0.5f});
    Add("Tinted", white, {-1, 0, 0})->color = Color{0, 0, 1, 1};
    Add("Half", white, {1, 0, 0})->color = Color{1, 1, 1, 0.5f};
    Add("Gone", white, {0, 1.5f, 0})->color = Color{1, 1, 1, 0};
    Frame();
    Shot s("tint");
    EXPECT_EQ(s.At(Px(-1), Py(0)), Blue);
    uint32_t half = s.At(Px(1), Py(0)) & 0xff;
    // 0.5 * 255 + 0.5 * 32 = 143.5. One channel is enough, as white and the background are both
    // grey.
    EXPECT_NEAR(double(half), (255 + 32) / 2.0, 3) << "half-way between white and the background";
    EXPECT_EQ(s.At(Px(0), Py(1.5f)), Bg);
}

TEST_F(RenderSceneTest, DisabledAndInactiveRenderersAreNotDrawn) {
    auto red = Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}, 64, {0.5f, 0.5f});
    auto* a = Add("A", red, {-1, 0, 0});
    auto* b = Add("B", red, {1, 0, 0});
    // Two different switches: A loses only its renderer, B its whole object. Either one has to
    // stop the drawing.
    a->SetEnabled(false);
    b->object().SetActive(false);
    Frame();
    {
        Shot s("disabled");
        EXPECT_EQ(s.At(Px(-1), Py(0)), Bg);
        EXPECT_EQ(s.At(Px(1), Py(0)), Bg);
    }
    a->SetEnabled(true);
    Frame();
    Shot s("reenabled");
    EXPECT_EQ(s.At(Px(-1), Py(0)), Red);
}

TEST_F(RenderSceneTest, APictureIsKeptOrCulledWhereItIsDrawnNotWhereItIsPlaced) {
    // View x -5..5. A row's parent drawn 4 units left shows a child placed at 7 (drawn at 3) and
    // hides one placed at -2 (drawn at -6); the camera's own picture shift moves the view as well.
    auto red = Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}, 64, {0.5f, 0.5f});
    // The row stands at the origin and only its picture is shifted, so 7 and -2 are the children's
    // places with or without the parent.
    Object* row = w.CreateObject("Row");
    row->SetDrawOffset({-4, 0});
    auto* beyond = Add("Beyond", red, {7, 0, 0});
    auto* before = Add("Before", red, {-2, 0, 0});
    beyond->object().SetParent(row);
    before->object().SetParent(row);
    Frame();
    {
        Shot s("drawn-shift");
        EXPECT_EQ(s.At(Px(3), Py(0)), Red) << "placed beyond the view, drawn inside it";
        // The count shows that the hidden child was culled, not merely drawn off the screen.
        EXPECT_EQ(RenderSystem::Of(w).LastDrawnCount(), 1);
    }
    // The camera's picture 3 units right: the view is x -2..8, the child drawn at -6 is still out
    // and the one drawn at 3 now lands 5 units left of the screen's middle.
    cam->object().SetDrawOffset({3, 0});
    Frame();
    Shot s("drawn-shift-camera");
    // Drawn at x 3 in a view centred on 3, the child comes out at pixel 320, the middle of the
    // screen.
    EXPECT_EQ(s.At(Px(0), Py(0)), Red);
    EXPECT_EQ(RenderSystem::Of(w).LastDrawnCount(), 1);
}

TEST_F(RenderSceneTest, MeshIsDrawnWithItsVertexColoursTimesTheRendererColour) {
    Object* o = w.CreateObject("Water");
    o->SetPosition(Vec2{-1, -1});
    auto* m = o->AddComponent<MeshRenderer2D>();
    const Vec2 v[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const Color c[] = {{0, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}};
    // The two good triangles share the diagonal (0,0)-(2,2), and the sample at the world origin
    // lies on it. Index 99 is past the four vertices; its triangle must not spoil the others.
    const int idx[] = {0, 1, 2, 0, 2, 3, 0, 1, 99}; // the last triangle is out of range: skipped
    m->SetMesh(v, c, idx);
    m->color = Color{1, 0, 1, 1}; // cyan x magenta = blue
    Frame();
    Shot s("mesh");
    EXPECT_EQ(s.At(Px(0), Py(0)), Blue);
    EXPECT_EQ(s.At(Px(1.5f), Py(-1.5f)), Bg);
    Rect b = m->Bounds();
    // Bounds are in world units: the vertices 0..2 moved by the object's position of -1.
    EXPECT_EQ(b, (Rect{-1, -1, 2, 2}));
}

TEST_F(RenderSceneTest, OverlaysDrawAfterTheWorldInOrderAndCanBeRemoved) {
    Add("Red", Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}, 64, {0.5f, 0.5f}), {0, 0, 0});
    auto& rs = RenderSystem::Of(w);
    std::vector<int> calls;
    // Order 10 is added before order 5, so the result can only come from the numbers and not from
    // the order of adding. The overlays capture locals by reference: no frame may run once this
    // test body has ended.
    rs.AddOverlay(10, [&](DrawContext& ctx) {
        calls.push_back(10);
        ctx.DrawRectScreen({300, 160, 40, 40}, Color{0, 1, 0, 1});
    });
    auto blueId = rs.AddOverlay(5, [&](DrawContext& ctx) {
        calls.push_back(5);
        ctx.DrawRectScreen({300, 160, 40, 40}, Color{0, 0, 1, 1});
    });
    Frame();
    {
        Shot s("overlay");
        EXPECT_EQ(s.At(320, 180), Green) << "the later order is on top, over the world";
        // Column 295 is inside the red sprite (288..352) but left of the squares, which start at
        // 300.
        EXPECT_EQ(s.At(295, 180), Red);
    }
    EXPECT_EQ(calls, (std::vector<int>{5, 10}));
    rs.RemoveOverlay(blueId);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<int>{10}));
}

TEST_F(RenderSceneTest, ScreenSpriteDrawsScaleTheBorderFlipAndGrey) {
    auto panel = Sprite::Load(test::Fixture("panel.svg")); // 8 px border
    auto two = TwoTone(64, 32, {0, 0});
    RenderSystem::Of(w).AddOverlay(0, [&](DrawContext& ctx) {
        SpriteDrawOptions sliced;
        sliced.mode = SpriteDrawMode::Sliced;
        sliced.pixelScale = 2; // a canvas at twice the reference size: a 16 px border
        ctx.DrawSpriteScreen(*panel, {20, 20, 200, 100}, Color::White(), sliced);
        SpriteDrawOptions flipped;
        flipped.flipX = true;
        ctx.DrawSpriteScreen(*two, {300, 20, 128, 64}, Color::White(), flipped);
        SpriteDrawOptions grey;
        grey.greyscale = true;
        ctx.DrawSpriteScreen(*two, {300, 200, 128, 64}, Color::White(), grey);
    });
    Frame();
    Shot s("screen-sprites");
    // 12 px in is green only with the border doubled to 16 px; at its plain 8 px this would be
    // yellow already. The pixel at 20 is past both.
    EXPECT_EQ(s.At(20 + 12, 70), Green);
    EXPECT_EQ(s.At(20 + 20, 70), Yellow);
    EXPECT_EQ(s.At(120, 120 - 12), Green);
    EXPECT_EQ(s.At(310, 50), Blue) << "flipped: the right half now on the left";
    EXPECT_EQ(s.At(420, 50), Red);
    uint32_t g = s.At(310, 230);
    EXPECT_EQ(g >> 16, g & 0xff) << Hex(g);
    // The background is grey as well and would pass the check above, so this one shows that
    // something was drawn.
    EXPECT_NE(g, Bg);
}

TEST_F(RenderSceneTest, ClipRectanglesNestAndLimitScreenDrawing) {
    RenderSystem::Of(w).AddOverlay(0, [](DrawContext& ctx) {
        ctx.PushClip({0, 0, 200, 200});
        ctx.PushClip({100, 100, 300, 300}); // meets the first in 100..200
        // Fills the whole screen, so the clips alone decide where red appears. The sample at 250
        // is inside the second clip only and the one at 50 inside the first only; both stay
        // background.
        ctx.DrawRectScreen({0, 0, 640, 360}, Color{1, 0, 0, 1});
        ctx.PopClip();
        ctx.DrawRectScreen({0, 0, 50, 50}, Color{0, 1, 0, 1});
        ctx.PopClip();
        // x 600 is outside both rectangles: blue shows only if the two pops really took both clips
        // off.
        ctx.DrawRectScreen({600, 0, 40, 40}, Color{0, 0, 1, 1});
    });
    Frame();
    Shot s("clip");
    EXPECT_EQ(s.At(150, 150), Red);
    EXPECT_EQ(s.At(250, 150), Bg);
    EXPECT_EQ(s.At(50, 150), Bg);
    EXPECT_EQ(s.At(25, 25), Green);
    EXPECT_EQ(s.At(620, 20), Blue) << "after the last pop nothing clips";
}

TEST_F(RenderSceneTest, TextRendersLatinAndCyrillicPixels) {
    Font& font = Font::Default();
    RenderSystem::Of(w).AddOverlay(0, [&](DrawContext& ctx) {
        TextStyle st;
        st.size = 32;
        ctx.DrawTextScreen(font, "Hello", {10, 10, 300, 50}, st);
        ctx.DrawTextScreen(font, "Привет, мир", {10, 100, 300, 50}, st);
        st.outlineWidth = 2;
        st.color = Color{1, 1, 0, 1};
        ctx.DrawTextScreen(font, "Ёж", {10, 200, 300, 50}, st);
    });
    Frame();
    Shot s("text");
    // Asks for ink, not for letter shapes: 150 of the 15000 pixels in the box, so small changes in
    // glyph drawing do not break the test.
    EXPECT_GT(s.CountNot(Bg, 10, 10, 310, 60), 150);
    EXPECT_GT(s.CountNot(Bg, 10, 100, 310, 150), 150);
    EXPECT_EQ(s.CountNot(Bg, 10, 60, 310, 95), 0) << "nothing between the lines";
    // Outlined text has both the fill and the black outline.
    int yellow = 0, black = 0;
    // The area starts 5 px outside the text box to the left and above, leaving room for the 2 px
    // outline. Only pure yellow and pure black count; blended edge pixels match neither.
    for (int y = 195; y < 255; ++y)
        for (int x = 5; x < 120; ++x)
            yellow += s.At(x, y) == Yellow, black += s.At(x, y) == 0;
    EXPECT_GT(yellow, 20);
    EXPECT_GT(black, 20);
}

TEST_F(RenderSceneTest, SameFramesGiveTheSamePixels) {
    Add("Red", Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}), {0.3f, 0.2f, 0});
    auto* t = Add("Tiled", Sprite::Load(test::Fixture("panel.svg")), {-1.1f, -1.3f, 0});
    t->drawMode = SpriteDrawMode::Sliced;
    t->size = {1.7f, 0.9f};
    // The odd angle and fractional places give slanted, blended edges, where any difference
    // between two frames would show first.
    t->object().SetRotation(17);
    RenderSystem::Of(w).AddOverlay(0, [](DrawContext& ctx) {
        TextStyle st;
        ctx.DrawTextScreen(Font::Default(), "Same every time", {20, 300, 0, 0}, st);
    });
    // Reads the whole file; one that cannot be opened gives an empty vector, not an error.
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    Frame();
    std::string a, b;
    {
        Shot s("same-a");
        // The path is copied because the Shot ends with the block. The two names differ, or the
        // second picture would overwrite the first.
        a = s.Path();
    }
    Frame();
    {
        Shot s("same-b");
        b = s.Path();
    }
    auto ba = bytes(a), bb = bytes(b);
    // Two unreadable files would compare equal, so the first has to hold something.
    ASSERT_FALSE(ba.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both files.
    EXPECT_TRUE(ba == bb);
}

TEST_F(RenderSceneTest, IsVisibleMeansOnScreenForTheMainCamera) {
    auto red = Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1});
    auto* in = Add("In", red, {0, 0, 0});
    auto* edge = Add("Edge", red, {5.4f, 0, 0}); // view is x -5..5: half a unit of it shows
    auto* out = Add("Out", red, {8, 0, 0});
    // Asked before any frame has run: the answer comes from where sprite and camera stand now, not
    // from what was last drawn.
    EXPECT_TRUE(in->IsVisible());
    // Edge covers x 4.9..5.9 and the view ends at 5: a partial overlap is enough.
    EXPECT_TRUE(edge->IsVisible());
    EXPECT_FALSE(out->IsVisible());
    // The view is now x 3..13, which holds Out (7.5..8.5) and leaves In (-0.5..0.5) behind.
    cam->object().SetPosition(Vec2{8, 0});
    EXPECT_TRUE(out->IsVisible());
    EXPECT_FALSE(in->IsVisible());
    out->SetEnabled(false);
    EXPECT_FALSE(out->IsVisible());
    Frame();
    EXPECT_EQ(RenderSystem::Of(w).LastDrawnCount(), 1) << "only Edge is in view and enabled";
}

TEST_F(RenderSceneTest, ScreenshotAtPresentIsWrittenWithTheFrame) {
    Add("Red", Sprite::Solid("red", 64, 64, Color{1, 0, 0, 1}, 64, {0.5f, 0.5f}), {0, 0, 0});
    auto path = std::filesystem::path(SB_BINARY_DIR) / "render-tests" / "at-present.png";
    // A picture left by an earlier run would let the test pass without anything being written.
    std::filesystem::remove(path);
    // The request has to come before the frame: the file is written when that frame is presented.
    test::TestDisplay().SavePngAtPresent(path.string());
    Frame();
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->w, test::ScreenW);
    SDL_FreeSurface(raw);
}

} // namespace
} // namespace engine
