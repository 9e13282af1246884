// Rectangles from anchors, pivots and the canvas scaler; layout groups and fitted content.
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace engine::test {
namespace {

// Checks where RectTransform puts rectangles on screen and how a vertical list sizes its rows and
// itself. Each test builds a canvas in a UiWorld, sets anchors, pivots or layout components, and
// steps a frame so the layout runs before the rectangles are read; two tests also read sizes with
// no step, to show that a size is available at once. The anchor tests cross a table of placements
// with a table of screens, and the list tests share a fixture of three rows. Inputs are canvas
// units with y up, while screen rectangles are pixels with y down, measured from their top-left
// corner.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// One placement and the rectangle it must give. The expectation is a function of the screen, not a
// constant, so one row of the table serves every window size and scale.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    // The expected screen rectangle for a screen W x H at scale s (screen pixels per canvas unit).
    std::function<Rect(float W, float H, float s)> expected;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnchorCase; a failure then shows the case name.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

const AnchorCase kAnchors[] = {
    {"StretchWithMargin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     [](float W, float H, float s) {
         // With the anchors on opposite corners, sizeDelta is added to the parent's size: -20 and
         // -40 split evenly about the central pivot into margins of 10 and 20 units.
         return Rect{10 * s, 20 * s, W - 20 * s, H - 40 * s};
     }},
    {"BottomLeftCorner",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     [](float, float H, float s) {
         // The box's bottom is 20 units up and its top 20 + 50 = 70 units up, hence H - 70 * s
         // once y points down.
         return Rect{10 * s, H - 70 * s, 100 * s, 50 * s};
     }},
    {"TopRightCorner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     [](float W, float, float s) {
         // The pivot is the box's own top-right corner, held 10 units in from the right, so the
         // left edge lies 10 + 100 = 110 units in.
         return Rect{W - 110 * s, 20 * s, 100 * s, 50 * s};
     }},
    {"Centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {30, 0},
     {200, 100},
     [](float W, float H, float s) {
         // The pivot is the middle: its x is 30 units right of centre, and the left edge is half
         // the width, 100 units, back from there.
         return Rect{W / 2 + (30 - 100) * s, H / 2 - 50 * s, 200 * s, 100 * s};
     }},
    {"TopBarStretchedAcross",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {0, 80},
     [](float W, float, float s) {
         // Only x is stretched: the width is the parent's plus 0, while the height is the plain 80
         // because both y anchors are 1.
         return Rect{0, 0, W, 80 * s};
     }},
    {"PivotOffCentre",
     {0.5f, 0},
     {0.5f, 0},
     {0.25f, 0.75f},
     {0, 100},
     {40, 40},
     [](float W, float H, float s) {
         // A quarter of the width, 10 units, lies left of the pivot, and a quarter of the height,
         // 10 units, lies above it: the top is 100 + 10 = 110 units up.
         return Rect{W / 2 - 10 * s, H - 110 * s, 40 * s, 40 * s};
     }},
};

struct ScreenCase {
    Vec2 window;
    float match;
    float scale; // what the scaler must give against 1280 x 720
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.window.x << "x" << c.window.y << (c.match == 0 ? " matching width" : " matching height");
}
// The wide screen appears twice because its two ratios differ, so matching the wrong axis would
// give a wrong scale.
const ScreenCase kScreens[] = {
    {{1280, 720}, 0, 1},
    {{2560, 1080}, 0, 2},    // match width: 2560 / 1280
    {{2560, 1080}, 1, 1.5f}, // match height: 1080 / 720
};

class AnchorLayout : public ::testing::TestWithParam<std::tuple<AnchorCase, ScreenCase>> {};

TEST_P(AnchorLayout, PlacesTheRectangleOnScreen) {
    auto [a, sc] = GetParam();
    UiWorld ui;
    ui.input.SetWindowSize(sc.window);
    Canvas* canvas = ui.MakeCanvas();
    // Set before the first step, so the first layout already uses the case's mode.
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = sc.match;
    Object* o = ui.world.CreateObject("Box", &canvas->object());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = a.anchorMin;
    rt->anchorMax = a.anchorMax;
    rt->pivot = a.pivot;
    rt->anchoredPosition = a.position;
    rt->sizeDelta = a.sizeDelta;
    ui.Step();
    // Checked apart from the rectangle, so a scaler error can be told from an anchor error.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), sc.scale);
    ExpectRect(rt->ScreenRect(), a.expected(sc.window.x, sc.window.y, sc.scale), a.name);
}

// Test names must be unique and hold only letters, digits and underscores. The suffix separates
// the two 2560 x 1080 screens, as in Centre_2560x1080_Width and Centre_2560x1080_Height.
std::string AnchorCaseName(const ::testing::TestParamInfo<std::tuple<AnchorCase, ScreenCase>>& i) {
    const AnchorCase& a = std::get<0>(i.param);
    const ScreenCase& sc = std::get<1>(i.param);
    return std::string(a.name) + "_" + std::to_string(int(sc.window.x)) + "x" +
           std::to_string(int(sc.window.y)) + (sc.match == 0 ? "_Width" : "_Height");
}

// Six placements on three screens make 18 tests.
INSTANTIATE_TEST_SUITE_P(Ui, AnchorLayout,
                         ::testing::Combine(::testing::ValuesIn(kAnchors), ::testing::ValuesIn(kScreens)),
                         AnchorCaseName);

TEST(Layout, MatchModeChangedAtRunTimeTakesEffectNextLayout) {
    UiWorld ui;
    ui.input.SetWindowSize({2560, 1080});
    Canvas* canvas = ui.MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    RectTransform* rt =
        UiWorld::Place(ui.world.CreateObject("Box", &canvas->object()), {100, 100}, {100, 100});
    ui.Step();
    EXPECT_NEAR(rt->ScreenRect().w, 200, 0.01f);
    scaler->matchWidthOrHeight = 1;
    ui.Step();
    EXPECT_NEAR(rt->ScreenRect().w, 150, 0.01f);
    scaler->matchWidthOrHeight = 0.5f; // geometric blend of 2 and 1.5
    ui.Step();
    // The scales are multiplied, not averaged: sqrt(2 * 1.5) = sqrt(3), about 173.2 pixels, where
    // an arithmetic mean would give 175.
    EXPECT_NEAR(rt->ScreenRect().w, 100 * std::sqrt(3.0f), 0.01f);
}

TEST(Layout, NestedRectanglesFollowTheParentsScaleAndRotation) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    Object* panel = ui.world.CreateObject("Panel", &canvas->object());
    RectTransform* prt = UiWorld::Place(panel, {640, 360}, {400, 200});
    Object* child = ui.world.CreateObject("Child", panel);
    auto* crt = child->AddComponent<RectTransform>();
    crt->anchorMin = {1, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {1, 1};
    crt->sizeDelta = {100, 50};
    ui.Step();
    // The panel spans x 440 to 840 and screen y 260 to 460, so a 100 x 50 child in its top-right
    // corner starts at (740, 260).
    ExpectRect(crt->ScreenRect(), {740, 260, 100, 50}, "unscaled");
    // Half size about the panel's pivot (its centre): the child's corner moves halfway in.
    panel->SetLocalScale({0.5f, 0.5f});
    ui.Step();
    // The panel's corner is now 100 right of and 50 above its centre, at screen (740, 310), and
    // the child itself has shrunk to 50 x 25.
    ExpectRect(crt->ScreenRect(), {690, 310, 50, 25}, "scaled");
    // A quarter turn counter-clockwise: the top-right corner goes to the top-left.
    panel->SetLocalScale({1, 1});
    panel->SetLocalRotation(90);
    ui.Step();
    auto corners = crt->ScreenCorners();
    Vec2 topRightBefore{840, 260};
    (void)topRightBefore;
    // The child's top-right corner (its pivot) sits at the panel's top-right, which turned about
    // the centre (640, 360): (+200, +100) in canvas units becomes (-100, +200).
    EXPECT_NEAR(corners[2].x, 640 - 100, 0.01f);
    // Minus 200 because canvas up is screen down. Corner 2 is the top-right in the child's own
    // frame, wherever the rotation takes it.
    EXPECT_NEAR(corners[2].y, 360 - 200, 0.01f);
    // The turned panel is 200 wide and 400 tall on screen, covering x 540 to 740. x = 550 is
    // inside; x = 450 is outside now, though the panel covered it before the turn.
    EXPECT_TRUE(prt->ContainsScreenPoint({640 - 90, 360}));
    EXPECT_FALSE(prt->ContainsScreenPoint({640 - 190, 360}));
}

TEST(Layout, SetSizeWithCurrentAnchorsKeepsStretching) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    Object* o = ui.world.CreateObject("Bar", &canvas->object());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {0, 30};
    ui.Step();
    EXPECT_NEAR(rt->Size().x, 640, 0.01f);
    // The anchors stay put and sizeDelta absorbs the difference: they span half of 1280, so it
    // becomes 300 - 640 = -340.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_NEAR(rt->Size().x, 300, 0.01f) << "readable before the next layout";
    ui.Step();
    EXPECT_NEAR(rt->Size().x, 300, 0.01f);
    EXPECT_NEAR(rt->sizeDelta.x, -340, 0.01f);
}

TEST(Layout, SizesAreReadableBeforeTheFirstLayout) {
    // A bar that remembers its full width when it wakes, as health and experience bars do.
    class WidthReader : public Component {
    public:
        // A negative start value cannot be mistaken for a measured width if Awake does not run.
        float width = -1;
        void Awake() override { width = GetComponent<RectTransform>()->Size().x; }
    };
    UiWorld ui;
    ui.input.SetWindowSize({2560, 1440});
    Canvas* canvas = ui.MakeCanvas();
    Object* panel = ui.world.CreateObject("Panel", &canvas->object());
    auto* prt = panel->AddComponent<RectTransform>();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {0.5f, 1};
    prt->sizeDelta = {0, 0};
    Object* bar = ui.world.CreateObject("Bar", panel);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->sizeDelta = {-40, 20};
    // Added last, because Awake runs inside AddComponent and reads the anchors and sizes set
    // above. No Step has run at this point.
    auto* reader = bar->AddComponent<WidthReader>();
    EXPECT_NEAR(reader->width, 640 - 40, 0.01f) << "half the 1280-unit canvas, less the margin";
    EXPECT_NEAR(rt->ScreenRect().w, (640 - 40) * 2, 0.01f) << "at the scale of a 2560-pixel screen";
}

TEST(Layout, ImageNativeSizeIsTheSpritesPixels) {
    UiWorld ui;
    Canvas* canvas = ui.MakeCanvas();
    Image* img = ui.MakeImage(&canvas->object(), "Icon", {100, 100}, {10, 10});
    img->SetSprite(Sprite::Solid("icon", 96, 48, Color::White()));
    // Replaces the 10 x 10 size given at creation, so the sprite has to be set first.
    img->SetNativeSize();
    ui.Step();
    EXPECT_NEAR(img->GetRect()->Size().x, 96, 0.01f);
    EXPECT_NEAR(img->GetRect()->Size().y, 48, 0.01f);
}

// A 300-unit list with rows of 50, 30 and 40 units, pinned to the canvas's top-left corner. The
// window and the canvas are both 1280 x 720, so screen pixels equal canvas units here.
class ListLayout : public ::testing::Test {
protected:
    ListLayout() {
        canvas = ui.MakeCanvas();
        Object* o = ui.world.CreateObject("List", &canvas->object());
        list = o->AddComponent<RectTransform>();
        list->anchorMin = list->anchorMax = {0, 1};
        list->pivot = {0, 1};
        // The height of 10 is only a start value; the ContentSizeFitter replaces it with the
        // height of the content.
        list->sizeDelta = {300, 10};
        group = o->AddComponent<VerticalLayoutGroup>();
        // 10 units on the left and right, 5 at the top and bottom.
        group->padding = {10, 10, 5, 5};
        group->spacing = 10;
        o->AddComponent<ContentSizeFitter>();
        for (float h : {50.0f, 30.0f, 40.0f}) {
            Object* row = ui.world.CreateObject("Row" + std::to_string(int(h)), o);
            auto* rt = row->AddComponent<RectTransform>();
            rt->sizeDelta = {120, h};
            rows.push_back(rt);
        }
    }
    // Top edge of a row below the list's top, in canvas units.
    float TopOf(RectTransform* rt) const { return rt->ScreenRect().y; }
    UiWorld ui;
    Canvas* canvas;
    RectTransform* list;
    VerticalLayoutGroup* group;
    std::vector<RectTransform*> rows;
};

TEST_F(ListLayout, StacksRowsInSiblingOrderAndFitsTheContent) {
    ui.Step();
    EXPECT_NEAR(list->Size().y, 5 + 50 + 10 + 30 + 10 + 40 + 5, 0.01f);
    EXPECT_NEAR(TopOf(rows[0]), 5, 0.01f);
    // Each top is the one before plus that row's height and the spacing: 5 + 50 + 10 = 65, then 65
    // + 30 + 10 = 105.
    EXPECT_NEAR(TopOf(rows[1]), 65, 0.01f);
    EXPECT_NEAR(TopOf(rows[2]), 105, 0.01f);
    for (auto* r : rows) {
        EXPECT_NEAR(r->ScreenRect().x, 10, 0.01f);
        EXPECT_NEAR(r->Size().x, 280, 0.01f) << "forced to the inner width";
    }
    // The vector keeps its creation order, so rows[2] is still the 40-unit row although it is now
    // the first sibling.
    rows[2]->object().SetAsFirstSibling();
    rows[1]->object().SetActive(false);
    ui.Step();
    EXPECT_NEAR(TopOf(rows[2]), 5, 0.01f);
    EXPECT_NEAR(TopOf(rows[0]), 55, 0.01f);
    // An inactive row gives up its height and its spacing too: two rows need one gap, 110 units in
    // all.
    EXPECT_NEAR(list->Size().y, 5 + 40 + 10 + 50 + 5, 0.01f);
}

TEST_F(ListLayout, ChildrenKeepTheirWidthAndAlignWhenNotControlled) {
    group->childControlWidth = false;
    group->childAlignment = ChildAlignment::Right;
    ui.Step();
    for (auto* r : rows) {
        EXPECT_NEAR(r->Size().x, 120, 0.01f);
        // The row's right edge stops at the padding: 300 - 10 = 290, less its own width of 120,
        // gives x = 170.
        EXPECT_NEAR(r->ScreenRect().x, 300 - 10 - 120, 0.01f);
    }
}

TEST_F(ListLayout, TextRowsTakeTheirLaidOutHeight) {
    // Row heights now come from the content where there is some; the rows without a Text keep
    // their 50 and 40.
    group->childControlHeight = true;
    auto* text = rows[1]->object().AddComponent<Text>();
    text->text = "one line";
    text->fontSize = 20;
    ui.Step();
    float h = text->PreferredHeight();
    EXPECT_GT(h, 15);
    EXPECT_NEAR(rows[1]->Size().y, h, 0.01f);
    text->text = "first\nsecond\nthird";
    ui.Step();
    // Compared with the measured single line instead of a fixed number, so the test does not
    // depend on the font's exact line height.
    EXPECT_GT(rows[1]->Size().y, 2.5f * h);
    EXPECT_NEAR(list->Size().y, 5 + 50 + 10 + rows[1]->Size().y + 10 + 40 + 5, 0.01f);
}

} // namespace
} // namespace engine::test
