// Sprite assets: SVG size and pivot, sidecar settings, regions of a sheet, and the marker that stands
// in for broken files; plus the authored fields of the sprite renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Project.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "tests/engine/render/RenderTestSupport.hpp"

namespace engine {
namespace {

// Checks sprite loading from the asset side (size, pivot, sidecar, region, marker) and from the
// renderer side (fields read from JSON, switching sprites, copying). Log lines are collected by a
// scoped sink that puts the previous one back when it goes out of scope, so a test can count
// exactly what one load reported. Loaded sprites are shared through AssetCache, which outlives a
// single test; tests that count log lines therefore clear it first, and comparing two loads with
// EXPECT_EQ compares pointers, not pictures.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the capture must stay where it was built
        // until its destructor runs.
        previous_ = SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { SetLogSink(previous_); }
    std::vector<std::string> lines;

private:
    std::function<void(std::string_view)> previous_;
};

TEST(SpriteAssetTest, SvgHasItsSizeInUnitsAndTheBottomCentrePivot) {
    test::TestDisplay();
    auto s = Sprite::Load(test::Fixture("red.svg"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->IsMarker());
    EXPECT_EQ(s->SizePixels(), Vec2(64, 64));
    EXPECT_EQ(s->Size(), Vec2(1, 1));
    EXPECT_EQ(s->Pivot(), Vec2(0.5f, 0));
    EXPECT_EQ(s->PivotPixels(), Vec2(32, 0));
    EXPECT_EQ(s->LocalRect(), (Rect{-0.5f, 0, 1, 1}));
    // The page holds the picture at the display's pixel scale, while SizePixels stays in the SVG's
    // own pixels.
    EXPECT_EQ(s->PageRect().w, 64 * test::TestDisplay().PixelScale());
    EXPECT_EQ(Sprite::Load(test::Fixture("red.svg")), s) << "one shared copy per path";
}

TEST(SpriteAssetTest, SidecarSetsPivotAndBorderAndABadOneIsReportedWithItsPlace) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    auto panel = Sprite::Load(test::Fixture("panel.svg"));
    EXPECT_EQ(panel->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->Border(), (SpriteBorder{8, 8, 8, 8}));

    // A sprite cached by an earlier test would load without a log line, and the count below would
    // be 0.
    AssetCache<Sprite>::Clear(); // each run reads the files anew
    LogCapture log;
    auto bad = Sprite::Load(test::Fixture("badside.svg"));
    EXPECT_FALSE(bad->IsMarker()) << "the picture is fine; only its sidecar is wrong";
    // With the sidecar refused, the pivot is the bottom centre that a picture without a sidecar
    // gets.
    EXPECT_EQ(bad->Pivot(), Vec2(0.5f, 0));
    EXPECT_EQ(bad->SizePixels(), Vec2(64, 32));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("badside.svg.json"), std::string::npos) << log.lines[0];
    // The place is a path into the JSON counted from 0, so /pivot/1 is the second number of the
    // pivot.
    EXPECT_NE(log.lines[0].find("/pivot/1"), std::string::npos) << log.lines[0];
}

TEST(SpriteAssetTest, BrokenOrMissingFilesGiveOneLogLineAndAMagentaMarker) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    test::TestDisplay();
    AssetCache<Sprite>::Clear();
    // The third name asks for a region of a broken file: it too gives a marker, one unit in size
    // and not 8 by 8 pixels.
    for (const char* name : {"broken.svg", "missing.svg", "broken.svg#0,0,8,8"}) {
        LogCapture log;
        auto s = Sprite::Load(test::Fixture(name));
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->IsMarker()) << name;
        EXPECT_EQ(s->Size(), Vec2(1, 1));
        // Loaded again before the lines are counted, so the count of one also proves that the
        // failure is remembered and not logged twice.
        auto again = Sprite::Load(test::Fixture(name));
        EXPECT_EQ(again, s);
        std::string file = std::string(name).substr(0, std::string(name).find('#'));
        // The region's lines are not counted; its file, broken.svg, was already loaded in the
        // first round.
        if (std::string(name).find('#') == std::string::npos) {
            ASSERT_EQ(log.lines.size(), 1u) << name;
            EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        }
    }
    // Drawn, the marker is magenta (off its darker cross).
    World w;
    auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    cam->orthographicSize = test::OrthoFor64;
    auto* r = w.CreateObject("Broken")->AddComponent<SpriteRenderer>();
    r->sprite = AssetRef<Sprite>(test::Fixture("broken.svg"));
    w.Frame(1 / 60.0f);
    test::Shot shot("marker");
    // The sprite's bottom centre is at the screen's middle, (320, 180), so this point is ten
    // pixels up inside the marker.
    EXPECT_EQ(shot.At(320, 180 - 10), 0xff00ffu) << test::Hex(shot.At(320, 170));
}

TEST(SpriteAssetTest, RegionCutsARectangleOfASheet) {
    StrictAssetsScope standIns(false); // stand-ins for broken files are what this shows
    test::TestDisplay();
    auto right = Sprite::Region(test::Fixture("sheet.svg"), {64, 0, 64, 64});
    ASSERT_FALSE(right->IsMarker());
    EXPECT_EQ(right->SizePixels(), Vec2(64, 64));
    EXPECT_EQ(Sprite::Region(test::Fixture("sheet.svg"), {64, 0, 64, 64}), right);
    // The pointer in right keeps its sprite alive through this, and it is drawn below beside a
    // region loaded afresh.
    AssetCache<Sprite>::Clear();
    LogCapture log;
    // The rectangle would end at x = 100 + 64 = 164, past the sheet's right edge. The next one
    // fails earlier, as x is not a number; each failure adds one log line.
    EXPECT_TRUE(Sprite::Region(test::Fixture("sheet.svg"), {100, 0, 64, 64})->IsMarker())
        << "outside the image";
    EXPECT_TRUE(Sprite::Load(test::Fixture("sheet.svg#1,2,x,4"))->IsMarker());
    EXPECT_EQ(log.lines.size(), 2u);

    World w;
    auto* cam = w.CreateObject("Cam")->AddComponent<Camera>();
    cam->orthographicSize = test::OrthoFor64;
    cam->backgroundColor = Color::Black();
    auto* a = w.CreateObject("Left")->AddComponent<SpriteRenderer>();
    a->SetSprite(Sprite::Region(test::Fixture("sheet.svg"), {0, 0, 64, 64}));
    a->object().SetPosition(Vec2{-1, 0});
    auto* b = w.CreateObject("Right")->AddComponent<SpriteRenderer>();
    b->SetSprite(right);
    b->object().SetPosition(Vec2{1, 0});
    w.Frame(1 / 60.0f);
    test::Shot s("region");
    EXPECT_EQ(s.At(320 - 64, 180 - 32), 0x0000ffu);
    EXPECT_EQ(s.At(320 + 64, 180 - 32), 0x00ff00u);
    // The right sprite covers columns 352 to 415 and rows 116 to 179, so this is its last column
    // and bottom row, where a sample from outside the region would show first.
    EXPECT_EQ(s.At(320 + 64 + 31, 180 - 1), 0x00ff00u) << "the region's own edge, not its neighbour";
}

TEST(SpriteAssetTest, SpriteRendererFieldsAreAuthoredByName) {
    World w;
    Json def = {{"name", "Sign"},
                {"components",
                 {{{"type", "SpriteRenderer"},
                   {"sprite", test::Fixture("panel.svg")},
                   {"sortingLayer", "Front"},
                   {"sortingOrder", 3},
                   {"drawMode", "Sliced"},
                   {"size", {2, 1}},
                   {"material", "Greyscale"},
                   {"flipX", true},
                   {"color", "#ff000080"}}}}};
    Object* o = w.InstantiateJson(def, "sign.json");
    auto* r = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingLayer.Name(), "Front");
    EXPECT_EQ(r->SortingLayerIndex(), Project::SortingLayerIndex("Front"));
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size, Vec2(2, 1));
    EXPECT_EQ(r->material, SpriteMaterial::Greyscale);
    EXPECT_TRUE(r->flipX);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-3);
    ASSERT_NE(r->GetSprite(), nullptr);
    EXPECT_EQ(r->GetSprite()->Border().left, 8);
    // In Sliced mode the authored size decides what is drawn, not the picture's own size.
    EXPECT_EQ(r->DrawnSize(), Vec2(2, 1));
    // Renderer2D is found as the base of every renderer.
    EXPECT_EQ(o->GetComponent<Renderer2D>(), r);

    Json bad = {{"name", "Bad"}, {"components", {{{"type", "SpriteRenderer"}, {"sortingLayer", "Frontt"}}}}};
    // Only LoadError is caught: an exception of another type would leave the test body and fail
    // it.
    try {
        w.InstantiateJson(bad, "bad.json");
        FAIL() << "an unknown sorting layer must be an error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.File(), "bad.json");
        EXPECT_NE(std::string(e.what()).find("Frontt"), std::string::npos) << e.what();
    }
}

TEST(SpriteAssetTest, SetSpriteSwitchesBetweenRuntimeAndAuthoredSprites) {
    World w;
    auto* r = w.CreateObject("S")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->GetSprite(), nullptr);
    EXPECT_EQ(r->DrawnSize(), Vec2(0, 0));
    auto solid = Sprite::Solid("s", 32, 64, Color::White());
    r->SetSprite(solid);
    EXPECT_EQ(r->GetSprite(), solid.get());
    // At 64 pixels per unit, 32 by 64 pixels make 0.5 by 1 units.
    EXPECT_EQ(r->DrawnSize(), Vec2(0.5f, 1));
    r->SetSprite(AssetRef<Sprite>(test::Fixture("red.svg")));
    EXPECT_EQ(r->GetSprite(), Sprite::Load(test::Fixture("red.svg")).get());
    // A sprite set at run time by path survives copying the object; a generated one cannot.
    auto tile = Sprite::Region(test::Fixture("sheet.svg"), {64, 0, 64, 64});
    r->SetSprite(tile);
    Object* copy = w.Instantiate(r->object());
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->GetSprite(), tile.get());
    // The typed empty pointer selects the runtime overload. Clearing must leave nothing, not bring
    // back red.svg, which was set by path earlier.
    r->SetSprite(std::shared_ptr<Sprite>());
    EXPECT_EQ(r->GetSprite(), nullptr);
}

} // namespace
} // namespace engine
