// Sliders, scroll views, toggles and texts: values, motion and sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine::test {
namespace {

// Each fixture puts one control on a canvas, and the tests then drive it by pointer or by its
// setters, run frames and read back values, positions or sizes. ValueProbe stands at the end of
// the authored listener lists and keeps what they deliver, in order, so a missing or extra
// notification shows. Layout, gliding and springing advance only with Step, which is why most
// checks come after one; those made without a Step show what is worked out on reading.
class ValueProbe : public Component {
public:
    std::vector<float> got;
    std::vector<bool> flags;
    void Take(float v) { got.push_back(v); }
    void Flag(bool b) { flags.push_back(b); }
};
// Listener lists find these methods by the text "ValueProbe.Take" or "ValueProbe.Flag". One takes
// a float for the slider, the other a bool for the toggle.
SB_COMPONENT(ValueProbe) {
    t.Method("Take", &ValueProbe::Take);
    t.Method("Flag", &ValueProbe::Flag);
}

// A slider 400 wide at the canvas centre (x 440..840 on screen), 0..10, with fill and handle.
const char* kSliderJson = R"({
  "name": "Volume",
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [640, 360],
     "sizeDelta": [400, 40]},
    {"type": "Image"},
    {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "fillRect": "Fill", "handleRect": "Handle",
     "onValueChanged": [{"target": "Listener", "method": "ValueProbe.Take"},
                        {"target": "Listener", "method": "ValueProbe.Take", "arg": 7}]}],
  "children": [
    {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "sizeDelta": [0, 0]}, {"type": "Image"}]},
    {"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [20, 40]}]},
    {"name": "Listener", "components": [{"type": "ValueProbe"}]}]})";

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        Canvas* c = ui.MakeCanvas();
        // The slider is created under the canvas object, and Listener is its child, so the target
        // path in the JSON is relative to the slider itself.
        Object* o = ui.world.InstantiateJson(Json::parse(kSliderJson), "slider.json", &c->object());
        slider = o->GetComponent<Slider>();
        probe = o->Find("Listener")->GetComponent<ValueProbe>();
        ui.Step();
    }
    UiWorld ui;
    Slider* slider = nullptr;
    ValueProbe* probe = nullptr;
};

TEST_F(SliderTest, AuthoredListGetsTheValueAndAConstantArgumentWins) {
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value, 5);
    // The fill's right anchor is the value's share of the range: (5 - 0) / (10 - 0) = 0.5.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
    slider->SetValue(2.5f);
    // One change calls both entries in list order. The first has no argument and gets the new
    // value, the second gets its constant 7 instead.
    EXPECT_EQ(probe->got, (std::vector<float>{2.5f, 7}));
    slider->SetValue(2.5f);
    EXPECT_EQ(probe->got.size(), 2u) << "an unchanged value does not notify";
    slider->SetValueWithoutNotify(4);
    EXPECT_EQ(probe->got.size(), 2u);
}

TEST_F(SliderTest, PressAndDragSetTheValueUnderThePointer) {
    // Whole numbers make the second drag point round: 0.31 of the way along is 3.1, which becomes
    // 3.
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChangedHandler = [&](float v) { seen.push_back(v); };
    ui.Down(1, {440 + 400 * 0.8f, 360});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value, 8);
    ui.Move(1, {440 + 400 * 0.31f, 365});
    ui.Step();
    EXPECT_FLOAT_EQ(slider->value, 3);
    ui.Move(1, {100, 365}); // past the left end
    ui.Step();
    // The pointer left the slider but still holds it, and a place left of x 440 is limited to the
    // minimum value.
    EXPECT_FLOAT_EQ(slider->value, 0);
    ui.Up(1, {100, 365});
    ui.Step();
    // Three values for three places: the release at the last place adds no fourth notification.
    EXPECT_EQ(seen, (std::vector<float>{8, 3, 0}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    slider->interactable = false;
    // x 800 lies 0.9 along the slider and would set 9, so an unchanged 5 proves that the tap was
    // ignored.
    ui.Tap(1, {800, 360});
    EXPECT_FLOAT_EQ(slider->value, 5);
}

class ScrollTest : public ::testing::Test {
protected:
    // A viewport 400 x 200 (screen y 260..460) over content 1000 tall, top-aligned.
    ScrollTest() {
        Canvas* c = ui.MakeCanvas();
        // The last argument is the content height. Content 1000 in a view of 200 leaves 800 to
        // scroll, the figure the tests below rely on.
        scroll = ui.MakeScrollView(&c->object(), "View", {640, 360}, {400, 200}, 1000);
        content = scroll->content.Get();
        ui.Step();
    }
    // Drags up by `step` canvas units per frame for `frames` frames, then lets go.
    void Flick(float step, int frames) {
        // The start lies inside the view (y 260 to 460). Long flicks end far outside it, and the
        // drag goes on because the press began inside.
        Vec2 p{640, 300};
        ui.Down(1, p);
        ui.Step();
        for (int i = 0; i < frames; ++i) {
            p.y += step;
            ui.Move(1, p);
            ui.Step();
        }
        // The release follows the last move without a still frame in between, so the drag's speed
        // is there to glide on.
        ui.Up(1, p);
        ui.Step();
    }
    UiWorld ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, InertiaGlidesOnAndDecays) {
    Flick(15, 8);
    // 15 units a frame at 60 frames a second is about 900 a second. Losing speed at the rate
    // 0.135, the glide adds roughly 450 to the 120 dragged, which stays short of the end at 800,
    // so no edge disturbs the speeds compared below.
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 300) << "released while moving at about 15 units a frame";
    float y = content->anchoredPosition.y;
    float lastSpeed = speed;
    for (int i = 0; i < 30; ++i) {
        ui.Step();
        float v = scroll->Velocity().y;
        EXPECT_LT(v, lastSpeed);
        EXPECT_GE(v, 0);
        lastSpeed = v;
    }
    EXPECT_GT(content->anchoredPosition.y, y + 50) << "kept moving after the release";
    // After half a second the rate leaves 0.135^0.5 of the speed, give or take a frame.
    EXPECT_NEAR(lastSpeed / speed, std::pow(0.135f, 0.5f), 0.05f);
    ui.Step(600);
    // The comparison is exact on purpose: decay by a factor alone would leave a tiny speed for
    // ever, so the view has to cut it to zero.
    EXPECT_EQ(scroll->Velocity().y, 0) << "comes to rest";
}

TEST_F(ScrollTest, DraggedPastTheTopSpringsBack) {
    // Content starts at its top; dragging down pulls it past the end, with resistance.
    Vec2 p{640, 400};
    ui.Down(1, p);
    ui.Step();
    for (int i = 0; i < 10; ++i) {
        p.y -= 20;
        ui.Move(1, p);
        ui.Step();
    }
    // The pointer went down by 10 * 20 = 200. A negative offset means the content hangs below its
    // top position.
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "rubber band: less than the pointer moved";
    ui.Up(1, p);
    ui.Step(60);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollTest, ClampedStopsAtTheEnds) {
    scroll->movementType = MovementType::Clamped;
    // The content already shows its top, so a downward flick has nowhere to go and must not pull
    // it into the negative.
    Flick(-20, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
    // 12 moves of 100 make 1200, more than the 800 there is, and the extra frames show that
    // leftover speed does not carry it past the end.
    Flick(100, 12);
    ui.Step(120);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 0.01f) << "content 1000 in a 200 view scrolls 800 at most";
}

TEST_F(ScrollTest, NormalisedPositionReadsAndWritesTheContentPlace) {
    std::vector<Vec2> seen;
    scroll->onValueChangedHandler = [&](Vec2 p) { seen.push_back(p); };
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f) << "top shown";
    // The scale runs from 1 at the top to 0 at the bottom, so the offset is (1 - position) * 800:
    // 800 for 0 and 600 for 0.25.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 800, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 0.01f);
    // A frame must not move the content away from the place that was set.
    ui.Step();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    ASSERT_FALSE(seen.empty());
    // Just the last report is checked, so the test does not fix how many are sent.
    EXPECT_NEAR(seen.back().y, 0.25f, 1e-4f);
}

TEST_F(ScrollTest, HorizontalOnlyIgnoresVerticalMotion) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // The content is anchored to the view's left edge and stretched to its height, with a width of
    // 1200. That leaves 800 to scroll sideways and nothing vertically.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1200, 0};
    ui.Step();
    Vec2 p{700, 360};
    ui.Down(1, p);
    ui.Step();
    for (int i = 0; i < 5; ++i) {
        // Five moves add up to -100 across and 75 up. The 75 must have no effect.
        p += Vec2{-20, 15};
        ui.Move(1, p);
        ui.Step();
    }
    EXPECT_NEAR(content->anchoredPosition.x, -100, 0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
    ui.Up(1, p);
    ui.Step();
    // The release may have started a glide, so it is stopped and the share is worked out from
    // where the content really is, not from the -100 of the drag.
    scroll->StopMovement();
    // 0 shows the left end: the content moved left by a share of the 800 it can scroll.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), -content->anchoredPosition.x / 800, 1e-4f);
    EXPECT_GT(scroll->HorizontalNormalizedPosition(), 0.1f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition.x, -800, 0.01f);
}

TEST(Toggle, ClickFlipsAndTellsTheList) {
    UiWorld ui;
    Canvas* c = ui.MakeCanvas();
    Image* box = ui.MakeImage(&c->object(), "Box", {100, 100}, {50, 50});
    Image* mark = ui.MakeImage(&box->object(), "Mark", {25, 25}, {30, 30});
    // The mark lies over the box, so it is taken out of hit tests to leave the press to the box.
    mark->raycastTarget = false;
    auto* probe = box->object().AddComponent<ValueProbe>();
    auto* t = box->object().AddComponent<Toggle>();
    t->graphic = Handle<Graphic>(mark);
    // The null argument means no constant is bound, so Flag receives the toggle's new state.
    t->onValueChanged.targets.push_back({Handle<Object>(&box->object()), "ValueProbe.Flag", nullptr});
    // Setting the start state without notifying keeps flags empty until the click.
    t->SetIsOnWithoutNotify(false);
    ui.Step();
    // The toggle hides its mark by disabling the graphic, and the object stays active.
    EXPECT_FALSE(mark->enabled());
    ui.Down(1, {100, 100});
    ui.Up(1, {100, 100});
    ui.Step();
    EXPECT_TRUE(t->isOn);
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(probe->flags, (std::vector<bool>{true}));
}

class TextTest : public ::testing::Test {
protected:
    TextTest() {
        Canvas* c = ui.MakeCanvas();
        Object* o = ui.world.CreateObject("Label", &c->object());
        rt = UiWorld::Place(o, {640, 360}, {600, 100});
        text = o->AddComponent<Text>();
        text->fontSize = 24;
        // No frame is run here, so each test can first set the size and options it needs. The text
        // is long enough to overflow the 600 wide box, which the wrapping tests depend on.
        text->text = "The quick brown fox jumps over the lazy dog and keeps on running far away";
    }
    UiWorld ui;
    RectTransform* rt = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, PreferredHeightGrowsWithWrapping) {
    ui.Step();
    float wide = text->PreferredHeight();
    rt->sizeDelta.x = 200;
    ui.Step();
    float narrow = text->PreferredHeight();
    // A third of the width needs about three times the lines, and the bound of two leaves room for
    // where words break.
    EXPECT_GT(narrow, 2 * wide);
    text->wrap = false;
    // No Step comes before this check: the height is worked out again on reading once wrap has
    // changed.
    EXPECT_LT(text->PreferredHeight(), wide + 0.5f) << "one line without wrapping";
    EXPECT_GT(text->PreferredWidth(), 600);
}

TEST_F(TextTest, HeightIsKnownAtTheEndOfTheFrameItChanged) {
    // A routine that sizes a box from the text at the end of the frame, as a window sizes its content.
    class Sizer : public Component {
    public:
        Text* text = nullptr;
        float seen = 0;
        Routine Run() {
            co_await EndOfFrame();
            seen = text->PreferredHeight();
        }
    };
    ui.Step();
    float one = text->PreferredHeight();
    text->text += "\nsecond line\nthird line";
    auto* sizer = text->object().AddComponent<Sizer>();
    // Run reads the height through this pointer, so it is set before the routine starts.
    sizer->text = text;
    sizer->StartRoutine(sizer->Run());
    ui.Step();
    EXPECT_GT(sizer->seen, one * 1.5f) << "two more lines";
    // The height seen at the end of the frame equals the one read afterwards, so a window sized
    // from it needs no correction a frame later.
    EXPECT_FLOAT_EQ(sizer->seen, text->PreferredHeight());
}

TEST_F(TextTest, BestFitShrinksUntilItFits) {
    rt->sizeDelta = {200, 60};
    text->bestFit = true;
    text->minSize = 6;
    ui.Step();
    EXPECT_LT(text->ShownSize(), 24);
    EXPECT_GE(text->ShownSize(), 6);
    // The height is measured at the shrunken size, not at the fontSize of 24.
    EXPECT_LE(text->PreferredHeight(), 60);
    text->text = "Hi";
    // fontSize is the upper limit of best fit, and the shown size follows the new text without a
    // frame in between.
    EXPECT_EQ(text->ShownSize(), 24) << "a short text keeps the full size";
}

} // namespace
} // namespace engine::test
